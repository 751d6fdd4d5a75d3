#include "CListCtrlEx_SkinUI/CSkinComboBox.h"
#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "CListCtrlEx_SkinUI/CSkinMenu.h"
#include "CListCtrlEx_SkinUI/CSkinMenuItem.h"
#include "CListCtrlEx_SkinUI/CSkinMenuString.h"
#include "CListCtrlEx_SkinUI/CSkinMenuWindow.h"
#include "app/CDlg_Caption.h"
#include "app/CDlg_NoItemUI.h"
#include "app/CDlg_Option.h"
#include "app/CDlg_StatusBar.h"
#include "app/InterfaceFont.h"
#include "app/TaskRowPainter.h"
#include "app/WindowState.h"
#include "convert/SettingsFile.h"
#include "convert/TaskStore.h"
#include "platform/ImageButton.h"
#include "platform/SpecialFolders.h"
#include "platform/WindowMessage.h"
#include "tests/app/Fixture.h"
#include "tests/app/WindowTestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <thread>

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startsEmptyUntilFilesArrive();
    void optionPanelSwitchNarrowsTheWindow();
    void clickBelowLastRowSelectsFirstRow();
    void selectingRowShowsItsOptions();
    void contextMenuListsCommandsAndRunsThem();
    void deletingOnlyRowShowsPlaceholderAndDisablesConvert();
    void deletingConvertingRowRecordsItsTaskId();
    void windowMessagesAreAnswered();
    void enterAndEscapeDoNothing();
    void interfaceFontRule_data();
    void interfaceFontRule();
    void taskStoreServesAWorkerThread();
    void closeDuringRunAsksAndWaitsForIdle();
    void aFileNoProgramOpensIsOfferedInItsFolder();
    void removingMoreThanOneConvertedTaskAsksFirst();
    void tabReachesEveryControl();
    void keyboardWorksTheList();
    void manyFilesScroll();
    void removingTheConvertingTaskAsksFirst();
    void windowGrowsAndRemembersItsSizeAndFolder();
};

namespace TC = sw::TaskColumn;

namespace {

// Adds file0.pdf, file1.pdf and so on with 700, 701 and more bytes, so that name and size tell the
// rows apart.
void addRows(MainWindowFixture& fixture, int count)
{
    QStringList paths;
    for (int row = 0; row < count; ++row) {
        paths << fixture.makePdf(QStringLiteral("file%1.pdf").arg(row), 700 + row);
    }
    fixture.window().addFiles(paths, false);
}

// Opens the context menu on a row and chooses the item with the given text.
void chooseFromContextMenu(MainWindowFixture& fixture, int row, const QString& text)
{
    sw::CSkinListCtrl& list = fixture.list();
    // The point lies 20 pixels down in the row. This holds while the list is not scrolled, since
    // the top row is taken to be row 0.
    QTest::mouseClick(&list, Qt::RightButton, {}, QPoint(200, row * list.rowHeight() + 20));
    sw::CSkinMenu* menu = fixture.window().contextMenu();
    // A failed check here returns from this helper and not from the test that called it, which
    // goes on with its next line although it is marked as failed.
    QVERIFY(menu && menu->window());
    for (int index = 0; index < menu->itemCount(); ++index) {
        // Separators are another type and give null, so they are passed over but still count in
        // the index that itemRect needs.
        const auto* item = dynamic_cast<const sw::CSkinMenuString*>(&menu->item(index));
        if (item && item->text() == text) {
            // Clicks the middle of the item in the menu's own window and returns at once, since
            // the menu may be gone when its command has run.
            QTest::mouseClick(
                menu->window(), Qt::LeftButton, {}, menu->window()->itemRect(index).center());
            return;
        }
    }
    QFAIL(qPrintable("no menu item " + text));
}

} // namespace

void MainWindowTest::startsEmptyUntilFilesArrive()
{
    MainWindowFixture fixture;
    sw::CDlg_Main& window = fixture.window();
    QCOMPARE(window.windowTitle(), QStringLiteral("Sheetwright"));
    QVERIFY(window.placeholder()->isVisible());
    QVERIFY(!fixture.list().isVisible());
    QVERIFY(window.isListEmpty());
    QVERIFY(!window.statusBar()->convertButton()->isEnabled());
    QVERIFY(!window.statusBar()->removeButton()->isEnabled());
    QVERIFY(window.statusBar()->addFilesButton()->isEnabled());
    QVERIFY(window.optionPanel()->isNothingSelected());

    addRows(fixture, 1);
    QVERIFY(fixture.list().isVisible());
    QVERIFY(!window.placeholder()->isVisible());
    // List and placeholder take the same place in the window and are swapped by visibility.
    QCOMPARE(fixture.list().geometry(), window.placeholder()->geometry());
    QVERIFY(window.statusBar()->convertButton()->isEnabled());
}

void MainWindowTest::optionPanelSwitchNarrowsTheWindow()
{
    MainWindowFixture fixture;
    addRows(fixture, 1);
    sw::CDlg_Main& window = fixture.window();
    QTest::mouseClick(window.statusBar()->optionPanelButton(), Qt::LeftButton);
    // Hiding the panel takes its 249 pixels off the window: 786 - 249 = 537 wide, with the height
    // still 560. The second click on the same button puts them back.
    QCOMPARE(window.size(), QSize(786 - 249, 560));
    QVERIFY(!window.optionPanel()->isVisible());
    QCOMPARE(window.statusBar()->width(), 786 - 249);
    QTest::mouseClick(window.statusBar()->optionPanelButton(), Qt::LeftButton);
    QCOMPARE(window.size(), QSize(786, 560));
    QVERIFY(window.optionPanel()->isVisible());
}

void MainWindowTest::clickBelowLastRowSelectsFirstRow()
{
    MainWindowFixture fixture;
    addRows(fixture, 3);
    sw::CSkinListCtrl& list = fixture.list();
    // The newest row is selected after adding, so the move to row 0 below can only come from the
    // click.
    QCOMPARE(list.selectedRows(), QList<int>({2}));
    // Three rows fill the first three row heights; the point lies in the fifth, where there is no
    // row.
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(200, 4 * list.rowHeight() + 10));
    QCOMPARE(list.selectedRows(), QList<int>({0}));
    QCOMPARE(list.focusRow(), 0);
    QCOMPARE(fixture.window().optionPanel()->fileName(), QStringLiteral("file0.pdf"));
}

void MainWindowTest::selectingRowShowsItsOptions()
{
    MainWindowFixture fixture;
    addRows(fixture, 2);
    sw::CSkinListCtrl& list = fixture.list();
    // The cells are written while row 1 is selected. Clicking row 0 then changes the selection,
    // which makes the panel read them.
    list.setItemText(0, TC::pagerangelegal, QStringLiteral("1,5,3-12"));
    // The spaces around the value are deliberate: the panel still has to recognise the format, and
    // shows entry 1.
    list.setItemText(0, TC::Format, QStringLiteral(" txt "));
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(200, 20));
    sw::CDlg_Option* options = fixture.window().optionPanel();
    QCOMPARE(options->infoLine(), QStringLiteral("7 pages, 700 bytes"));
    // The row's range is shown as text, yet "all pages" stays checked: a range being there does
    // not by itself put it in force.
    QVERIFY(options->isAllPagesChecked());
    QCOMPARE(options->pageRangeText(), QStringLiteral("1,5,3-12"));
    QCOMPARE(options->formatSelection(), 1);

    list.setItemText(1, TC::Format, QStringLiteral("TXT")); // compared case-sensitively
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(200, list.rowHeight() + 20));
    QVERIFY(options->isAllPagesChecked());
    // A format the panel does not recognise falls back to the first entry.
    QCOMPARE(options->formatSelection(), 0);
}

void MainWindowTest::contextMenuListsCommandsAndRunsThem()
{
    MainWindowFixture fixture;
    addRows(fixture, 2);
    sw::CSkinListCtrl& list = fixture.list();
    QTest::mouseClick(&list, Qt::RightButton, {}, QPoint(200, 20));
    // A right click also selects the row under it; the selection was on row 1 before.
    QCOMPARE(fixture.window().contextRow(), 0);
    QCOMPARE(list.selectedRows(), QList<int>({0}));
    sw::CSkinMenu* menu = fixture.window().contextMenu();
    QVERIFY(menu && menu->window() && menu->window()->isVisible());
    QStringList items;
    for (int index = 0; index < menu->itemCount(); ++index) {
        const auto* item = dynamic_cast<const sw::CSkinMenuString*>(&menu->item(index));
        // Number and text are joined, so a command that changes its number or its place in the
        // menu fails the comparison.
        items << (item ? QString::number(item->command()) + ' ' + item->text() : "-");
    }
    QCOMPARE(items,
        QStringList({"32780 Delete", "-", "32781 Open Source File", "32790 Open Source Directory",
            "32782 Open Output File", "32783 Open Output Directory"}));
    // Five commands of 24 pixels and a separator of 3 make 123.
    QCOMPARE(menu->window()->height(), 5 * 24 + 3);
    menu->window()->close();

    const QString source = list.itemText(0, TC::File);
    chooseFromContextMenu(fixture, 0, "Open Source File");
    chooseFromContextMenu(fixture, 0, "Open Source Directory");
    chooseFromContextMenu(fixture, 0, "Open Output File"); // no output yet: nothing
    // The path need not exist, because the recording shell notes the request and starts no
    // program.
    list.setItemText(0, TC::File_dst, QStringLiteral("/out/file0.xlsx"));
    chooseFromContextMenu(fixture, 0, "Open Output File");
    chooseFromContextMenu(fixture, 0, "Open Output Directory");
    // Five commands were chosen and four calls came: opening the output before the row had a path
    // did nothing.
    QCOMPARE(fixture.shell.calls,
        QStringList({"open " + source, "reveal " + source, "open /out/file0.xlsx",
            "reveal /out/file0.xlsx"}));
    chooseFromContextMenu(fixture, 0, "Delete");
    QCOMPARE(list.itemCount(), 1);
    QCOMPARE(list.itemText(0, TC::FileName), QStringLiteral("file1.pdf"));
}

void MainWindowTest::deletingOnlyRowShowsPlaceholderAndDisablesConvert()
{
    MainWindowFixture fixture;
    addRows(fixture, 1);
    sw::CDlg_Main& window = fixture.window();
    sw::CSkinListCtrl& list = fixture.list();
    QVERIFY(window.statusBar()->convertButton()->isEnabled());
    // The pointer is first moved over the row, as it would be for a user about to click its remove
    // icon.
    QTest::mouseMove(&list, QPoint(200, 30));
    // The painter is asked where it draws the icon, so the test follows a change of the row's
    // layout.
    QTest::mouseClick(
        &list, Qt::LeftButton, {}, window.rowPainter().iconRects(list, 0).remove.center());
    QCOMPARE(list.itemCount(), 0);
    QVERIFY(window.isListEmpty());
    QVERIFY(window.placeholder()->isVisible());
    QVERIFY(!list.isVisible());
    QVERIFY(!window.statusBar()->convertButton()->isEnabled());
    // With the last row gone the panel must not go on showing the task that was removed.
    QVERIFY(window.optionPanel()->isNothingSelected());
    QVERIFY(window.optionPanel()->fileName().isEmpty());
    QVERIFY(window.optionPanel()->infoLine().isEmpty());
}

void MainWindowTest::deletingConvertingRowRecordsItsTaskId()
{
    MainWindowFixture fixture;
    addRows(fixture, 3);
    sw::CSkinListCtrl& list = fixture.list();
    // The status cell is what marks a row as converting; no run is needed for that here.
    list.setItemText(1, TC::Status, QStringLiteral("Converting"));
    list.setItemText(2, TC::Status, QStringLiteral("Success!"));
    fixture.window().deleteRow(1);
    fixture.window().deleteRow(1); // the third row moved up; it is converted, not converting
    // The second row has id 2, as ids count from 1. The third task, deleted next from the same
    // index, is not noted: the list is for tasks that a worker may still be busy with.
    QCOMPARE(fixture.window().removedTaskIds(), std::vector<int>({2}));
    QCOMPARE(list.itemCount(), 1);
}

void MainWindowTest::windowMessagesAreAnswered()
{
    MainWindowFixture fixture;
    addRows(fixture, 2);
    sw::CDlg_Main& window = fixture.window();
    sw::CSkinListCtrl& list = fixture.list();

    // The last number chooses the action: 1 shows the file in its folder, 0 opens it. Spaces
    // around the path are cut off, while the one inside it stays.
    QVERIFY(sw::sendWindowMessage(&window, sw::UM_OPEN_PATH, 0, 1, "  /a b/c.pdf "));
    // A path of nothing but spaces is answered too, but must not reach the shell, as the single
    // call below shows.
    QVERIFY(sw::sendWindowMessage(&window, sw::UM_OPEN_PATH, 0, 0, "   "));
    QCOMPARE(fixture.shell.calls, QStringList({"reveal /a b/c.pdf"}));

    QVERIFY(sw::sendWindowMessage(&window, sw::UM_LIST_EMPTY_CHECK));
    QVERIFY(!window.isListEmpty()); // rows remain: nothing changes

    window.resize(300, 300);
    QVERIFY(sw::sendWindowMessage(&window, sw::UM_RELAYOUT));
    QCOMPARE(window.size(), QSize(786, 560));

    QVERIFY(sw::sendWindowMessage(&window, sw::UM_DELETE_ROW, 1));
    QCOMPARE(list.itemCount(), 1);
    // A row number past the end is accepted and ignored, so a message that arrives after its row
    // has gone does no harm.
    QVERIFY(sw::sendWindowMessage(&window, sw::UM_DELETE_ROW, 5)); // no such row
    QCOMPARE(list.itemCount(), 1);
    // This empties the list without going through the window's own way of deleting. The message
    // then has the window count the rows and switch to its empty state.
    list.deleteAllItems();
    QVERIFY(sw::sendWindowMessage(&window, sw::UM_LIST_EMPTY_CHECK));
    QVERIFY(window.isListEmpty());
}

void MainWindowTest::enterAndEscapeDoNothing()
{
    MainWindowFixture fixture;
    addRows(fixture, 1);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(&fixture.window(), key);
        // Sent to both window and list, since either may hold the focus. The one task has no
        // output, so Enter has nothing to open.
        QTest::keyClick(&fixture.list(), key);
    }
    QVERIFY(fixture.window().isVisible());
    QVERIFY(!fixture.window().isEnded());
    QCOMPARE(fixture.list().itemCount(), 1);
}

void MainWindowTest::interfaceFontRule_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("face");
    // Version 6.1 is matched exactly: its neighbours 6.0 and 6.2 are among the rows below and must
    // get Tahoma.
    QTest::newRow("6.1") << "6.1" << QStringLiteral("微软雅黑");
    for (const char* other : {"5.1", "6.0", "6.2", "10.0", "12.0"}) {
        QTest::newRow(other) << other << "Tahoma";
    }
}

void MainWindowTest::interfaceFontRule()
{
    QFETCH(QString, version);
    QFETCH(QString, face);
    // The rule is checked by itself first, then through a window, so a failure shows whether the
    // rule or its use is at fault.
    QCOMPARE(sw::InterfaceFont::faceFor(version), face);
    // The window is built without the fixture, because the version has to be in the services
    // before the constructor runs. It therefore needs an instance key of its own.
    sw::CDlg_Main::Services services;
    services.systemVersionText = version;
    services.instanceKey = "Sheetwright font test " + version;
    sw::CDlg_Main window(services);
    window.initialise();
    QCOMPARE(window.interfaceFace(), face);
    QCOMPARE(window.font().families().value(0), face);
    QCOMPARE(window.font().pointSizeF(), 9.0);
    QCOMPARE(window.statusBar()->font().families().value(0), face);
    // The list uses the same face as the window, but at 8 points against the window's 9.
    QCOMPARE(window.taskList().skinFont().families().value(0), face);
    QCOMPARE(window.taskList().skinFont().pointSizeF(), 8.0);
}

void MainWindowTest::taskStoreServesAWorkerThread()
{
    MainWindowFixture fixture;
    addRows(fixture, 2);
    sw::TaskStore& store = fixture.window().taskStore();
    int rows = -1;
    // Starts as "unset", so the empty string expected below must have come from the store and
    // cannot be an untouched variable.
    std::string name, outOfRange = "unset";
    bool done = false;
    std::thread worker([&] {
        rows = store.rowCount();
        store.setCell(1, TC::Status, "Converting");
        store.setCell(1, TC::Indicator, "45%");
        name = store.cell(1, TC::FileName);
        // Asking for a row that is not there yields an empty string and no failure.
        outOfRange = store.cell(9, TC::FileName);
        store.repaint();
        store.openPath("/out/file1.xlsx", 0);
        done = true;
    });
    QTRY_VERIFY(done);
    // Joined only after the wait above, which keeps the event loop running. Joining first would
    // block the window's thread, and a store call that needs that thread could then not finish.
    worker.join();
    QCOMPARE(rows, 2);
    QCOMPARE(name, std::string("file1.pdf"));
    QCOMPARE(outOfRange, std::string());
    QCOMPARE(fixture.list().itemText(1, TC::Status), QStringLiteral("Converting"));
    QCOMPARE(fixture.list().itemText(1, TC::Indicator), QStringLiteral("45%"));
    QCOMPARE(fixture.shell.calls, QStringList({"open /out/file1.xlsx"}));
}

void MainWindowTest::closeDuringRunAsksAndWaitsForIdle()
{
    MainWindowFixture fixture;
    sw::CDlg_Main& window = fixture.window();
    sw::RunControl& bar = window.runControl();
    // Stands for a run in progress: the window takes idle at 0 to mean that a worker is busy.
    bar.idle = 0;
    fixture.boxes.choice = -1; // Cancel
    window.close();
    QCOMPARE(fixture.boxes.shown.size(), 1);
    // No row is being converted, so the question has no file name to give and says "A file".
    QCOMPARE(fixture.boxes.shown[0].text, sw::CDlg_StatusBar::exitQuestion("A file"));
    QCOMPARE(fixture.boxes.shown[0].caption, QStringLiteral("Quit Sheetwright"));
    QCOMPARE(fixture.boxes.offered[0], QStringList({"Discard", "Keep Pages Done", "Finish It"}));
    QVERIFY(!window.isEnded());
    // Cancel leaves the run alone: nothing is requested and the window stays open.
    QCOMPARE(bar.exitRequested.load(), 0);

    // The answer is an index into the choices offered above, so 0 is Discard, which sets the mode
    // to AbandonTask.
    fixture.boxes.choice = 0; // Discard
    window.close();
    QCOMPARE(bar.exitRequested.load(), 1);
    QCOMPARE(bar.exitMode.load(), int(sw::RunControl::AbandonTask));
    // The window looks for the end of the run and stays while it has not ended.
    QTRY_VERIFY(window.statusBar()->exitChecks() >= 2);
    QVERIFY(!window.isEnded());
    // The test plays the worker's part and reports the end of the run; the window's next check
    // then lets it close.
    bar.idle = 1;
    QTRY_VERIFY(window.isEnded());
    // One box for each call of close(), and none when the run ended.
    QCOMPARE(fixture.boxes.shown.size(), 2);
}

void MainWindowTest::aFileNoProgramOpensIsOfferedInItsFolder()
{
    MainWindowFixture fixture;
    addRows(fixture, 1);
    sw::CDlg_Main& window = fixture.window();
    const QString output = QStringLiteral("/out/file0_20260101120000.xlsx");
    fixture.list().setItemText(0, TC::File_dst, output);
    // Makes the shell answer as on a desktop that has no program for the file.
    fixture.shell.opens = false;

    fixture.boxes.choice = -1;
    // The second argument chooses as in the window message: 0 tries to open, 1 goes straight to
    // the folder.
    window.openPath(output, 0);
    QCOMPARE(fixture.boxes.shown.size(), 1);
    QCOMPARE(fixture.boxes.shown[0].caption, QStringLiteral("Cannot Open the File"));
    QCOMPARE(fixture.boxes.shown[0].text,
        QStringLiteral("No program is set up on this computer to open "
                       "\u201Cfile0_20260101120000.xlsx\u201D.\n\nShow it in its folder instead?"));
    QCOMPARE(fixture.boxes.offered[0], QStringList({"Show in Folder"}));
    // After Cancel the failed attempt to open is the one call made.
    QCOMPARE(fixture.shell.calls, QStringList({"open " + output}));

    fixture.boxes.choice = 0;
    // The file is tried again first; when that fails and the answer is 0, the folder is shown.
    window.openPath(output, 0);
    QCOMPARE(fixture.shell.calls.last(), "reveal " + output);
    QCOMPARE(fixture.boxes.shown.size(), 2);

    // Without a file manager either, the box says where the file is.
    fixture.shell.reveals = false;
    window.openPath(output, 1);
    QCOMPARE(fixture.boxes.shown.size(), 3);
    QVERIFY(fixture.boxes.shown[2].text.endsWith("The file is at\n" + output));
}

void MainWindowTest::removingMoreThanOneConvertedTaskAsksFirst()
{
    MainWindowFixture fixture;
    addRows(fixture, 3);
    sw::CSkinListCtrl& list = fixture.list();
    sw::CDlg_Main& window = fixture.window();
    // The status text alone makes a task count as converted. Row 2 keeps the status it was added
    // with, and it is the one removed without a question.
    for (const int row : {0, 1}) {
        list.setItemText(row, TC::Status, QStringLiteral("Success!"));
    }
    // One converted task goes without a question.
    window.removeRows({2});
    QVERIFY(fixture.boxes.shown.isEmpty());
    QCOMPARE(list.itemCount(), 2);
    list.setItemText(1, TC::Status, QStringLiteral("Success!"));
    // Two: Delete (the selected rows) and Clean All ask, and Cancel keeps them.
    fixture.boxes.answer = sw::MessageBoxes::IdCancel;
    list.clearSelection();
    list.setItemSelected(0, true);
    list.setItemSelected(1, true);
    list.setFocus();
    // Delete acts on the selected rows, here both converted ones, and gets Cancel for an answer.
    QTest::keyClick(&list, Qt::Key_Delete);
    QCOMPARE(fixture.boxes.shown.size(), 1);
    QCOMPARE(fixture.boxes.shown[0].text,
        QStringLiteral("Remove 2 converted tasks from the list?\nTheir converted files stay where "
                       "they are."));
    QTest::mouseClick(window.statusBar()->cleanAllButton(), Qt::LeftButton);
    // Clean All asked by itself: the earlier Cancel is not remembered.
    QCOMPARE(fixture.boxes.shown.size(), 2);
    QCOMPARE(list.itemCount(), 2);
    fixture.boxes.answer = sw::MessageBoxes::IdOk;
    QTest::mouseClick(window.statusBar()->cleanAllButton(), Qt::LeftButton);
    QCOMPARE(list.itemCount(), 0);
}

void MainWindowTest::tabReachesEveryControl()
{
    MainWindowFixture fixture;
    // With an empty list some buttons are disabled and could not take the focus, so one row is
    // needed.
    addRows(fixture, 1);
    sw::CDlg_Main& window = fixture.window();
    window.activateWindow();
    // Qt reports a focus widget only while a window of the application is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    fixture.list().setFocus(Qt::TabFocusReason);
    QSet<QWidget*> reached;
    // Forty steps are more than a full round of the 19 controls listed below, and the bound ends
    // the loop whatever the order. The test asks that each is reached, not in which order.
    for (int step = 0; step < 40 && QApplication::focusWidget(); ++step) {
        reached << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    sw::CDlg_Option& panel = *window.optionPanel();
    sw::CDlg_StatusBar& bar = *window.statusBar();
    sw::CDlg_Caption& caption = *window.captionBar();
    const QList<QWidget*> controls = {&fixture.list(), panel.formatBox(), panel.applyToAllButton(),
        panel.preferencesButton(), panel.allPagesButton(), panel.customButton(),
        panel.pageRangeEdit(), panel.outputFolderEdit(), panel.browseButton(), panel.revealButton(),
        bar.addFilesButton(), bar.removeButton(), bar.cleanAllButton(), bar.linkButton(),
        bar.convertButton(), bar.optionPanelButton(), caption.menuButton(),
        caption.minimiseButton(), caption.closeButton()};
    for (QWidget* control : controls) {
        // Reports the class of the control that was missed, since a bare failure in this loop
        // would not tell which it was.
        QVERIFY2(reached.contains(control), qPrintable(control->metaObject()->className()));
    }

    // A button with the focus is pressed by Enter.
    bar.addFilesButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bar.addFilesButton(), Qt::Key_Return);
    // The preset dialog returns no files, so the count of openings is the trace that Enter leaves.
    QCOMPARE(fixture.dialogs.opened, 1);
}

void MainWindowTest::keyboardWorksTheList()
{
    MainWindowFixture fixture;
    addRows(fixture, 3);
    sw::CDlg_Main& window = fixture.window();
    sw::CSkinListCtrl& list = fixture.list();
    // Only the middle row gets an output, so a call to the shell tells which row Enter acted on.
    list.setItemText(1, TC::File_dst, QStringLiteral("/out/file1.xlsx"));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    list.setFocus(Qt::TabFocusReason);

    // Arrows move the selection, and the panel shows the task under it.
    QTest::keyClick(&list, Qt::Key_Up);
    // The newest row, 2, was selected, so one step up leads to row 1.
    QCOMPARE(list.selectedRows(), QList<int>({1}));
    QCOMPARE(window.optionPanel()->fileName(), QStringLiteral("file1.pdf"));
    // Enter opens what a converted task made; a task without an output opens nothing.
    QTest::keyClick(&list, Qt::Key_Return);
    QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_Enter);
    // Enter on row 1 opened its output. The second Enter, on row 0, added no call.
    QCOMPARE(fixture.shell.calls, QStringList({"open /out/file1.xlsx"}));
    // Several rows go at once: Ctrl+A then Delete.
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    // None of the three tasks is converted or being converted, so they go without a question.
    QTest::keyClick(&list, Qt::Key_Delete);
    QCOMPARE(list.itemCount(), 0);
    QVERIFY(window.isListEmpty());
}

void MainWindowTest::manyFilesScroll()
{
    MainWindowFixture fixture;
    addRows(fixture, 27);
    sw::CSkinListCtrl& list = fixture.list();
    QCOMPARE(list.itemCount(), 27);
    // Nine rows show; the bar tells there are more, and the newest row is in view.
    QCOMPARE(list.visibleRowCount(), 9);
    QVERIFY(list.scrollBar()->isVisible());
    // The bar counts rows, not pixels: 27 rows with 9 in view leave 18 as the last possible top
    // row.
    QCOMPARE(list.scrollBar()->maximum(), 27 - 9);
    QCOMPARE(list.topIndex(), 27 - 9);
    QCOMPARE(list.selectedRows(), QList<int>({26}));
    // The ninth visible place, counted as 8 from 0, shows row 18 + 8 = 26, so the hit test takes
    // the scroll position into account.
    QCOMPARE(list.hitTest(QPoint(100, 8 * list.rowHeight() + 10)), 26);
}

void MainWindowTest::removingTheConvertingTaskAsksFirst()
{
    MainWindowFixture fixture;
    addRows(fixture, 3);
    sw::CDlg_Main& window = fixture.window();
    sw::CSkinListCtrl& list = fixture.list();
    // A run is going and converts the second task.
    window.runControl().idle = 0;
    list.setItemText(1, TC::Status, QStringLiteral("Converting"));
    const auto rowsLeft = [&] { return list.itemCount(); };

    fixture.boxes.answer = sw::MessageBoxes::IdCancel;
    // With each row selected, the converting one is among those to be removed by the button and by
    // the Delete key.
    list.selectAll();
    QTest::mouseClick(window.statusBar()->removeButton(), Qt::LeftButton);
    QTest::keyClick(&list, Qt::Key_Delete);
    QTest::mouseClick(window.statusBar()->cleanAllButton(), Qt::LeftButton);
    window.deleteRow(1);
    // Four ways to remove the task, one question each: the Remove button, the Delete key, Clean
    // All and deleteRow.
    QCOMPARE(fixture.boxes.shown.size(), 4);
    QCOMPARE(fixture.boxes.shown[0].text,
        QStringLiteral("\u201Cfile1.pdf\u201D is being converted.\nRemove it and stop its "
                       "conversion?"));
    QCOMPARE(fixture.boxes.shown[0].buttons, sw::MessageBoxes::OkCancel);
    QCOMPARE(rowsLeft(), 3);
    // A refused removal must not note the id either, or the worker would be told to drop a task
    // that is still in the list.
    QVERIFY(window.removedTaskIds().empty());
    // Other tasks go without a question.
    window.deleteRow(2);
    QCOMPARE(rowsLeft(), 2);
    QCOMPARE(fixture.boxes.shown.size(), 4);

    fixture.boxes.answer = sw::MessageBoxes::IdOk;
    window.deleteRow(1);
    QCOMPARE(rowsLeft(), 1);
    // Once confirmed, the row goes and its id, 2, is noted for the run that still holds the task.
    QCOMPARE(window.removedTaskIds(), std::vector<int>({2}));
    // Ends the pretended run, so that the fixture takes down a window with no run open.
    window.runControl().idle = 1;
}

void MainWindowTest::windowGrowsAndRemembersItsSizeAndFolder()
{
    const QString folder = QStringLiteral("/tmp/Reports for 2025");
    QSize growth;
    QString addFolder;
    {
        // Remembering is switched on, so the window reads the settings file at start and writes it
        // when it closes. The block ends before the next window is made, which then has to rely on
        // what was saved.
        MainWindowFixture fixture(false, false, {}, true);
        sw::CDlg_Main& window = fixture.window();
        addRows(fixture, 1);
        // The size drawn at the start, which is also the smallest allowed.
        const QSize least = window.size();
        // Never smaller than drawn, on either side of the panel switch.
        window.resize(300, 300);
        QTRY_COMPARE(window.size(), least);
        const sw::CSkinListCtrl& list = fixture.list();
        sw::CDlg_Option& panel = *window.optionPanel();
        // Taken before the window grows, to measure afterwards which part of the panel took the
        // extra height.
        const QRect frame = panel.previewFrame();
        const int folderTop = panel.outputFolderEdit()->y();

        // Larger, within the screen (which the next start keeps it to).
        growth = (window.screen()->availableGeometry().size() - least).boundedTo(QSize(200, 150));
        // The screen must leave some room in both directions, or the checks that follow would
        // prove nothing.
        QVERIFY(growth.width() > 0 && growth.height() > 0);
        window.resize(least + growth);
        QTRY_COMPARE(window.size(), least + growth);
        // The list takes the width left by the panel, less 2 pixels.
        QCOMPARE(list.width(), window.width() - panel.width() - 2);
        QCOMPARE(list.visibleRowCount(), list.height() / list.rowHeight());
        QCOMPARE(panel.height(), window.statusBar()->y() - window.captionBar()->height());
        // The preview takes the height; the options keep their places below it.
        QCOMPARE(panel.previewFrame().height(), frame.height() + growth.height());
        QCOMPARE(panel.outputFolderEdit()->y(), folderTop + growth.height());
        QCOMPARE(window.statusBar()->width(), window.width());

        // Dragging an edge or a corner resizes; the inside does not.
        const QRect outer = window.frameGeometry();
        // The bottom right corner resizes in both directions. A point 2 pixels in from the left
        // and 100 down lies on the left edge alone.
        QCOMPARE(window.resizeEdgesAt(outer.bottomRight()), Qt::BottomEdge | Qt::RightEdge);
        QCOMPARE(window.resizeEdgesAt(outer.topLeft() + QPoint(2, 100)), Qt::LeftEdge);
        QCOMPARE(window.resizeEdgesAt(outer.center()), Qt::Edges());

        panel.setOutputFolder(folder);
        // Add Files opens at Documents first, then where files were last chosen.
        fixture.dialogs.selection = {fixture.makePdf("chosen.pdf")};
        window.runAddFiles();
        // Run twice on purpose: the first time no folder is remembered, and the second must start
        // where the chosen file was.
        window.runAddFiles();
        QCOMPARE(fixture.dialogs.startFolders,
            QStringList({sw::SpecialFolders::documents(), fixture.folder()}));
        // Copied out because the fixture goes at the end of the block, while its folder is still
        // to be compared in the next one.
        addFolder = fixture.folder();
        window.close();
        QVERIFY(window.isEnded());
    }
    {
        MainWindowFixture again(false, false, {}, true);
        QCOMPARE(again.window().size(), again.window().minimumSize() + growth);
        QCOMPARE(again.window().optionPanel()->outputFolder(), folder);
        // Kept for the next start (while it is there).
        QVERIFY(QDir().mkpath(addFolder));
        // The temporary folder was deleted along with the first fixture and has been made again
        // above, because a remembered folder that no longer exists would not be used.
        again.window().runAddFiles();
        QCOMPARE(again.dialogs.startFolders, QStringList({addFolder}));
    }
    // A size kept on a larger screen fits this one.
    const QString settings = QString::fromStdString(sw::SettingsFile::path());
    // Written straight to the settings file after the second window has gone, so its closing
    // cannot replace the value.
    QVERIFY(sw::WindowState::save(settings, {QSize(20000, 15000), false, folder, {}}));
    MainWindowFixture larger(false, false, {}, true);
    const QSize room = larger.window().screen()->availableGeometry().size();
    // The size is cut to the screen, but not below the minimum. With 700 by 600 available and a
    // minimum of 786 by 560, the window would be 786 by 600.
    QCOMPARE(larger.window().size(), room.expandedTo(larger.window().minimumSize()));
}

SW_WINDOW_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
