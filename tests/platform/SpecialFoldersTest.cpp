/*
 * Checks how the local data folder is derived from XDG_DATA_HOME and HOME. Each row gives both
 * variables and the expected path; the test sets the process environment, makes the call and
 * compares the result afterwards.
 */
#include "platform/SpecialFolders.h"
#include "tests/platform/PlatformTestMain.h"

#include <QTest>

class SpecialFoldersTest : public QObject {
    Q_OBJECT
private slots:
    void localAppData_data();
    void localAppData();
};

using sw::SpecialFolders;

void SpecialFoldersTest::localAppData_data()
{
    QTest::addColumn<QByteArray>("xdgDataHome");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("expected");
    QTest::newRow("XDG_DATA_HOME wins")
        << QByteArray("/tmp/data") << QByteArray("/home/u") << QStringLiteral("/tmp/data");
    // A null QByteArray stands for an unset variable, which the test tells apart with isNull().
    QTest::newRow("unset falls back to HOME")
        << QByteArray() << QByteArray("/home/u") << QStringLiteral("/home/u/.local/share");
    QTest::newRow("relative value is ignored")
        << QByteArray("data") << QByteArray("/home/u") << QStringLiteral("/home/u/.local/share");
    QTest::newRow("trailing slash dropped")
        << QByteArray("/tmp/data/") << QByteArray("/home/u") << QStringLiteral("/tmp/data");
}

void SpecialFoldersTest::localAppData()
{
    QFETCH(QByteArray, xdgDataHome);
    QFETCH(QByteArray, home);
    QFETCH(QString, expected);
    // The environment belongs to the whole process, so the current values are kept before the
    // row's are set.
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME"), savedHome = qgetenv("HOME");
    if (xdgDataHome.isNull()) {
        qunsetenv("XDG_DATA_HOME");
    } else {
        qputenv("XDG_DATA_HOME", xdgDataHome);
    }
    qputenv("HOME", home);
    const QString folder = SpecialFolders::localAppData();
    qputenv("XDG_DATA_HOME", savedXdg);
    qputenv("HOME", savedHome);
    // Compared last, because QCOMPARE returns from the function on a mismatch and would skip the
    // lines above.
    QCOMPARE(folder, expected);
}

SW_PLATFORM_TEST_MAIN(SpecialFoldersTest)
#include "SpecialFoldersTest.moc"
