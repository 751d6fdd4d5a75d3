/*
 * Checks that one guard at a time can hold a key, and that a refused claim reaches the holder as
 * signals. Several guards in one process stand for several program instances, and signal spies on
 * the holder record what arrives. Delivery needs the event loop, so arrivals are awaited with
 * QTRY_COMPARE and not read at once. Each test uses keys of its own, so that no claim meets one
 * from another test.
 */
#include "platform/SingleInstanceGuard.h"
#include "tests/platform/PlatformTestMain.h"

#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTest>

class SingleInstanceGuardTest : public QObject {
    Q_OBJECT
private slots:
    void secondClaimFailsAndAsksFirstToComeForward();
    void releasedGuardCanBeClaimedAgain();
    void leftoverSocketOfCrashedInstanceIsReplaced();
    void secondInstanceHandsOverItsFiles();
};

using sw::SingleInstanceGuard;

void SingleInstanceGuardTest::secondClaimFailsAndAsksFirstToComeForward()
{
    SingleInstanceGuard first(QStringLiteral("guard test one"));
    QVERIFY(first.claim());
    // Attached before the second claim, since a spy counts only signals emitted after its
    // creation.
    QSignalSpy forward(&first, &SingleInstanceGuard::activationRequested);

    SingleInstanceGuard second(QStringLiteral("guard test one"));
    QVERIFY(!second.claim());
    QVERIFY(!second.isHeld());
    QTRY_COMPARE(forward.count(), 1);

    // Another key is another program.
    SingleInstanceGuard other(QStringLiteral("guard test other"));
    QVERIFY(other.claim());
}

void SingleInstanceGuardTest::releasedGuardCanBeClaimedAgain()
{
    const QString key = QStringLiteral("guard test two");
    {
        // Leaving this block destroys the guard, which must free the key just as an explicit
        // release() does further down.
        SingleInstanceGuard first(key);
        QVERIFY(first.claim());
    }
    SingleInstanceGuard later(key);
    QVERIFY(later.claim());
    later.release();
    QVERIFY(!QFile::exists(SingleInstanceGuard::socketPath(key)));
    SingleInstanceGuard again(key);
    QVERIFY(again.claim());
}

void SingleInstanceGuardTest::leftoverSocketOfCrashedInstanceIsReplaced()
{
    const QString key = QStringLiteral("guard test three");
    const QString path = SingleInstanceGuard::socketPath(key);
    // A socket file without a lock holder is what a crashed instance leaves.
    QLocalServer leftover;
    QVERIFY(leftover.listen(path));
    leftover.close();
    QFile stale(path);
    // QLocalServer may remove its socket file on closing; an ordinary file then takes its place,
    // so the path is occupied either way.
    if (!stale.exists()) {
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
    }
    SingleInstanceGuard guard(key);
    QVERIFY(guard.claim());
    // Claiming is not enough: the guard must also listen at the replaced path, which the second
    // claim proves by reaching it.
    QSignalSpy forward(&guard, &SingleInstanceGuard::activationRequested);
    SingleInstanceGuard second(key);
    QVERIFY(!second.claim());
    QTRY_COMPARE(forward.count(), 1);
}

void SingleInstanceGuardTest::secondInstanceHandsOverItsFiles()
{
    SingleInstanceGuard first(QStringLiteral("guard test four"));
    QVERIFY(first.claim());
    QSignalSpy forward(&first, &SingleInstanceGuard::activationRequested);
    QSignalSpy offered(&first, &SingleInstanceGuard::filesOffered);

    // Spaces, line breaks and non-ASCII letters arrive as they were.
    const QStringList files = {"/tmp/a report.pdf", "/tmp/line\nbreak.pdf", "/tmp/Übersicht.pdf"};
    SingleInstanceGuard second(QStringLiteral("guard test four"));
    QVERIFY(!second.claim(files));
    QTRY_COMPARE(offered.count(), 1);
    QCOMPARE(offered[0][0].toStringList(), files);
    // Handing over files also asks the holder to come forward, once for the whole list.
    QCOMPARE(forward.count(), 1);

    // Without files only the request to come forward arrives.
    SingleInstanceGuard third(QStringLiteral("guard test four"));
    QVERIFY(!third.claim());
    QTRY_COMPARE(forward.count(), 2);
    // Read after the second activation has arrived: forward went from 1 to 2 while offered stayed
    // at 1.
    QCOMPARE(offered.count(), 1);
}

SW_PLATFORM_TEST_MAIN(SingleInstanceGuardTest)
#include "SingleInstanceGuardTest.moc"
