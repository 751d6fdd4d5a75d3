/*
 * Sorts a panel's key and mouse presses: what it accepts ends here, the rest takes QWidget's
 * default path.
 */
#include "platform/ChildDialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

namespace sw {

ChildDialog::ChildDialog(QWidget* parent)
    : QWidget(parent)
{
}

void ChildDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Without this the key would travel up to the parent, where a Dialog takes Enter as onOK()
        // and Escape as onCancel().
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ChildDialog::mousePressEvent(QMouseEvent* event)
{
    if (m_dragsWindow && event->button() == Qt::LeftButton) {
        if (QWindow* handle = window()->windowHandle()) {
            handle->startSystemMove();
            event->accept();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

} // namespace sw
