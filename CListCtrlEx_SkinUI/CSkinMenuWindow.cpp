/*
 * Shows a menu's items stacked from top to bottom and turns mouse and keyboard input into one
 * chosen command. Both inputs share a single highlighted index, where -1 means none, and both end
 * in activate(), which rejects separators and disabled items. The window keeps only a reference to
 * the menu and asks it for item sizes each time it paints or looks for the item under the mouse.
 */
#include "CListCtrlEx_SkinUI/CSkinMenuWindow.h"

#include "CListCtrlEx_SkinUI/CSkinMenu.h"
#include "CListCtrlEx_SkinUI/CSkinMenuItem.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace sw {

CSkinMenuWindow::CSkinMenuWindow(const CSkinMenu& menu, QWidget* owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_menu(menu)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt then does not clear the window before painting, so paintEvent() has to cover all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held and the highlight would not
    // follow the mouse.
    setMouseTracking(true);
    setFixedSize(menu.windowSize());
}

QRect CSkinMenuWindow::itemRect(int index) const
{
    // With heights 24, 3 and 24 the third item starts at 27.
    int top = 0;
    for (int other = 0; other < index; ++other) {
        top += m_menu.itemSize(other).height();
    }
    return QRect(0, top, width(), m_menu.itemSize(index).height());
}

int CSkinMenuWindow::itemAt(const QPoint& point) const
{
    if (!rect().contains(point)) {
        return -1;
    }
    for (int index = 0; index < m_menu.itemCount(); ++index) {
        if (itemRect(index).contains(point)) {
            return index;
        }
    }
    return -1;
}

void CSkinMenuWindow::setHighlightedItem(int index)
{
    if (index != m_highlighted) {
        m_highlighted = index;
        update();
    }
}

void CSkinMenuWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    for (int index = 0; index < m_menu.itemCount(); ++index) {
        m_menu.item(index).paint(painter, itemRect(index), m_menu, index == m_highlighted);
    }
    // Without a system frame the menu needs an edge of its own against a white window.
    painter.setPen(QColor(216, 220, 224));
    painter.setBrush(Qt::NoBrush);
    // A one pixel outline is drawn one pixel beyond the rectangle's size, so it is shrunk to keep
    // the right and bottom edges inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CSkinMenuWindow::mouseMoveEvent(QMouseEvent* event)
{
    const int index = itemAt(event->position().toPoint());
    setHighlightedItem(index >= 0 && !m_menu.item(index).isSeparator() ? index : -1);
}

void CSkinMenuWindow::leaveEvent(QEvent*)
{
    setHighlightedItem(-1);
}

void CSkinMenuWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        return;
    }
    const QPoint point = event->position().toPoint();
    if (!rect().contains(point)) {
        close();
        return;
    }
    // A release on a separator or a disabled item leaves the menu open.
    activate(itemAt(point));
}

void CSkinMenuWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        step(-1);
        break;
    case Qt::Key_Down:
        step(1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        activate(m_highlighted);
        break;
    case Qt::Key_Escape:
        close();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CSkinMenuWindow::closeEvent(QCloseEvent* event)
{
    // Sent however the window is closed, while it is still on the screen.
    emit closing();
    QWidget::closeEvent(event);
}

void CSkinMenuWindow::step(int direction)
{
    const int count = m_menu.itemCount();
    int index = m_highlighted;
    // At most one full round, so a menu with nothing to select ends the loop and keeps its
    // highlight; an empty menu never reaches the modulo.
    for (int tries = 0; tries < count; ++tries) {
        // With no highlight, Down starts at the first item and Up at the last. With 5 items, Up
        // from 0 gives (0 - 1 + 5) % 5 = 4.
        index = index < 0 ? (direction > 0 ? 0 : count - 1) : (index + direction + count) % count;
        const CSkinMenuItem& item = m_menu.item(index);
        if (!item.isSeparator() && item.isEnabled()) {
            setHighlightedItem(index);
            return;
        }
    }
}

void CSkinMenuWindow::activate(int index)
{
    if (index < 0 || index >= m_menu.itemCount()) {
        return;
    }
    const CSkinMenuItem& item = m_menu.item(index);
    if (item.isSeparator() || !item.isEnabled()) {
        return;
    }
    // Read before close(), whose closing() signal may run code that changes the menu. The window
    // itself is deleted later, from the event loop, so chosen() can still be emitted, and its
    // receivers find the pop-up already hidden.
    const int command = item.command();
    close();
    emit chosen(command);
}

} // namespace sw
