/*
 * Checks the two ways to deliver a window message: sending, which returns after the receiver has
 * handled it, and posting, which returns before. A receiver object logs the fields of each message
 * and the thread that handled it. The test thread owns the receiver, so messages are handled only
 * while its event loop runs, here inside QTRY_COMPARE.
 */
#include "platform/WindowMessage.h"
#include "tests/platform/PlatformTestMain.h"

#include <QTest>
#include <QThread>

#include <thread>

class WindowMessageTest : public QObject {
    Q_OBJECT
private slots:
    void sendFromWorkerThreadWaitsForWindowThread();
    void postArrivesLater();
};

namespace {

// Records the messages it receives and on which thread.
class Receiver : public QObject {
public:
    struct Seen {
        int id;
        qintptr wParam, lParam;
        QString text;
        QThread* thread;
    };
    QList<Seen> seen;

    bool event(QEvent* event) override
    {
        // The type check makes the cast below valid; other events keep QObject's handling.
        if (event->type() != sw::WindowMessage::eventType()) {
            return QObject::event(event);
        }
        const auto& message = *static_cast<sw::WindowMessage*>(event);
        seen.append({message.id(), message.wParam(), message.lParam(), message.text(),
            QThread::currentThread()});
        return true;
    }
};

} // namespace

void WindowMessageTest::sendFromWorkerThreadWaitsForWindowThread()
{
    Receiver receiver;
    bool handled = false;
    // No list size can be -1, so this value would show that the worker never got past the send.
    int seenWhenReturned = -1;
    std::thread worker([&] {
        handled = sw::sendWindowMessage(
            &receiver, sw::UM_OPEN_PATH, 0, 1, QStringLiteral("/tmp/out.xlsx"));
        seenWhenReturned = receiver.seen.size();
    });
    // The worker blocks until this thread's event loop has run the message.
    QTRY_COMPARE(receiver.seen.size(), 1);
    // Joining comes before handled and seenWhenReturned are read, as the worker writes both.
    worker.join();
    QVERIFY(handled);
    QCOMPARE(seenWhenReturned, 1);
    // The literal pins the number behind UM_OPEN_PATH, so renumbering it fails here.
    QCOMPARE(receiver.seen[0].id, 1125);
    QCOMPARE(receiver.seen[0].lParam, qintptr(1));
    QCOMPARE(receiver.seen[0].text, QStringLiteral("/tmp/out.xlsx"));
    QCOMPARE(receiver.seen[0].thread, QThread::currentThread());
}

void WindowMessageTest::postArrivesLater()
{
    Receiver receiver;
    sw::postWindowMessage(&receiver, sw::UM_DELETE_ROW, 3);
    // No event loop has run since the post, so a message already seen would mean direct delivery.
    QCOMPARE(receiver.seen.size(), 0);
    QTRY_COMPARE(receiver.seen.size(), 1);
    QCOMPARE(receiver.seen[0].id, 1128);
    QCOMPARE(receiver.seen[0].wParam, qintptr(3));
}

SW_PLATFORM_TEST_MAIN(WindowMessageTest)
#include "WindowMessageTest.moc"
