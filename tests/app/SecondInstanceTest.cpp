
/*
 * Starts the real program as separate processes to check that one instance runs per user, and that
 * a start fails with a reason when the window program is not beside it. The first test keeps one
 * process running and starts two more against it, one without arguments and one with a PDF. They
 * meet through a socket in the runtime folder, so all three share one environment.
 */
#include "platform/SingleInstanceGuard.h"
#include "tests/app/WindowTestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class SecondInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondProcessEndsAndLeavesFirstRunning();
    void withoutTheWindowProgramBesideItTheStartFailsWithAReason();
};

void SecondInstanceTest::secondProcessEndsAndLeavesFirstRunning()
{
    // A home of its own keeps the test away from an instance the user already has running, and
    // gives it a log that starts empty.
    QTemporaryDir home;
    QDir(home.path()).mkpath("data");
    QDir(home.path()).mkpath("runtime");
    // The runtime folder may be open to its owner only, as the XDG rules for it demand.
    QFile::setPermissions(
        home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home.path());
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(SHEETWRIGHT_EXECUTABLE), {});
    QVERIFY(first.waitForStarted());
    const QString socket
        = home.filePath("runtime") + "/Brightwen Sheetwright." + QString::number(::getuid());
    // The second process must wait for the socket; started earlier, it could become the first
    // instance itself.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 10000);

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(SHEETWRIGHT_EXECUTABLE), {});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    // A plain second start ends normally but reports 1, while the start below that hands over a
    // file reports 0.
    QCOMPARE(second.exitCode(), 1);
    QCOMPARE(first.state(), QProcess::Running);

    // Files handed on to the running window: the start did what it was asked.
    QTemporaryDir files;
    const QString pdf = files.filePath("handed.pdf");
    QFile handed(pdf);
    QVERIFY(handed.open(QIODevice::WriteOnly) && handed.write("%PDF-1.4\n") > 0);
    // Closing writes out the buffered bytes, so the file is complete before the next process
    // starts.
    handed.close();
    QProcess third;
    third.setProcessEnvironment(environment);
    third.start(QStringLiteral(SHEETWRIGHT_EXECUTABLE), {pdf});
    QVERIFY(third.waitForFinished(10000));
    QCOMPARE(third.exitStatus(), QProcess::NormalExit);
    QCOMPARE(third.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    // Only the first instance started the log.
    QFile log(home.filePath("data") + "/Sheetwright/SHEETWRIGHT.log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Three starts, one entry: the later two must end before they reach the log.
    QCOMPARE(log.readAll().count("Sheetwright started"), 1);

    // The window would run on by itself; waiting for its end keeps it from using the temporary
    // home while that is being removed.
    first.kill();
    first.waitForFinished(5000);
}

// The program holds the command line alone and starts the window program from its own
// folder for a start without arguments or with only PDFs; copied somewhere without it, such a
// start says so and fails.
void SecondInstanceTest::withoutTheWindowProgramBesideItTheStartFailsWithAReason()
{
    QTemporaryDir folder;
    const QString lonely = folder.filePath("sheetwright");
    // QFile::copy keeps the permissions, so the copy can be run, and its new folder holds nothing
    // else.
    QVERIFY(QFile::copy(QStringLiteral(SHEETWRIGHT_EXECUTABLE), lonely));
    // Tries both kinds of start that need the window. report.pdf does not exist, yet the message
    // must name the window program and not the PDF.
    for (const QStringList& arguments : {QStringList {}, QStringList {"report.pdf"}}) {
        QProcess start;
        start.start(lonely, arguments);
        QVERIFY(start.waitForFinished(10000));
        QCOMPARE(start.exitStatus(), QProcess::NormalExit);
        QCOMPARE(start.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(start.readAllStandardError()),
            "sheetwright: cannot start " + folder.filePath("sheetwright-window")
                + ": No such file or directory\n");
    }
}

SW_WINDOW_TEST_MAIN(SecondInstanceTest)
#include "SecondInstanceTest.moc"
