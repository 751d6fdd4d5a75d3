/*
 * Paints the visible rows of the drop-down by itself, asking the box for font, text colours and
 * icons and the view for row positions and the current entry.
 */
#include "CListCtrlEx_SkinUI/CSkinComboBox_ListBox.h"

#include "CListCtrlEx_SkinUI/CImageEx.h"
#include "CListCtrlEx_SkinUI/CSkinComboBox.h"

#include <QPainter>

namespace sw {

CSkinComboBox_ListBox::CSkinComboBox_ListBox(CSkinComboBox* box)
    : QListView(box)
    , m_box(box)
{
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
}

void CSkinComboBox_ListBox::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    painter.setFont(m_box->skinFont());
    const QModelIndex current = currentIndex();
    for (int row = 0; row < model()->rowCount(rootIndex()); ++row) {
        // Row numbers also select the icon, so icons belong to positions, not to entries; rows
        // without one keep the same text indent.
        const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
        const QRect item = visualRect(index);
        if (!item.intersects(viewport()->rect())) {
            continue;
        }
        const bool selected = index == current;
        painter.fillRect(item, selected ? QColor(10, 36, 106) : QColor(Qt::white));
        if (const CImageEx* icon = m_box->entryIcon(row)) {
            icon->draw(painter, item.left() + 4, item.top());
        }
        painter.setPen(selected ? m_box->selectedTextColor() : m_box->normalTextColor());
        // Text starts 24 pixels in and ends 4 before the right edge: an item 120 wide leaves 92
        // for it.
        painter.drawText(QRect(item.left() + 24, item.top(), item.width() - 24 - 4, item.height()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            index.data(Qt::DisplayRole).toString());
    }
}

} // namespace sw
