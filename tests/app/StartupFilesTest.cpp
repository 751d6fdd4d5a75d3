#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "app/CSheetwrightApp.h"
#include "convert/TaskStore.h"
#include "platform/SingleInstanceGuard.h"
#include "tests/app/Fixture.h"
#include "tests/app/WindowTestMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

class StartupFilesTest : public QObject {
    Q_OBJECT
private slots:
    void argumentsChooseWindowOrCommandLine();
    void filesFromTheCommandLineJoinTheList();
    void handedOverFileThatAsksSomethingKeepsTheList();
};

namespace TC = sw::TaskColumn;

namespace {

std::optional<QStringList> filesFor(const QStringList& arguments)
{
    std::vector<QByteArray> bytes {"sheetwright"};
    for (const QString& argument : arguments) {
        bytes.push_back(QFile::encodeName(argument));
    }
    std::vector<char*> argv;
    for (QByteArray& argument : bytes) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return sw::CSheetwrightApp::filesToOpen(int(argv.size()) - 1, argv.data());
}

QStringList fileColumn(sw::CSkinListCtrl& list)
{
    QStringList files;
    for (int row = 0; row < list.itemCount(); ++row) {
        files << list.itemText(row, TC::File);
    }
    return files;
}

} // namespace

void StartupFilesTest::argumentsChooseWindowOrCommandLine()
{
    QTemporaryDir folder;
    const QString existing = folder.filePath("notes.txt");
    QFile(existing).open(QIODevice::WriteOnly);
    const QString here = QDir::currentPath() + '/';

    QCOMPARE(filesFor({}), std::optional<QStringList>(QStringList {}));
    // Files, existing or named as PDFs, open in the window, made absolute.
    QCOMPARE(filesFor({existing, "report.PDF", "sub/a b.pdf"}),
        std::optional<QStringList>({existing, here + "report.PDF", here + "sub/a b.pdf"}));
    // Subcommands, options and other words are for the command line.
    for (const QStringList& arguments :
        std::vector<QStringList> {{"convert", "a.pdf"}, {"dump-text", "a.pdf"}, {"help"},
            {"--version"}, {"a.pdf", "-p"}, {"conver"}, {"a.pdf", "typo"}, {""}}) {
        QVERIFY2(!filesFor(arguments), qPrintable(arguments.join(' ')));
    }
}

void StartupFilesTest::filesFromTheCommandLineJoinTheList()
{
    // The file check reads the file's start, so the first file exists before the window.
    QTemporaryDir folder;
    const QString first = folder.filePath("first.pdf");
    {
        QFile file(first);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n" + QByteArray(600, '\n'));
    }
    MainWindowFixture fixture(false, false, {first});
    QTRY_COMPARE(fileColumn(fixture.list()), QStringList {first});
    QVERIFY(!fixture.window().isListEmpty());

    // A later start hands its files to the running window.
    const QString second = fixture.makePdf("second.pdf");
    const QString third = fixture.makePdf("third file.pdf");
    sw::SingleInstanceGuard later(fixture.instanceKey());
    QVERIFY(!later.claim({second, third}));
    QTRY_COMPARE(fileColumn(fixture.list()), (QStringList {first, second, third}));
}

// Open With on a running window: the files come through the socket, and answering what they
// ask (a refusal, the password prompt) runs an event loop while the socket goes.
void StartupFilesTest::handedOverFileThatAsksSomethingKeepsTheList()
{
    MainWindowFixture fixture;
    const QString kept = fixture.makePdf("kept.pdf");
    fixture.window().addFiles({kept}, false);
    fixture.boxes.answerAfterMs = 200;
    const QString text = fixture.makeFile("notapdf.pdf", "just some words\n");
    const QString second = fixture.makePdf("second.pdf");
    {
        sw::SingleInstanceGuard later(fixture.instanceKey());
        QVERIFY(!later.claim({text}));
    }
    QTRY_COMPARE(fixture.boxes.shown.size(), 1);
    // A second start while the first answer is pending waits its turn.
    {
        sw::SingleInstanceGuard later(fixture.instanceKey());
        QVERIFY(!later.claim({second}));
    }
    QTRY_COMPARE(fileColumn(fixture.list()), (QStringList {kept, second}));
    QCOMPARE(fixture.boxes.shown.size(), 1);
}

SW_WINDOW_TEST_MAIN(StartupFilesTest)
#include "StartupFilesTest.moc"
