/*
 * Adds files to the main window by direct call, by drop, by the button and by the placeholder's
 * link, then compares the list rows, the message boxes, the option panel and the task id counter.
 * Each test builds its own MainWindowFixture, so rows and ids start afresh. The first test reads
 * real PDFs from the corpus folder; the others make small files and set the fixture's answers,
 * error code, password answer or dialog selection before the call that uses them. One rule runs
 * through the tests: a file that is not added takes no id and leaves no row.
 */
#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "app/CDlg_NoItemUI.h"
#include "app/CDlg_Option.h"
#include "app/CDlg_StatusBar.h"
#include "app/CDlg_decrypt.h"
#include "app/TaskTexts.h"
#include "convert/TaskStore.h"
#include "platform/ImageButton.h"
#include "tests/app/Fixture.h"
#include "tests/app/WindowTestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <unistd.h>

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test: it fills the table for the slot of the same name, which then runs once for each
// row.
class AddingFilesTest : public QObject {
    Q_OBJECT
private slots:
    void corpusPdfBecomesReadyRowAndIdsAreNotReused();
    void sizeText_data();
    void sizeText();
    void refusedFiles_data();
    void refusedFiles();
    void everyFileIsCheckedOnItsOwnAndOneBoxTellsWhy();
    void encryptedFileGoesThroughThePasswordPrompt();
    void droppedFilesAreAddedInOrder();
    void addFilesButtonAddsTheDialogSelection();
};

namespace TC = sw::TaskColumn;

namespace {

// Gives one text for each column from 0 to Count - 1, empty cells included, so comparing the
// result with a literal list also checks the number and order of the columns.
QStringList rowTexts(sw::CSkinListCtrl& list, int row)
{
    QStringList texts;
    for (int column = 0; column < TC::Count; ++column) {
        texts << list.itemText(row, column);
    }
    return texts;
}

// Sends the two events straight to the widget. sendEvent returns after the handler has run, so the
// mime data on the stack outlives both uses. The enter event must be accepted first, since Qt
// offers a drop only to a widget that took the drag; if it is not, QVERIFY leaves this helper and
// no drop is sent.
void drop(QWidget& target, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&target, &dropped);
}

} // namespace

void AddingFilesTest::corpusPdfBecomesReadyRowAndIdsAreNotReused()
{
    const QString path = QStringLiteral(SHEETWRIGHT_CORPUS "/tabula/eu-002.pdf");
    if (!QFile::exists(path)) {
        QSKIP("the corpus folder is missing: " SHEETWRIGHT_CORPUS);
    }
    // pdfinfo (poppler-utils) tells the page count independently of our code.
    QProcess pdfinfo;
    // waitForFinished also returns false when the program cannot be started, so a machine without
    // pdfinfo skips the test instead of failing it.
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    if (!pdfinfo.waitForFinished(10000) || pdfinfo.exitCode() != 0) {
        QSKIP("pdfinfo is not available");
    }
    // From a line such as "Pages:          3" this takes "3". Without a match captured(1) is
    // empty, which the next check catches before the text is used as an expected value.
    const QString pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                              .match(QString::fromUtf8(pdfinfo.readAllStandardOutput()))
                              .captured(1);
    QVERIFY(!pages.isEmpty());

    MainWindowFixture fixture(true);
    fixture.window().addFiles({path}, false);
    const qint64 bytes = QFileInfo(path).size();
    // Between these bounds a size is written in kB, so the expected text can be worked out here
    // without calling the function that is tested in sizeText.
    QVERIFY(bytes > 1000 && bytes < 1000 * 1000);
    const QString size = QString::number(qRound(bytes / 1000.0)) + " kB";
    // The last but one cell is the task id, 1 for the first file of a new window. The path has a
    // column of its own beside the bare file name.
    QCOMPARE(rowTexts(fixture.list(), 0),
        QStringList({"eu-002.pdf", size, pages, "All Pages", "0%", "xlsx", "Ready!", path, "", "",
            "All Pages", "1", ""}));
    QVERIFY(fixture.boxes.shown.isEmpty());
    QVERIFY(fixture.list().isVisible());
    QVERIFY(fixture.list().isItemSelected(0));
    QCOMPARE(fixture.window().optionPanel()->fileName(), QStringLiteral("eu-002.pdf"));
    QCOMPARE(fixture.window().optionPanel()->infoLine(), pages + " pages, " + size);

    // Adding the same path again works because the duplicate check concerns the rows now in the
    // list, not files that were once there. The id goes on to 2 although row 1's task is gone.
    fixture.window().deleteRow(0);
    fixture.window().addFiles({path}, false);
    QCOMPARE(fixture.list().itemCount(), 1);
    QCOMPARE(fixture.list().itemText(0, TC::taskid), QStringLiteral("2"));

    // A protected file asks for its password; cancelling the prompt adds nothing.
    const QString locked = QStringLiteral(SHEETWRIGHT_CORPUS "/tabula/encrypted.pdf");
    bool prompted = false;
    // The handler has to be set up before addFiles: the prompt opens and closes inside that call,
    // and the flag is checked as soon as it returns.
    whenPromptShows(
        [](sw::CDlg_decrypt& prompt) { QTest::mouseClick(prompt.cancelButton(), Qt::LeftButton); },
        prompted);
    fixture.window().addFiles({locked}, false);
    QVERIFY(prompted);
    QCOMPARE(fixture.list().itemCount(), 1);
    QVERIFY(fixture.boxes.shown.isEmpty());
    // The counter still stands at 2, so the cancelled file used up no id.
    QCOMPARE(fixture.window().statusBar()->taskIdCounter(), 2);
}

// Units are decimal: 1000 bytes make 1 kB and 1000000 make 1 MB. Whole kB are rounded, so 2501
// gives 3 kB, while MB and GB keep one decimal, so 5242880 gives 5.2 MB.
void AddingFilesTest::sizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << qint64(0) << "0 bytes";
    QTest::newRow("one byte") << qint64(1) << "1 byte";
    QTest::newRow("700 bytes") << qint64(700) << "700 bytes";
    QTest::newRow("999 bytes") << qint64(999) << "999 bytes";
    QTest::newRow("exactly 1000 bytes") << qint64(1000) << "1 kB";
    QTest::newRow("1024 bytes") << qint64(1024) << "1 kB";
    QTest::newRow("2.5 kB rounds") << qint64(2500 + 1) << "3 kB";
    QTest::newRow("300 kB") << qint64(300 * 1000) << "300 kB";
    // Plain rounding would turn 999.999 into 1000 kB; the text must stop at 999 until the MB range
    // begins.
    QTest::newRow("just under 1 MB stays in kB") << qint64(999999) << "999 kB";
    QTest::newRow("5 MB") << qint64(5 * 1000000) << "5.0 MB";
    QTest::newRow("5 MiB is 5.2 MB") << qint64(5 * 1048576) << "5.2 MB";
    QTest::newRow("5.25 MB rounds") << qint64(5250001) << "5.3 MB";
    QTest::newRow("1.4 GB") << qint64(1400000000) << "1.4 GB";
}

void AddingFilesTest::sizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(sw::TaskTexts::sizeText(bytes), text);
}

void AddingFilesTest::refusedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // %1: the path, %2: the engine's reason
    QTest::addColumn<QString>("caption");
    const QString caption = QStringLiteral("File Not Added");
    QTest::newRow("duplicate") << "duplicate"
                               << "%1\nis already in the list." << caption;
    QTest::newRow("not a PDF, whatever its name")
        << "text"
        << "%1\nis not a PDF file (it does not start with \u201C%PDF\u201D)." << caption;
    QTest::newRow("folder") << "folder"
                            << "%1\nis a folder, not a PDF file." << caption;
    QTest::newRow("unreadable") << "unreadable"
                                << "%1\ncannot be opened: you do not have permission to read it."
                                << caption;
    const QString notPdf
        = QStringLiteral("%1\nis not a PDF file (it does not start with \u201C%PDF\u201D).");
    // Three bytes cannot hold the four-byte mark, so "%PD" gets the same message as a file of
    // plain text. An empty file has a message of its own.
    QTest::newRow("shorter than four bytes") << "short" << notPdf << caption;
    QTest::newRow("empty") << "empty"
                           << "%1\nis empty, not a PDF file." << caption;
    // This file passes the check of its first bytes, so the refusal comes from the later step that
    // opens it, and the message carries that step's reason.
    QTest::newRow("starts like a PDF but does not open") << "damaged"
                                                         << "%1\ncannot be opened: %2." << caption;
    QTest::newRow("opens without pages") << "no pages"
                                         << "%1\nhas no pages." << caption;
}

// Makes one bad file of the given kind, adds it ahead of a good one and expects the good one to
// arrive with a single box about the other. For a duplicate the list already holds one row, so the
// good file lands in row 1 with id 2; for the other kinds it lands in row 0 with id 1.
void AddingFilesTest::refusedFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    MainWindowFixture fixture;
    const QString good = fixture.makePdf("good.pdf");
    QString path;
    int rowsBefore = 0;
    if (kind == "duplicate") {
        path = fixture.makePdf("twice.pdf");
        fixture.window().addFiles({path}, false);
        rowsBefore = 1;
    } else if (kind == "text") {
        path = fixture.makeFile("letter.pdf", "Dear reader,\n");
    } else if (kind == "folder") {
        path = fixture.folder() + "/folder.pdf";
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "unreadable") {
        // Root may read a file whatever its permission bits say, so the refusal could not be
        // brought about.
        if (::geteuid() == 0) {
            QSKIP("file permissions do not stop root");
        }
        path = fixture.makePdf("locked.pdf");
        // An empty set of flags takes away every permission, the owner's included.
        QFile::setPermissions(path, {});
    } else if (kind == "short") {
        path = fixture.makeFile("short.pdf", "%PD");
    } else if (kind == "empty") {
        path = fixture.makeFile("empty.pdf", "");
    } else if (kind == "damaged") {
        path = fixture.makeFile("damaged.pdf", "%PDF-1.4\nno objects at all\n");
        // The answer set for this path is an error code followed by a page count. The last branch
        // pairs errorNone with 0 pages: a file that opens well but has nothing to convert.
        fixture.answers[path] = {sw::PdfError::errorBadCatalog, 0};
    } else {
        path = fixture.makePdf("no-pages.pdf");
        fixture.answers[path] = {sw::PdfError::errorNone, 0};
    }
    // Drops whatever the preparation may have shown, so that the count below concerns this batch
    // alone.
    fixture.boxes.shown.clear();
    // The refused file does not stop the rest of the batch.
    fixture.window().addFiles({path, good}, false);

    QCOMPARE(fixture.list().itemCount(), rowsBefore + 1);
    QCOMPARE(fixture.list().itemText(rowsBefore, TC::File), good);
    const QString reason = QString::fromStdString(
        sw::openFailureReason(path.toStdString(), sw::PdfError::errorBadCatalog, false));
    QCOMPARE(fixture.boxes.shown.size(), 1);
    // replace leaves a message without %2 as it is, whereas arg would warn about the missing
    // marker. The "%PDF" inside some messages matches neither marker.
    QCOMPARE(
        fixture.boxes.shown[0].text, QString(message).replace("%1", path).replace("%2", reason));
    QCOMPARE(fixture.boxes.shown[0].caption, caption);
    QCOMPARE(fixture.window().statusBar()->taskIdCounter(), rowsBefore + 1);
}

// Two bad files stand between two good ones. The good ones fill rows 0 and 1 without a gap, and
// the reasons are gathered in one box in the order of the batch, with a blank line between them.
void AddingFilesTest::everyFileIsCheckedOnItsOwnAndOneBoxTellsWhy()
{
    MainWindowFixture fixture;
    const QString first = fixture.makePdf("first.pdf");
    const QString gone = fixture.folder() + "/gone.pdf";
    const QString letter = fixture.makeFile("letter.pdf", "Dear reader,\n");
    const QString after = fixture.makePdf("after.pdf");
    fixture.window().addFiles({first, gone, letter, after}, false);

    QCOMPARE(fixture.list().itemCount(), 2);
    QCOMPARE(fixture.list().itemText(0, TC::File), first);
    QCOMPARE(fixture.list().itemText(1, TC::File), after);
    QCOMPARE(fixture.boxes.shown.size(), 1);
    QCOMPARE(fixture.boxes.shown[0].caption, QStringLiteral("Files Not Added"));
    QCOMPARE(fixture.boxes.shown[0].text,
        "2 files were not added:\n\n" + gone + "\ncannot be read: No such file or directory.\n\n"
            + letter + "\nis not a PDF file (it does not start with \u201C%PDF\u201D).");
    // The batch is finished: its last file is selected.
    QCOMPARE(fixture.list().selectedRows(), QList<int>({1}));
    QVERIFY(!fixture.window().isListEmpty());
}

void AddingFilesTest::encryptedFileGoesThroughThePasswordPrompt()
{
    MainWindowFixture fixture;
    // Makes the fixture report the file as encrypted, though makePdf writes an ordinary one.
    fixture.errorCode = sw::PdfError::errorEncrypted;
    const QString path = fixture.makePdf("locked.pdf", 2048);
    fixture.window().addFiles({path}, false);
    // An entry holds the path, the file name and the size text joined by bars; 2048 bytes are
    // shown as 2 kB.
    QCOMPARE(fixture.prompted, QStringList({path + "|locked.pdf|2 kB"}));
    QCOMPARE(fixture.list().itemCount(), 0);
    QCOMPARE(fixture.window().statusBar()->taskIdCounter(), 0);

    // Accepted, the password, and the page count as text. The last two end up in the row's cells,
    // and the id is 1 because the first, unanswered attempt took none.
    fixture.passwordAnswer = {true, QStringLiteral("secret"), QStringLiteral("12")};
    fixture.window().addFiles({path}, false);
    QCOMPARE(fixture.list().itemCount(), 1);
    QCOMPARE(fixture.list().itemText(0, TC::pwd), QStringLiteral("secret"));
    QCOMPARE(fixture.list().itemText(0, TC::PageCount), QStringLiteral("12"));
    QCOMPARE(fixture.list().itemText(0, TC::taskid), QStringLiteral("1"));
}

void AddingFilesTest::droppedFilesAreAddedInOrder()
{
    MainWindowFixture fixture;
    const QString a = fixture.makePdf("a.pdf"), b = fixture.makePdf("b.pdf", 3000);
    // The order dropped is b, then a, so sorting by name would show up in the rows. The web
    // address between them is not a local file and gives no row.
    drop(fixture.window(),
        {QUrl::fromLocalFile(b), QUrl("https://example.org/x.pdf"), QUrl::fromLocalFile(a)});
    QCOMPARE(fixture.list().itemCount(), 2);
    QCOMPARE(fixture.list().itemText(0, TC::FileName), QStringLiteral("b.pdf"));
    QCOMPARE(fixture.list().itemText(1, TC::FileName), QStringLiteral("a.pdf"));
    QCOMPARE(fixture.list().selectedRows(), QList<int>({1}));
    QVERIFY(!fixture.window().isListEmpty());
    // The panel describes the file added last, a.pdf, which is also the selected row. The 3000
    // bytes of b.pdf would read 3 kB here.
    QCOMPARE(fixture.window().optionPanel()->infoLine(), QStringLiteral("7 pages, 700 bytes"));
    QVERIFY(fixture.window().statusBar()->convertButton()->isEnabled());
}

void AddingFilesTest::addFilesButtonAddsTheDialogSelection()
{
    MainWindowFixture fixture;
    // The selection is set before the click, because the dialog is opened and answered while the
    // click is handled. Of the two files the panel then shows the last, whose 4096 bytes read 4
    // kB.
    fixture.dialogs.selection = {fixture.makePdf("one.pdf"), fixture.makePdf("two.pdf", 4096)};
    QTest::mouseClick(fixture.window().statusBar()->addFilesButton(), Qt::LeftButton);
    QCOMPARE(fixture.dialogs.opened, 1);
    QCOMPARE(fixture.list().itemCount(), 2);
    QCOMPARE(fixture.window().optionPanel()->infoLine(), QStringLiteral("7 pages, 4 kB"));
    QCOMPARE(fixture.list().itemText(1, TC::taskid), QStringLiteral("2"));

    // The placeholder's link runs the same sequence; a cancelled dialog adds nothing.
    fixture.dialogs.selection.clear();
    // An empty selection stands for a cancelled dialog. The signal is sent directly, so the
    // placeholder need not be visible now that the list has rows.
    emit fixture.window().placeholder()->addFilesClicked();
    QCOMPARE(fixture.dialogs.opened, 2);
    QCOMPARE(fixture.list().itemCount(), 2);
}

SW_WINDOW_TEST_MAIN(AddingFilesTest)
#include "AddingFilesTest.moc"
