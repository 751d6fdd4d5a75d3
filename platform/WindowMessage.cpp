/*
 * Carries numbered messages with two integers and a text as Qt events, either delivered at once on
 * the receiver's thread or queued for it.
 */
#include "platform/WindowMessage.h"

#include "platform/BlockingCall.h"

#include <QCoreApplication>

namespace sw {

WindowMessage::WindowMessage(int id, qintptr wParam, qintptr lParam, QString text)
    : QEvent(eventType())
    , m_id(id)
    , m_wParam(wParam)
    , m_lParam(lParam)
    , m_text(std::move(text))
{
}

QEvent::Type WindowMessage::eventType()
{
    // Registered once, on first use, so all messages share one event type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool sendWindowMessage(QObject* target, int id, qintptr wParam, qintptr lParam, const QString& text)
{
    if (!target) {
        return false;
    }
    return callOnThreadOf(target, [&]() -> bool {
        WindowMessage message(id, wParam, lParam, text);
        return QCoreApplication::sendEvent(target, &message);
    });
}

void postWindowMessage(QObject* target, int id, qintptr wParam, qintptr lParam, const QString& text)
{
    if (target) {
        // The queued event must outlive this call, hence the heap; Qt's event queue owns it and
        // deletes it after delivery.
        QCoreApplication::postEvent(target, new WindowMessage(id, wParam, lParam, text));
    }
}

} // namespace sw
