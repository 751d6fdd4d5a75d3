/*
 * Runs real conversions through a shown main window and checks the rows, the files written and the
 * message boxes. A test builds a MainWindowFixture with the real engine, sets an output folder
 * inside the fixture's temporary one, adds PDFs and clicks the convert button. The conversion goes
 * on in a worker while the test waits, with the event loop running, for runControl().idle to
 * become 1. Tests that act in the middle of a run put a PageGate on the run before the click, wait
 * until it is reached, act, and then open it.
 */
#include "CListCtrlEx_SkinUI/CSkinComboBox.h"
#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "CListCtrlEx_SkinUI/CSkinMenu.h"
#include "CListCtrlEx_SkinUI/CSkinMenuItem.h"
#include "CListCtrlEx_SkinUI/CSkinMenuString.h"
#include "CListCtrlEx_SkinUI/CSkinMenuWindow.h"
#include "app/CDlg_Option.h"
#include "app/CDlg_StatusBar.h"
#include "app/SkinPath.h"
#include "app/TaskRowPainter.h"
#include "convert/TaskStore.h"
#include "platform/ImageButton.h"
#include "tests/app/Fixture.h"
#include "tests/app/WindowTestMain.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/WorkbookReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <condition_variable>
#include <memory>
#include <mutex>

class ConversionRunTest : public QObject {
    Q_OBJECT
private slots:
    void twoCorpusFilesRunToSuccess();
    void theTwoKindsOfCsvAreWhatTheirNamesSay();
    void aConvertedTaskConvertsAgainFromItsMenu();
    void cancelStopsTheTaskAndMakesNoWorkbook();
    void cleanAllDuringRunAbandonsTheTask();
    // Qt Test calls the slot ending in _data first and then runs the slot of the same name once
    // for each row it made.
    void exitDuringRunEndsTheFileAsChosen_data();
    void exitDuringRunEndsTheFileAsChosen();
    void convertTakesWhatIsNotDoneOrTheSelectedAndTellsWhatItDidNot();
};

namespace TC = sw::TaskColumn;

namespace {

// The macro has to be a string literal, since it is joined to the folder name at compile time. The
// closing slash lets a test append a bare file name.
const QString corpus = QStringLiteral(SHEETWRIGHT_CORPUS "/tabula/");

// Holds the worker after the first converted page of a run until released, so that the
// window can act while a run certainly goes on. Released at the latest when it goes, so a
// failed check cannot leave the worker waiting.
class PageGate {
public:
    // Make the gate before clicking Convert, so that the callback is in place when the worker
    // reports its first page.
    explicit PageGate(sw::ConversionRun& run)
        : m_state(std::make_shared<State>())
    {
        // The callback takes its own share of the state and does not touch the gate itself. It
        // stays in the run after the gate has gone, so a pointer to the gate would dangle there.
        run.pageDone = [state = m_state](int, int pagesDone, int) {
            // Later pages pass straight through. With five pages the calls for 2 to 5 return here,
            // so reached() tells of the first page and nothing else.
            if (pagesDone != 1) {
                return;
            }
            // A unique_lock, because wait() must give the lock up while the worker sleeps;
            // otherwise reached() and open() would block the window's thread.
            std::unique_lock<std::mutex> lock(state->lock);
            state->reached = true;
            // The condition guards against a spurious wake-up and also covers a gate opened before
            // the worker arrives: open is then true already and the wait ends at once.
            state->wake.wait(lock, [&] { return state->open; });
        };
    }
    // Declare a gate after its fixture. Locals are destroyed in reverse order, so the worker is
    // let go before the window is taken down.
    ~PageGate() { open(); }
    bool reached()
    {
        const std::lock_guard<std::mutex> lock(m_state->lock);
        return m_state->reached;
    }
    void open()
    {
        const std::lock_guard<std::mutex> lock(m_state->lock);
        // Nothing sets this back to false, so a gate holds one time; a second call to open()
        // changes nothing.
        m_state->open = true;
        m_state->wake.notify_all();
    }

private:
    struct State {
        std::mutex lock;
        std::condition_variable wake;
        bool reached = false;
        bool open = false;
    };
    std::shared_ptr<State> m_state;
};

// A PDF of `pages` pages, each with a few lines of text.
QByteArray textPages(int pages)
{
    sw::test::PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    for (int page = 1; page <= pages; ++page) {
        std::string content = "BT /F1 12 Tf";
        for (int line = 0; line < 5; ++line) {
            content += " 1 0 0 1 72 " + std::to_string(700 - 20 * line) + " Tm (Page "
                + std::to_string(page) + " line " + std::to_string(line) + ") Tj";
        }
        pdf.addPage(content + " ET");
    }
    return QByteArray::fromStdString(pdf.build());
}

// Reads the button's state from the picture it shows, comparing pixels with the skin file:
// normal.png while Convert can start a run, cancel.png while a click would stop one.
bool showsPictures(sw::ImageButton* button, const QString& normal)
{
    return button->currentImage() == QImage(sw::SkinPath::of("Res/Status/Convert/" + normal));
}

// Names of the plain files in a folder, sorted. A folder that does not exist gives an empty list,
// so a check for no output holds whether or not the run made the folder. Subfolders are not
// listed.
QStringList outputs(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

void ConversionRunTest::twoCorpusFilesRunToSuccess()
{
    const QString first = corpus + "eu-002.pdf", second = corpus + "AnimalSounds.pdf";
    // The corpus may be absent on a machine; the test is then skipped and does not count as
    // failed.
    if (!QFileInfo::exists(first) || !QFileInfo::exists(second)) {
        QSKIP("corpus files tabula/eu-002.pdf and tabula/AnimalSounds.pdf not found");
    }
    MainWindowFixture fixture(true);
    sw::CDlg_Main& window = fixture.window();
    // Neither of the last two folders exists, and one has spaces in its name, so the run has to
    // create the whole path before it can write.
    const QString out = fixture.folder() + "/not yet made/out";
    window.optionPanel()->setOutputFolder(out);
    window.addFiles({first, second}, false);
    QCOMPARE(fixture.list().itemCount(), 2);
    // The second task writes text.
    QTest::mouseClick(
        &fixture.list(), Qt::LeftButton, {}, QPoint(200, fixture.list().rowHeight() + 20));
    // The index is set first and the signal then raised by hand, as if a user had chosen the
    // entry, so a handler that reads the box finds the new value.
    window.optionPanel()->formatBox()->setCurrentIndex(1);
    emit window.optionPanel()->formatBox()->activated(1);

    sw::ImageButton* convert = window.statusBar()->convertButton();
    QVERIFY(showsPictures(convert, "normal.png"));
    QTest::mouseClick(convert, Qt::LeftButton);
    QVERIFY(showsPictures(convert, "cancel.png"));
    // Checked straight after the click, before any event is handled: idle must drop inside the
    // click itself. If it dropped later, the wait below could see the old 1 and end before the run
    // began.
    QCOMPARE(window.runControl().idle.load(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(window.runControl().idle.load(), 1, 60000);

    for (int row = 0; row < 2; ++row) {
        QCOMPARE(fixture.list().itemText(row, TC::Status), QStringLiteral("Success!"));
        QCOMPARE(fixture.list().itemText(row, TC::Indicator), QStringLiteral("100%"));
        const QFileInfo written(fixture.list().itemText(row, TC::File_dst));
        QVERIFY2(written.isFile() && written.size() > 0, qPrintable(written.filePath()));
        QCOMPARE(written.absolutePath(), QFileInfo(out).absoluteFilePath());
        // The format belongs to the task: choosing another one for the second row left the first
        // at .xlsx.
        QVERIFY(written.fileName().endsWith(row == 0 ? ".xlsx" : ".csv"));
    }
    // Exactly one file for each task, so the run left no temporary file beside them.
    QCOMPARE(outputs(out).size(), 2);
    QVERIFY(showsPictures(convert, "normal.png"));
    // A run in which each task succeeds ends without a message box.
    QVERIFY(fixture.boxes.shown.isEmpty());
}

void ConversionRunTest::theTwoKindsOfCsvAreWhatTheirNamesSay()
{
    MainWindowFixture fixture(true);
    sw::CDlg_Main& window = fixture.window();
    const QString out = fixture.folder() + "/out";
    window.optionPanel()->setOutputFolder(out);
    window.addFiles(
        {fixture.makeFile("tabs.pdf", textPages(1)), fixture.makeFile("commas.pdf", textPages(1))},
        false);
    sw::CSkinListCtrl& list = fixture.list();
    // The first row gets format index 1 and the second index 2. Both produce a .csv, so the
    // contents are what tells them apart.
    for (int row = 0; row < 2; ++row) {
        QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(200, row * list.rowHeight() + 20));
        window.optionPanel()->formatBox()->setCurrentIndex(row + 1);
        emit window.optionPanel()->formatBox()->activated(row + 1);
    }
    QTest::mouseClick(window.statusBar()->convertButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window.runControl().idle.load(), 1, 30000);
    QByteArray written[2];
    for (int row = 0; row < 2; ++row) {
        QFile file(list.itemText(row, TC::File_dst));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QVERIFY(file.fileName().endsWith(".csv"));
        written[row] = file.readAll();
    }
    // UTF-16 little-endian with its byte order mark, cells between tabs...
    QVERIFY(written[0].startsWith("\xFF\xFE"));
    // The length is given because the bytes contain zeros; without it the array would end at the
    // first one and hold just "P". The eight bytes are "Page" with two bytes to a character.
    QVERIFY(written[0].contains(QByteArray("P\0a\0g\0e\0", 8)));
    // ... and UTF-8 without one, a record per line (CRLF), the page's text as it reads.
    QVERIFY(!written[1].startsWith("\xEF\xBB\xBF"));
    // Found as one unbroken piece, so the words of a line were not spread over several cells.
    QVERIFY(written[1].contains("Page 1 line 0"));
    QVERIFY(written[1].contains("\r\n"));
}

void ConversionRunTest::aConvertedTaskConvertsAgainFromItsMenu()
{
    MainWindowFixture fixture(true);
    sw::CDlg_Main& window = fixture.window();
    const QString out = fixture.folder() + "/out";
    window.optionPanel()->setOutputFolder(out);
    window.addFiles({fixture.makeFile("again.pdf", textPages(1))}, false);
    sw::CSkinListCtrl& list = fixture.list();
    // Opens the context menu on the first row, collects the item texts and closes the menu's
    // window again, so that the next click goes to the main window. A missing menu gives an empty
    // list, and value(0) then yields an empty string that fails the comparison.
    const auto menuTexts = [&] {
        QTest::mouseClick(&list, Qt::RightButton, {}, QPoint(200, 20));
        QStringList texts;
        sw::CSkinMenu* menu = window.contextMenu();
        for (int index = 0; menu && index < menu->itemCount(); ++index) {
            // An item that is not a CSkinMenuString, such as a separator, gives null here and is
            // listed as "-".
            const auto* item = dynamic_cast<const sw::CSkinMenuString*>(&menu->item(index));
            texts << (item ? item->text() : "-");
        }
        if (menu && menu->window()) {
            menu->window()->close();
        }
        return texts;
    };
    // A task not converted yet has nothing to convert again.
    QCOMPARE(menuTexts().value(0), QStringLiteral("Delete"));
    QTest::mouseClick(window.statusBar()->convertButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window.runControl().idle.load(), 1, 30000);
    QCOMPARE(list.itemText(0, TC::Status), QStringLiteral("Success!"));
    QCOMPARE(menuTexts().value(0), QStringLiteral("Convert Again"));

    // The signal is raised directly because menuTexts has closed the menu's window; contextMenu()
    // still returns the menu.
    emit window.contextMenu()->triggered(32792);
    QTRY_COMPARE_WITH_TIMEOUT(window.runControl().idle.load(), 1, 30000);
    QCOMPARE(list.itemText(0, TC::Status), QStringLiteral("Success!"));
    // The second run writes a new file next to the first and does not replace it.
    QCOMPARE(outputs(out).size(), 2);
    QVERIFY(fixture.boxes.shown.isEmpty());
}

void ConversionRunTest::cancelStopsTheTaskAndMakesNoWorkbook()
{
    MainWindowFixture fixture(true);
    sw::CDlg_Main& window = fixture.window();
    const QString out = fixture.folder() + "/out";
    window.optionPanel()->setOutputFolder(out);
    window.addFiles({fixture.makeFile("five.pdf", textPages(5))}, false);
    // Five pages with the worker held after the first leave work to be stopped.
    PageGate gate(window.conversionRun());

    sw::ImageButton* convert = window.statusBar()->convertButton();
    QTest::mouseClick(convert, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(gate.reached(), 30000);
    QCOMPARE(fixture.list().itemText(0, TC::Status), QStringLiteral("Converting"));
    // The same button cancels while a run is going.
    QTest::mouseClick(convert, Qt::LeftButton); // Cancel
    // Picture and flag change at the click, while the worker is still held. Both are checked
    // before the gate opens, so they cannot be the effect of the run having ended.
    QVERIFY(showsPictures(convert, "normal.png"));
    QCOMPARE(window.runControl().stopRequested.load(), 1);
    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(window.runControl().idle.load(), 1, 30000);
    // Cancelling clears what the row had gathered: the progress returns to 0% and no output path
    // is left for the menu to open.
    QCOMPARE(fixture.list().itemText(0, TC::Status), QStringLiteral("Cancelled"));
    QCOMPARE(fixture.list().itemText(0, TC::Indicator), QStringLiteral("0%"));
    QCOMPARE(fixture.list().itemText(0, TC::File_dst), QString());
    QCOMPARE(outputs(out).filter(".xlsx"), QStringList());
    QVERIFY(showsPictures(convert, "normal.png"));

    // The next run starts afresh and converts the task.
    window.conversionRun().pageDone = nullptr;
    QTest::mouseClick(convert, Qt::LeftButton);
    // Starting a run clears the request left by the cancel; the conversion checked below could not
    // be relied on if it stayed set.
    QCOMPARE(window.runControl().stopRequested.load(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(window.runControl().idle.load(), 1, 30000);
    QCOMPARE(fixture.list().itemText(0, TC::Status), QStringLiteral("Success!"));
    QCOMPARE(outputs(out).filter(".xlsx").size(), 1);
}

void ConversionRunTest::cleanAllDuringRunAbandonsTheTask()
{
    MainWindowFixture fixture(true);
    sw::CDlg_Main& window = fixture.window();
    const QString out = fixture.folder() + "/out";
    window.optionPanel()->setOutputFolder(out);
    window.addFiles({fixture.makeFile("five.pdf", textPages(5))}, false);
    PageGate gate(window.conversionRun());
    QTest::mouseClick(window.statusBar()->convertButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(gate.reached(), 30000);
    // Removing a task under conversion asks first, and the fixture's boxes answer OK unless told
    // otherwise, so the rows go.
    QTest::mouseClick(window.statusBar()->cleanAllButton(), Qt::LeftButton);
    // Task ids count from 1 in the order of adding. The id is noted while the worker is still busy
    // with a task whose row has gone.
    QCOMPARE(window.removedTaskIds(), std::vector<int>({1}));
    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(window.runControl().idle.load(), 1, 30000);
    // With the run over, the note is dropped, so it cannot affect a later run.
    QCOMPARE(window.removedTaskIds(), std::vector<int>());
    QCOMPARE(outputs(out).filter(".xlsx"), QStringList());
}

void ConversionRunTest::exitDuringRunEndsTheFileAsChosen_data()
{
    QTest::addColumn<int>("choice"); // of Discard, Keep Pages Done, Finish It
    QTest::addColumn<QString>("nameEnd"); // of the one output; "" for none
    QTest::addColumn<QString>("said"); // the box before the window goes; "" for none
    QTest::newRow("discard") << 0 << ""
                             << "";
    // The worker is held after page 1, so one page is what can be kept, and the file name says so.
    QTest::newRow("keep the pages done") << 1 << "_page-1.xlsx"
                                         << "Pages Kept";
    QTest::newRow("finish it") << 2 << ".xlsx"
                               << "";
}

void ConversionRunTest::exitDuringRunEndsTheFileAsChosen()
{
    QFETCH(int, choice);
    QFETCH(QString, nameEnd);
    QFETCH(QString, said);
    MainWindowFixture fixture(true);
    sw::CDlg_Main& window = fixture.window();
    const QString out = fixture.folder() + "/out";
    window.optionPanel()->setOutputFolder(out);
    window.addFiles({fixture.makeFile("five.pdf", textPages(5))}, false);
    PageGate gate(window.conversionRun());
    QTest::mouseClick(window.statusBar()->convertButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(gate.reached(), 30000);

    // Set before close(), because the question is asked and answered inside that call.
    fixture.boxes.choice = choice;
    window.close();
    QCOMPARE(fixture.boxes.shown.size(), 1);
    QCOMPARE(fixture.boxes.shown[0].text,
        sw::CDlg_StatusBar::exitQuestion(QStringLiteral("\u201Cfive.pdf\u201D")));
    QCOMPARE(window.runControl().exitRequested.load(), 1);
    // Two looks at the run have passed with the worker still held, and the window must not have
    // ended on either.
    QTRY_VERIFY(window.statusBar()->exitChecks() >= 2);
    QVERIFY(!window.isEnded());
    gate.open();
    QTRY_VERIFY_WITH_TIMEOUT(window.isEnded(), 30000);
    // An ended window is closed but not destroyed; the fixture still owns it, so its run state can
    // be read.
    QCOMPARE(window.runControl().idle.load(), 1);

    // No work folder stays, and no file cut short under a whole file's name.
    const QStringList written = QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The listing above takes in folders as well, unlike outputs(), so a work folder left behind
    // fails the test in each of the three cases.
    if (nameEnd.isEmpty()) {
        QCOMPARE(written, QStringList());
    } else {
        QCOMPARE(written.size(), 1);
        QVERIFY2(
            written[0].startsWith("five_") && written[0].endsWith(nameEnd), qPrintable(written[0]));
        const sw::test::Workbook book
            = sw::test::readWorkbook((out + '/' + written[0]).toStdString());
        QVERIFY(book.ok);
        // The workbook has one sheet for each converted page: five when the file was finished, one
        // when the pages done were kept.
        QCOMPARE(int(book.sheets.size()), choice == 2 ? 5 : 1);
    }
    // The exit question is one box; keeping pages adds a second that names the file written.
    QCOMPARE(fixture.boxes.shown.size(), said.isEmpty() ? 1 : 2);
    if (!said.isEmpty()) {
        QCOMPARE(fixture.boxes.shown[1].caption, said);
        QVERIFY(fixture.boxes.shown[1].text.endsWith(out + '/' + written.value(0)));
    }
}

void ConversionRunTest::convertTakesWhatIsNotDoneOrTheSelectedAndTellsWhatItDidNot()
{
    MainWindowFixture fixture(true);
    sw::CDlg_Main& window = fixture.window();
    const QString out = fixture.folder() + "/out";
    window.optionPanel()->setOutputFolder(out);
    window.addFiles(
        {fixture.makeFile("first.pdf", textPages(2)), fixture.makeFile("second.pdf", textPages(3))},
        false);
    sw::CSkinListCtrl& list = fixture.list();
    sw::ImageButton* convert = window.statusBar()->convertButton();
    QTest::mouseClick(convert, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window.runControl().idle.load(), 1, 30000);
    QCOMPARE(outputs(out).size(), 2);

    // Both are done and none is selected: Convert asks, and Cancel starts nothing.
    QVERIFY(QFile::remove(list.itemText(0, TC::File_dst)));
    // The first task's output was just deleted while its row still says where it was. Whether a
    // file is there later shows whether the task was converted again.
    list.clearSelection();
    fixture.boxes.answer = sw::MessageBoxes::IdCancel;
    QTest::mouseClick(convert, Qt::LeftButton);
    QCOMPARE(fixture.boxes.shown.size(), 1);
    QCOMPARE(fixture.boxes.shown[0].text,
        QStringLiteral("Every task is converted already.\nConvert them all again?"));
    // No run began: idle is still 1 and the button did not turn to Cancel.
    QCOMPARE(window.runControl().idle.load(), 1);
    QVERIFY(showsPictures(convert, "normal.png"));

    // The second task gets a range its document does not have, and a third comes: the run
    // converts the third, leaves the first as it was and says why it skipped the second, in
    // the row and at the end.
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(200, list.rowHeight() + 20));
    window.optionPanel()->pageRangeEdit()->setFocus();
    // The keys go to the selected second task. Its new range takes its status back from done to
    // "Ready!" at once, which puts it among the tasks the next run takes.
    QTest::keyClicks(window.optionPanel()->pageRangeEdit(), QStringLiteral("7"));
    QCOMPARE(list.itemText(1, TC::Status), QStringLiteral("Ready!"));
    window.addFiles({fixture.makeFile("third.pdf", textPages(1))}, false);
    fixture.boxes.shown.clear();
    QTest::mouseClick(convert, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window.runControl().idle.load(), 1, 30000);
    QCOMPARE(list.itemText(2, TC::Status), QStringLiteral("Success!"));
    QCOMPARE(list.itemText(1, TC::Status), QStringLiteral("Skipped"));
    // The same sentence must appear in three places: the row's reason, the row's tooltip and the
    // box at the end.
    const QString why = QStringLiteral("page range 7: this 3-page document has no page 7");
    QCOMPARE(list.itemText(1, TC::Reason), why);
    // The tooltip depends on the place pointed at, so the painter is asked where it draws the
    // reason and the point lies 2 pixels inside that.
    const QRect reasonLine
        = window.rowPainter().textRects(list, 1, window.rowPainter().iconRects(list, 1)).reason;
    QCOMPARE(window.rowPainter().toolTip(list, 1, reasonLine.topLeft() + QPoint(2, 2)),
        "Skipped: " + why);
    QVERIFY(!QFile::exists(list.itemText(0, TC::File_dst)));
    // Waited for, since the box may come after idle has turned 1. It says "1 of 2" because the
    // finished first task was not part of the run.
    QTRY_COMPARE(fixture.boxes.shown.size(), 1);
    QCOMPARE(fixture.boxes.shown[0].caption, QStringLiteral("Tasks Not Converted"));
    QCOMPARE(fixture.boxes.shown[0].text,
        "1 of 2 tasks was not converted:\n\nsecond.pdf\nSkipped: " + why
            + "\n\nA task converts again once what stopped it is mended (its page range under "
              "Page Range, the output folder, the file).");

    // A finished task that is selected converts again, without a question.
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(200, list.rowHeight() + 20));
    // Going back to all pages removes the range that caused the skip, and the task then converts.
    QTest::mouseClick(window.optionPanel()->allPagesButton(), Qt::LeftButton);
    QTest::mouseClick(convert, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window.runControl().idle.load(), 1, 30000);
    QCOMPARE(list.itemText(1, TC::Status), QStringLiteral("Success!"));
    fixture.boxes.shown.clear();
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(200, 20));
    QTest::mouseClick(convert, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window.runControl().idle.load(), 1, 30000);
    QVERIFY(fixture.boxes.shown.isEmpty());
    // The earlier output was deleted, so a file at the row's path proves this run wrote one.
    QVERIFY(QFile::exists(list.itemText(0, TC::File_dst)));
}

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp and not in a
// header.
SW_WINDOW_TEST_MAIN(ConversionRunTest)
#include "ConversionRunTest.moc"
