#pragma once

#include <QEvent>
#include <QString>

class QObject;

namespace sw {

// Numbers of the main window's private messages; other windows and the conversion worker
// send them, so the numbers stay fixed.
enum WindowMessageId : int {
    UM_LIST_EMPTY_CHECK = 1124, // no parameters
    UM_OPEN_PATH = 1125, // text: the path; lParam: 0 open, 1 reveal
    UM_RELAYOUT = 1127, // no parameters
    UM_DELETE_ROW = 1128, // wParam: the row index
};

// One private window message, delivered as a Qt event to the receiving widget.
class WindowMessage : public QEvent {
public:
    WindowMessage(int id, qintptr wParam = 0, qintptr lParam = 0, QString text = {});

    static QEvent::Type eventType();

    int id() const { return m_id; }
    qintptr wParam() const { return m_wParam; }
    qintptr lParam() const { return m_lParam; }
    const QString& text() const { return m_text; }

private:
    int m_id;
    qintptr m_wParam;
    qintptr m_lParam;
    QString m_text;
};

// Delivers a message synchronously. From another thread it waits until the receiver's thread
// has handled it. Returns whether the receiver handled the message.
bool sendWindowMessage(
    QObject* target, int id, qintptr wParam = 0, qintptr lParam = 0, const QString& text = {});

// Queues a message for the receiver's thread and returns at once.
void postWindowMessage(
    QObject* target, int id, qintptr wParam = 0, qintptr lParam = 0, const QString& text = {});

} // namespace sw
