/*
 * Shows text but keeps no mouse or keyboard input for itself. Left presses, double clicks and
 * moves are sent on to the box, and focus is refused so that keys stay with the box.
 */
#include "CListCtrlEx_SkinUI/CSkinComboBox_Edit.h"

#include "CListCtrlEx_SkinUI/CSkinComboBox.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace sw {

CSkinComboBox_Edit::CSkinComboBox_Edit(CSkinComboBox* box)
    : QLineEdit(box)
    , m_box(box)
{
    setReadOnly(true);
    setFrame(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("background: transparent;"));
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
}

void CSkinComboBox_Edit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        deselect();
        forward(event);
    }
    event->accept();
}

void CSkinComboBox_Edit::forward(QMouseEvent* event)
{
    // A new event is needed because the position must be in the box's coordinates; the global
    // position stays the same.
    QMouseEvent forwarded(event->type(), m_box->mapFromGlobal(event->globalPosition()),
        event->globalPosition(), event->button(), event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(m_box, &forwarded);
}

void CSkinComboBox_Edit::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double click in place of the second press. It is forwarded with its own type, and
    // QWidget's default handler turns it into a press on the box.
    mousePressEvent(event);
}

void CSkinComboBox_Edit::mouseMoveEvent(QMouseEvent* event)
{
    // The box tracks hover over its whole area, this part included.
    forward(event);
    event->accept();
}

} // namespace sw
