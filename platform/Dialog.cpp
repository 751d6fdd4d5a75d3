/*
 * Runs a dialog modally and routes keys, close requests and private messages to virtual handlers.
 * m_ended ties the steps together: doModal() clears it, endDialog() sets it, and doModal() and
 * closeEvent() read it to learn whether a handler ended the dialog.
 */
#include "platform/Dialog.h"

#include "platform/WindowMessage.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace sw {

Dialog::Dialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
}

int Dialog::doModal()
{
    m_ended = false;
    onInitDialog();
    // done() has already run in this case, so exec() would show the window and wait for another
    // end.
    if (m_ended) {
        return m_result;
    }
    return exec();
}

void Dialog::endDialog(int result)
{
    m_ended = true;
    m_result = result;
    // Calls done() directly, since accept() and reject() lead back to onOK() and onCancel(), which
    // end up here again.
    QDialog::done(result);
}

bool Dialog::onWindowMessage(const WindowMessage&)
{
    return false;
}

bool Dialog::event(QEvent* event)
{
    if (event->type() == WindowMessage::eventType()) {
        const bool handled = onWindowMessage(*static_cast<WindowMessage*>(event));
        event->setAccepted(handled);
        return handled;
    }
    return QDialog::event(event);
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            onOK();
            return;
        case Qt::Key_Escape:
            onCancel();
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(event);
}

void Dialog::closeEvent(QCloseEvent* event)
{
    onClose();
    // The close goes through only when the handler ended the dialog.
    event->setAccepted(m_ended);
}

} // namespace sw
