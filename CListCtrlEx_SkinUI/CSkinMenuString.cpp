/*
 * A text item that holds its icons from construction to destruction and paints in layers: shared
 * ground, highlight, icon, text. The highlight covers the icon strip as well, so the icon must
 * come after it.
 */
#include "CListCtrlEx_SkinUI/CSkinMenuString.h"

#include "CListCtrlEx_SkinUI/CImageEx.h"
#include "CListCtrlEx_SkinUI/CSkinMenu.h"
#include "CListCtrlEx_SkinUI/RenderManager.h"

#include <QFontMetrics>
#include <QPainter>

namespace sw {

CSkinMenuString::CSkinMenuString(
    int command, QString text, const QString& iconPath, const QString& selectedIconPath)
    : m_command(command)
    , m_text(std::move(text))
{
    RenderManager& manager = RenderManager::instance();
    if (!iconPath.isEmpty()) {
        m_icon = manager.getImage(iconPath);
    }
    if (!selectedIconPath.isEmpty()) {
        m_selectedIcon = manager.getImage(selectedIconPath);
    }
}

CSkinMenuString::~CSkinMenuString()
{
    RenderManager::instance().releaseImage(m_icon);
    RenderManager::instance().releaseImage(m_selectedIcon);
}

QSize CSkinMenuString::measure(const QFontMetrics& metrics) const
{
    // The 37 is the 32 pixels left of the text plus the 5 right of it in paint(); change them
    // together. A text 80 wide gives 117, which leaves exactly 80 for it.
    return QSize(metrics.horizontalAdvance(m_text) + 37, CSkinMenu::itemHeight);
}

void CSkinMenuString::paint(
    QPainter& painter, const QRect& rect, const CSkinMenu& menu, bool highlighted) const
{
    CSkinMenuItem::paint(painter, rect, menu, highlighted);
    // The mouse can highlight a disabled item in the window; this keeps it from looking
    // selectable.
    const bool lit = highlighted && isEnabled();
    if (lit) {
        if (const CImageEx* image = menu.highlightImage()) {
            image->drawNineSlice(painter, rect.adjusted(1, 1, 0, -1));
        } else {
            painter.fillRect(rect.adjusted(2, 2, -2, -2), QColor(213, 232, 242));
        }
    }
    const CImageEx* icon = lit && m_selectedIcon ? m_selectedIcon : m_icon;
    if (icon) {
        // Centred in the strip, not in the row: a 16 pixel icon starts 4 pixels in.
        icon->draw(painter, rect.left() + (CSkinMenu::stripWidth - icon->width()) / 2,
            rect.top() + (rect.height() - icon->height()) / 2);
    }
    // This is the font CSkinMenu::itemSize() measures with, so the text fits the width reserved
    // for it.
    painter.setFont(menu.skinFont());
    painter.setPen(!isEnabled() ? menu.disabledTextColor()
            : lit               ? menu.selectedTextColor()
                                : menu.normalTextColor());
    const QRect textRect(rect.left() + 32, rect.top(), rect.width() - 32 - 5, rect.height());
    painter.drawText(
        textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, m_text);
}

} // namespace sw
