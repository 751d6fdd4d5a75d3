/*
 * Drives the option panel of a main window with clicks and key presses, then reads the task list
 * and the panel back to see that they agree. Each test builds its own MainWindowFixture; most add
 * rows, click one so that the panel shows it, edit in the panel, and compare list cells. Comparing
 * a whole column also catches an edit that lands in a wrong row. Typed text needs the keyboard
 * focus, so the tests wait for the focus to arrive before sending keys, and move it to another box
 * to end an edit.
 */
#include "CListCtrlEx_SkinUI/CSkinComboBox.h"
#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "app/CDlg_Option.h"
#include "app/CDlg_StatusBar.h"
#include "app/TaskRowPainter.h"
#include "convert/TaskStore.h"
#include "platform/ImageButton.h"
#include "platform/SpecialFolders.h"
#include "tests/app/Fixture.h"
#include "tests/app/WindowTestMain.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

// QTest runs the private slots as tests; the slot ending in _data fills a table, and the test of
// the same name runs once for each row of it.
class OptionPanelTest : public QObject {
    Q_OBJECT
private slots:
    void formatGoesToSelectedRowUntilApplyToAll();
    void enteringTheRangeBoxChangesNothing();
    void typedRangeIsCheckedAsTyped_data();
    void typedRangeIsCheckedAsTyped();
    void panelShowsEachTasksOwnRange();
    void editsGoToTheShownTaskOnly();
    void editedFinishedTaskIsReadyAgain();
    void outputFolderBrowseAndReveal();
    void cleanAllResetsThePanel();
    void preferencesButtonSitsTenPixelsFromTheRightEdge();
};

namespace TC = sw::TaskColumn;

namespace {

// Adds count fixture PDFs (the stand-in prober gives them 10 pages) and makes the window
// active so that the panel's boxes can take the focus.
void addTenPageRows(MainWindowFixture& fixture, int count)
{
    // Set before the files are added, since the prober hands this count out. The expected "1-10"
    // and "no page 12" further down rest on it.
    fixture.pageCount = 10;
    QStringList paths;
    // Names start at doc0.pdf again on each call, so a second call in one test repeats paths.
    // editsGoToTheShownTaskOnly does this only after the doc0.pdf row is deleted.
    for (int row = 0; row < count; ++row) {
        paths << fixture.makePdf(QStringLiteral("doc%1.pdf").arg(row));
    }
    fixture.window().addFiles(paths, false);
    fixture.window().activateWindow();
    // A failed check here marks the test as failed but by default returns from this helper alone;
    // the calling test goes on.
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window()));
}

// Clicks 20 pixels below the top of the row, so row 2 is hit at 2 * rowHeight + 20. This holds
// only while the list is not scrolled and rows are taller than 20 pixels.
void clickRow(MainWindowFixture& fixture, int row)
{
    sw::CSkinListCtrl& list = fixture.list();
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(200, row * list.rowHeight() + 20));
}

// setCurrentIndex does not emit activated, the signal a combo box sends for a user's choice, so it
// is emitted by hand. Entry 0 shows up in the Format column as "xlsx", 1 as "txt" and 2 as
// "csv-utf8".
void chooseFormat(sw::CDlg_Option& panel, int entry)
{
    panel.formatBox()->setCurrentIndex(entry);
    emit panel.formatBox()->activated(entry);
}

// Clicks into the page-range box, types text over what it holds, and leaves the box.
void typeRange(sw::CDlg_Option& panel, const QString& text)
{
    QLineEdit* box = panel.pageRangeEdit();
    QTest::mouseClick(box, Qt::LeftButton);
    // Key events sent before the box has the focus would not test what a user's typing does.
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    QTest::keyClicks(box, text);
    // Any other widget that takes the focus would do; the folder box is used since its text is
    // left alone.
    panel.outputFolderEdit()->setFocus();
    QTRY_VERIFY(!box->hasFocus());
}

// Gives one text per row, top to bottom, so comparing the result checks the number of rows as
// well.
QStringList column(sw::CSkinListCtrl& list, int column)
{
    QStringList texts;
    for (int row = 0; row < list.itemCount(); ++row) {
        texts << list.itemText(row, column);
    }
    return texts;
}

} // namespace

void OptionPanelTest::formatGoesToSelectedRowUntilApplyToAll()
{
    MainWindowFixture fixture;
    addTenPageRows(fixture, 3);
    sw::CDlg_Option& panel = *fixture.window().optionPanel();
    QCOMPARE(panel.formatBox()->itemText(0), QStringLiteral("Excel workbook (.xlsx)"));
    // Both kinds of .csv are named for what they are.
    QCOMPARE(panel.formatBox()->itemText(1), QStringLiteral("Tab-separated, UTF-16 (.csv)"));
    QCOMPARE(panel.formatBox()->itemText(2), QStringLiteral("Comma-separated, UTF-8 (.csv)"));
    clickRow(fixture, 0);
    chooseFormat(panel, 2);
    QCOMPARE(column(fixture.list(), TC::Format), QStringList({"csv-utf8", "xlsx", "xlsx"}));
    // Going to another row and back makes the panel load row 0 afresh; entry 2 must come from the
    // task, not be left over in the box.
    clickRow(fixture, 1);
    clickRow(fixture, 0);
    QCOMPARE(panel.formatSelection(), 2);
    chooseFormat(panel, 0);
    clickRow(fixture, 1);
    chooseFormat(panel, 1);
    QCOMPARE(column(fixture.list(), TC::Format), QStringList({"xlsx", "txt", "xlsx"}));

    // Checking the button already spreads the format shown: the panel stands on row 1, so its
    // "txt" goes to rows 0 and 2 with no new choice.
    QTest::mouseClick(panel.applyToAllButton(), Qt::LeftButton);
    QVERIFY(panel.applyToAllButton()->isChecked());
    QCOMPARE(column(fixture.list(), TC::Format), QStringList({"txt", "txt", "txt"}));

    // While the button is checked, a choice goes to every row, not just the selected one.
    chooseFormat(panel, 0);
    QCOMPARE(column(fixture.list(), TC::Format), QStringList({"xlsx", "xlsx", "xlsx"}));

    // Unchecking changes nothing; a choice then goes to the selected row alone again.
    QTest::mouseClick(panel.applyToAllButton(), Qt::LeftButton);
    QVERIFY(!panel.applyToAllButton()->isChecked());
    QCOMPARE(column(fixture.list(), TC::Format), QStringList({"xlsx", "xlsx", "xlsx"}));
    clickRow(fixture, 2);
    chooseFormat(panel, 1);
    QCOMPARE(column(fixture.list(), TC::Format), QStringList({"xlsx", "xlsx", "txt"}));
}

// Merely passing through the box must neither switch the task to Custom nor write to either range
// column.
void OptionPanelTest::enteringTheRangeBoxChangesNothing()
{
    MainWindowFixture fixture;
    addTenPageRows(fixture, 2);
    sw::CDlg_Option& panel = *fixture.window().optionPanel();
    clickRow(fixture, 0);
    QLineEdit* box = panel.pageRangeEdit();
    // By click and by Tab, in and out again.
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    panel.outputFolderEdit()->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::TabFocusReason);
    panel.outputFolderEdit()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!box->hasFocus());
    QVERIFY(panel.isAllPagesChecked());
    QCOMPARE(column(fixture.list(), TC::PageRange), QStringList({"All Pages", "All Pages"}));
    QCOMPARE(column(fixture.list(), TC::pagerangelegal), QStringList({"All Pages", "All Pages"}));
}

// An empty reason marks a range that is accepted; the test derives its valid flag from that. The
// page limits assume the 10-page fixture files.
void OptionPanelTest::typedRangeIsCheckedAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pageRange"); // column 3 while the text stands in the box
    QTest::addColumn<QString>("asTyped"); // column 10
    QTest::addColumn<QString>("reason"); // under the box, in its and the row's tooltip
    // Stands in the PageRange column in place of a bad range, while the other column keeps the
    // text that was typed.
    const QString refused = QStringLiteral("Error Page!");
    QTest::newRow("span past the last page") << "1,5,3-12" << refused << "1,5,3-12"
                                             << "this 10-page document has no page 12";
    QTest::newRow("span inside") << "1-3"
                                 << "1-3"
                                 << "1-3"
                                 << "";
    // Spaces at the ends are dropped from both columns; the next row shows that spaces inside the
    // text are kept.
    QTest::newRow("spaces around") << " 7 "
                                   << "7"
                                   << "7"
                                   << "";
    QTest::newRow("spaces around commas and dashes") << "1, 2 - 4"
                                                     << "1, 2 - 4"
                                                     << "1, 2 - 4"
                                                     << "";
    QTest::newRow("page past the end") << "11" << refused << "11"
                                       << "this 10-page document has no page 11";
    // The reason names the first character that is not allowed, here the 'o' of "one".
    QTest::newRow("letters") << "one" << refused << "one"
                             << "'o' is not a digit, a comma, a dash or a space";
    QTest::newRow("empty item") << "1,,2" << refused << "1,,2"
                                << "nothing between two commas";
    QTest::newRow("two dashes")
        << "1-2-3" << refused << "1-2-3"
        << "'1-2-3' is neither a page nor a span (a span is first-last, such as 3-5)";
    QTest::newRow("no first page") << "-1" << refused << "-1"
                                   << "the span '-1' has no first page";
    QTest::newRow("page 0") << "1,0" << refused << "1,0"
                            << "there is no page 0: pages start at 1";
}

// Types by hand instead of calling typeRange, because the checks must first run while the box
// still has the focus, and the range again after it has left.
void OptionPanelTest::typedRangeIsCheckedAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, pageRange);
    QFETCH(QString, asTyped);
    QFETCH(QString, reason);
    MainWindowFixture fixture;
    addTenPageRows(fixture, 2);
    sw::CDlg_Option& panel = *fixture.window().optionPanel();
    clickRow(fixture, 0);

    QLineEdit* box = panel.pageRangeEdit();
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    QTest::keyClicks(box, typed);
    // Typing chooses Custom, and the row follows every key.
    QVERIFY(panel.isCustomChecked());
    QVERIFY(!panel.isAllPagesChecked());
    QCOMPARE(fixture.list().itemText(0, TC::PageRange), pageRange);
    QCOMPARE(fixture.list().itemText(0, TC::pagerangelegal), asTyped);
    const bool valid = reason.isEmpty();
    QCOMPARE(panel.isPageRangeValid(), valid);
    QCOMPARE(panel.pageRangeProblem(), reason);
    QCOMPARE(box->property("invalid").toBool(), !valid);
    // For "11" the box says "Page range 11: this 10-page document has no page 11. Type pages and
    // spans such as 1,5,3-12."; the row's tooltip stops after the reason.
    QCOMPARE(box->toolTip(),
        valid
            ? QStringLiteral("Pages and spans such as 1,5,3-12")
            : "Page range " + asTyped + ": " + reason + ". Type pages and spans such as 1,5,3-12.");
    // The row shows the range as typed; a refused one says why in its tooltip.
    sw::CSkinListCtrl& list = fixture.list();
    // A point inside the range cell, in list coordinates. The painter is asked for its tooltip
    // directly, so no hovering or waiting is needed.
    const QPoint onRange = list.subItemRect(0, TC::PageRange).topLeft() + QPoint(10, 12);
    QCOMPARE(fixture.window().rowPainter().toolTip(list, 0, onRange),
        valid ? QString() : "Page range " + asTyped + ": " + reason);

    panel.outputFolderEdit()->setFocus();
    QTRY_VERIFY(!box->hasFocus());
    QCOMPARE(fixture.list().itemText(0, TC::PageRange), pageRange);
    // The second row was never selected, so its range must be untouched.
    QCOMPARE(column(fixture.list(), TC::PageRange).last(), QStringLiteral("All Pages"));
}

void OptionPanelTest::panelShowsEachTasksOwnRange()
{
    MainWindowFixture fixture;
    addTenPageRows(fixture, 2);
    sw::CDlg_Option& panel = *fixture.window().optionPanel();
    clickRow(fixture, 0);
    typeRange(panel, QStringLiteral("1-3"));
    // All Pages replaces the range in the PageRange column only; "1-3" stays in the other column,
    // and the steps below expect it back in the box and, through Custom, in the row.
    QTest::mouseClick(panel.allPagesButton(), Qt::LeftButton);
    QVERIFY(panel.isAllPagesChecked());
    QVERIFY(!panel.isCustomChecked());
    QCOMPARE(fixture.list().itemText(0, TC::PageRange), QStringLiteral("All Pages"));
    QCOMPARE(fixture.list().itemText(0, TC::pagerangelegal), QStringLiteral("1-3"));
    // A second click on the checked choice keeps it checked.
    QTest::mouseClick(panel.allPagesButton(), Qt::LeftButton);
    QVERIFY(panel.isAllPagesChecked());

    // The other task was never given a range: its box is empty, not the last task's text.
    clickRow(fixture, 1);
    QVERIFY(panel.isAllPagesChecked());
    QCOMPARE(panel.pageRangeText(), QString());
    // Back on the first: what it converts (All Pages), with its range kept in the box.
    clickRow(fixture, 0);
    QVERIFY(panel.isAllPagesChecked());
    QCOMPARE(panel.pageRangeText(), QStringLiteral("1-3"));

    // Custom puts the box's range back into the row.
    QTest::mouseClick(panel.customButton(), Qt::LeftButton);
    QVERIFY(panel.isCustomChecked());
    QCOMPARE(fixture.list().itemText(0, TC::PageRange), QStringLiteral("1-3"));
    // The choice of Custom belongs to the task too, so it must survive a visit to the other row.
    clickRow(fixture, 1);
    clickRow(fixture, 0);
    QVERIFY(panel.isCustomChecked());

    // Custom on a task without a range starts from all its pages.
    clickRow(fixture, 1);
    QTest::mouseClick(panel.customButton(), Qt::LeftButton);
    // The end of the span is the page count of the document, 10 here.
    QCOMPARE(panel.pageRangeText(), QStringLiteral("1-10"));
    QCOMPARE(fixture.list().itemText(1, TC::PageRange), QStringLiteral("1-10"));
}

void OptionPanelTest::editsGoToTheShownTaskOnly()
{
    MainWindowFixture fixture;
    addTenPageRows(fixture, 3);
    sw::CDlg_Option& panel = *fixture.window().optionPanel();
    clickRow(fixture, 0);
    QLineEdit* box = panel.pageRangeEdit();
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("9"));
    // The row goes while its box still has the focus, so the next key reaches a panel whose task
    // is gone. Neither of the two rows left may receive it.
    fixture.window().deleteRow(0);
    QTest::keyClicks(box, QStringLiteral("9"));
    panel.outputFolderEdit()->setFocus();
    QTRY_VERIFY(!box->hasFocus());
    QCOMPARE(column(fixture.list(), TC::PageRange), QStringList({"All Pages", "All Pages"}));

    // With a row above it gone, the shown task's row is found again by its task id.
    clickRow(fixture, 1);
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    fixture.window().deleteRow(0);
    box->selectAll();
    // Two rows were left and the second was shown; deleting the first moves it to row 0. "12" is
    // past page 10, so "Error Page!" proves that the key presses reached this row.
    QTest::keyClicks(box, QStringLiteral("12"));
    QCOMPARE(column(fixture.list(), TC::PageRange), QStringList({"Error Page!"}));

    // Ctrl+click adds a row to the selection; the panel edits the row it shows.
    addTenPageRows(fixture, 1);
    clickRow(fixture, 1);
    // Half a row height hits row 0. Both rows are then selected, but the panel shows the one
    // clicked last, so "txt" goes to row 0 and row 1 stays "xlsx".
    QTest::mouseClick(&fixture.list(), Qt::LeftButton, Qt::ControlModifier,
        QPoint(200, fixture.list().rowHeight() / 2));
    QCOMPARE(fixture.list().selectedRows(), QList<int>({0, 1}));
    chooseFormat(panel, 1);
    QCOMPARE(column(fixture.list(), TC::Format), QStringList({"txt", "xlsx"}));
}

void OptionPanelTest::editedFinishedTaskIsReadyAgain()
{
    MainWindowFixture fixture;
    addTenPageRows(fixture, 2);
    sw::CSkinListCtrl& list = fixture.list();
    // Writes the cells of a finished conversion straight into the list, so no conversion has to
    // run.
    for (int row = 0; row < 2; ++row) {
        list.setItemText(row, TC::Status, QStringLiteral("Success!"));
        list.setItemText(row, TC::Indicator, QStringLiteral("100%"));
        list.setItemText(row, TC::File_dst, QStringLiteral("/out/doc%1.xlsx").arg(row));
    }
    sw::CDlg_Option& panel = *fixture.window().optionPanel();
    clickRow(fixture, 0);
    // Showing a task changes nothing about it.
    QCOMPARE(list.itemText(0, TC::Status), QStringLiteral("Success!"));
    // A real change voids the old result: status, progress and the path of the output file all go
    // back.
    typeRange(panel, QStringLiteral("2"));
    QCOMPARE(list.itemText(0, TC::Status), QStringLiteral("Ready!"));
    QCOMPARE(list.itemText(0, TC::Indicator), QStringLiteral("0%"));
    QCOMPARE(list.itemText(0, TC::File_dst), QString());
    // The same choice again is no change.
    clickRow(fixture, 1);
    // Entry 0 is the "xlsx" the row already has, so the finished state must stay; entry 1 differs
    // and resets it.
    chooseFormat(panel, 0);
    QCOMPARE(list.itemText(1, TC::Status), QStringLiteral("Success!"));
    chooseFormat(panel, 1);
    QCOMPARE(list.itemText(1, TC::Status), QStringLiteral("Ready!"));
}

void OptionPanelTest::outputFolderBrowseAndReveal()
{
    MainWindowFixture fixture;
    addTenPageRows(fixture, 1);
    sw::CDlg_Option& panel = *fixture.window().optionPanel();
    QCOMPARE(panel.outputFolder(), sw::SpecialFolders::documents() + "/Sheetwright");

    fixture.dialogs.folder = fixture.folder() + "/out";
    // The picker starts at the output folder, or the nearest folder above it that is there.
    QVERIFY(QDir().mkpath(sw::SpecialFolders::documents()));
    QTest::mouseClick(panel.browseButton(), Qt::LeftButton);
    QCOMPARE(
        fixture.dialogs.folderPrompts, QStringList({QStringLiteral("Choose the Output Folder")}));
    QCOMPARE(fixture.dialogs.startFolders.last(), sw::SpecialFolders::documents());
    // The panel adds the closing slash to the picked folder.
    QCOMPARE(panel.outputFolder(), fixture.folder() + "/out/");
    // Once the folder exists, the picker starts in it rather than above it, and the start folder
    // is passed without the closing slash.
    QVERIFY(QDir().mkpath(fixture.folder() + "/out"));
    QTest::mouseClick(panel.browseButton(), Qt::LeftButton);
    QCOMPARE(fixture.dialogs.startFolders.last(), fixture.folder() + "/out");
    fixture.dialogs.folder = QStringLiteral("/");
    QTest::mouseClick(panel.browseButton(), Qt::LeftButton);
    // The root already ends in a slash, so it must not become "//".
    QCOMPARE(panel.outputFolder(), QStringLiteral("/"));
    // With no folder to answer with, the picker leaves the output folder as it was.
    fixture.dialogs.folder.reset();
    QTest::mouseClick(panel.browseButton(), Qt::LeftButton);
    QCOMPARE(panel.outputFolder(), QStringLiteral("/"));

    const QString nested = fixture.folder() + "/a/b";
    panel.setOutputFolder(nested);
    QTest::mouseClick(panel.revealButton(), Qt::LeftButton);
    // Revealing creates the missing folders first, both "a" and "b", and then opens the path with
    // its closing slash.
    QVERIFY(QDir(nested).exists());
    QCOMPARE(fixture.shell.calls, QStringList({"open " + nested + "/"}));

    // A path wider than the box shows its end, whole letters after an ellipsis; the box keeps
    // the whole path, and shows it all while it is being edited.
    sw::PathEdit& box = *panel.outputFolderEdit();
    const QString deep = QStringLiteral("/home/someone/Documents/Quarterly reports/2025/"
                                        "Regional offices/North/Sheetwright/");
    panel.setOutputFolder(deep);
    // The shortened text appears only while the box is not being edited, so the focus has to go
    // elsewhere first.
    fixture.window().optionPanel()->allPagesButton()->setFocus();
    QTRY_VERIFY(!box.hasFocus());
    const QString shown = box.shownText();
    QVERIFY2(
        shown.startsWith(QChar(0x2026)) && shown.endsWith(QStringLiteral("North/Sheetwright/")),
        qPrintable(shown));
    // The shortened text must fit inside the box, measured in the box's own font.
    QVERIFY(box.fontMetrics().horizontalAdvance(shown) < box.width());
    QCOMPARE(panel.outputFolder(), deep);
    box.setFocus();
    QTRY_VERIFY(box.hasFocus());
    QCOMPARE(box.shownText(), deep);
    panel.setOutputFolder(QStringLiteral("/tmp/"));
    fixture.window().optionPanel()->allPagesButton()->setFocus();
    QTRY_COMPARE(box.shownText(), QStringLiteral("/tmp/"));
}

void OptionPanelTest::cleanAllResetsThePanel()
{
    MainWindowFixture fixture;
    addTenPageRows(fixture, 2);
    sw::CDlg_Option& panel = *fixture.window().optionPanel();
    // Shows that the box is enabled while a task is selected, so that finding it disabled after
    // the cleaning means something.
    QVERIFY(panel.pageRangeEdit()->isEnabled());
    // Moves the format, the apply-to-all button and the range away from their starting values, so
    // that each reset below is a visible change.
    QTest::mouseClick(panel.applyToAllButton(), Qt::LeftButton);
    chooseFormat(panel, 1);
    typeRange(panel, QStringLiteral("2-4"));
    QTest::mouseClick(fixture.window().statusBar()->cleanAllButton(), Qt::LeftButton);
    QCOMPARE(fixture.list().itemCount(), 0);
    // With no task left the disabled box holds "1", not an empty text and not the last "2-4".
    QCOMPARE(panel.pageRangeText(), QStringLiteral("1"));
    QVERIFY(!panel.pageRangeEdit()->isEnabled());
    QCOMPARE(panel.formatSelection(), 0);
    QVERIFY(!panel.applyToAllButton()->isChecked());
    QVERIFY(panel.isAllPagesChecked());
    QVERIFY(!panel.isCustomChecked());
    QVERIFY(panel.fileName().isEmpty());
    QVERIFY(panel.infoLine().isEmpty());
    QVERIFY(panel.isNothingSelected());
    QVERIFY(!panel.formatBox()->isEnabled());
}

void OptionPanelTest::preferencesButtonSitsTenPixelsFromTheRightEdge()
{
    MainWindowFixture fixture;
    sw::CDlg_Option& panel = *fixture.window().optionPanel();
    // QRect::right() is the last pixel inside, one less than left plus width. In a panel 300 wide
    // it must be 289, and 289 + 1 equals 300 - 10.
    QCOMPARE(panel.preferencesButton()->geometry().right() + 1, panel.width() - 10);
    for (sw::ImageButton* check :
        {panel.applyToAllButton(), panel.allPagesButton(), panel.customButton()}) {
        // Each button must be exactly as large as its picture, neither cutting it off nor leaving
        // a margin.
        QCOMPARE(check->size(), check->currentImage().size());
    }
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
SW_WINDOW_TEST_MAIN(OptionPanelTest)
#include "OptionPanelTest.moc"
