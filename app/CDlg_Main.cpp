/*
 * Builds the main window in onInitDialog() and turns clicks, menu commands, drops and private
 * messages into work on the task list. The list is the one record of the tasks: rows come in
 * through m_adder, leave through m_removal, and are identified here by row number. Whatever picks
 * a row ends in showRow(), which fills the options panel and asks for a thumbnail that comes back
 * later by signal. Removals end with UM_LIST_EMPTY_CHECK, which swaps the list for the placeholder
 * once no row is left. The caption, panel, status bar and placeholder are null until
 * onInitDialog() has made them, and stay null in a second instance.
 */
#include "app/CDlg_Main.h"

#include "CListCtrlEx_SkinUI/CSkinComboBox.h"
#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "app/CDlg_Caption.h"
#include "app/CDlg_NoItemUI.h"
#include "app/CDlg_Option.h"
#include "app/CDlg_StatusBar.h"
#include "app/DesktopOpening.h"
#include "app/Dlg_MoreSetting.h"
#include "app/InterfaceFont.h"
#include "app/ShadowFrame.h"
#include "app/TaskAdder.h"
#include "app/TaskCells.h"
#include "app/TaskContextMenu.h"
#include "app/TaskListStore.h"
#include "app/TaskRemoval.h"
#include "app/TaskRowPainter.h"
#include "app/TaskTexts.h"
#include "app/ThumbnailLoader.h"
#include "app/WindowState.h"
#include "convert/PageWorker.h"
#include "convert/SettingsFile.h"
#include "convert/TaskStore.h"
#include "foundation/LxLog.h"
#include "platform/DroppedFiles.h"
#include "platform/ImageButton.h"
#include "platform/MessageBoxes.h"
#include "platform/SingleInstanceGuard.h"
#include "platform/SpecialFolders.h"
#include "platform/WindowMessage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QPainter>
#include <QTimer>

namespace sw {

namespace {

const QColor borderColour(216, 220, 224);

constexpr int listRowHeight = 53;

} // namespace

// Members are initialised in the order the header declares them, so m_removal gets a finished
// m_list but a reference to an m_runControl that is constructed after it. The other visible parts
// wait for onInitDialog().
CDlg_Main::CDlg_Main(Services services, QWidget* parent)
    : BorderlessWindow(parent)
    , m_services(std::move(services))
    , m_list(new CSkinListCtrl(this))
    , m_rowPainter(std::make_unique<TaskRowPainter>())
    , m_contextMenu(new TaskContextMenu(this))
    , m_store(std::make_unique<TaskListStore>(*this))
    , m_thumbnails(new ThumbnailLoader(this))
    , m_removal(std::make_unique<TaskRemoval>(this, *m_list, m_runControl))
{
    connect(m_contextMenu, &TaskContextMenu::commandChosen, this, &CDlg_Main::onMenuCommand);
    // An empty service is replaced by the real one, so code further on can call these without
    // testing them.
    if (!m_services.prober) {
        m_services.prober = probePdf;
    }
    if (!m_services.passwordPrompter) {
        // The lambda looks up m_statusBar when a password is asked for, not now, as the status bar
        // does not exist yet.
        m_services.passwordPrompter
            = [this](QWidget*, const QString& path, const QString& fileName, const QString& size) {
                  return m_statusBar->askPassword(path, fileName, size);
              };
    }
    // onInitDialog() reads this size back as the size with the panel, so a resize in between would
    // change the window's minimum.
    resize(templateWidth, templateHeight);
    setAcceptDrops(true);
    // Agrees with m_listEmpty, which starts true; layoutWindow() shows the list once a batch has
    // added rows.
    m_list->hide();
    if (!m_services.worker) {
        m_services.worker = runConversion;
    }
    // The run borrows pointers to this window's members and must end before they go, which the
    // destructor sees to. The preferences are fetched at the time of the call, so the settings
    // loaded later in onInitDialog() are the ones it gets.
    m_run.tasks = m_store.get();
    m_run.control = &m_runControl;
    m_run.preferences = [this] { return m_preferences.get(); };
    m_run.pageWorkers = defaultPageWorkers(); // a long document on every core
}

CDlg_Main::~CDlg_Main()
{
    // A run must not outlive the list it works on.
    if (m_statusBar) {
        // The destructor's body runs before any member is destroyed, so the store and the run
        // control still stand while the run finishes. The status bar is null if start-up never ran
        // or stopped at the instance check.
        m_statusBar->finishRun();
    }
}

// ---------------------------------------------------------------- start-up

bool CDlg_Main::onInitDialog()
{
    setWindowTitle(QStringLiteral("Sheetwright"));

    // The instance check comes before any part is built: a second instance passes its files to
    // claim(), marks itself and leaves with the part pointers still null.
    m_guard = std::make_unique<SingleInstanceGuard>(m_services.instanceKey);
    if (!m_guard->claim(m_services.startupFiles)) {
        m_secondInstance = true;
        endDialog(1);
        return true;
    }
    connect(
        m_guard.get(), &SingleInstanceGuard::activationRequested, this, &CDlg_Main::comeForward);
    // m_adder is made further down; the lambda looks it up when the signal arrives.
    connect(m_guard.get(), &SingleInstanceGuard::filesOffered, this,
        [this](const QStringList& paths) { m_adder->offerFiles(paths); });

    m_moduleFolder = SpecialFolders::moduleFolder();
    startLog();
    m_preferences.reload();

    const QString version = m_services.systemVersionText.isEmpty()
        ? InterfaceFont::systemVersionText()
        : m_services.systemVersionText;
    // The face depends on the system version text, which a service may supply in place of the real
    // one. The fonts set below all come from this face.
    m_interfaceFace = InterfaceFont::faceFor(version);
    m_mainFont = InterfaceFont::font(m_interfaceFace, 90);
    setFont(m_mainFont);

    m_caption = new CDlg_Caption(this);
    m_option = new CDlg_Option(this);
    // Pictures asked for in showThumbnail() return here, perhaps after another row was chosen, so
    // showRendered() checks the path before it takes one.
    connect(m_thumbnails, &ThumbnailLoader::rendered, m_option, &CDlg_Option::showRendered);
    m_statusBar = new CDlg_StatusBar(this);
    m_placeholder = new CDlg_NoItemUI(this);
    m_placeholder->setFont(InterfaceFont::font(m_interfaceFace, 110));
    connect(m_placeholder, &CDlg_NoItemUI::addFilesClicked, this, &CDlg_Main::runAddFiles);
    TaskAdder::Hooks hooks;
    // The hooks let the adder work without knowing this window: one hands out task ids, the other
    // reports how many rows there were before the batch.
    hooks.nextTaskId = [this] { return m_statusBar->nextTaskId(); };
    hooks.batchAdded = [this](int rowsBefore) { finishBatch(rowsBefore); };
    m_adder = std::make_unique<TaskAdder>(
        this, *m_list, m_services.prober, m_services.passwordPrompter, std::move(hooks));
    connect(m_option, &CDlg_Option::preferencesRequested, this, &CDlg_Main::runPreferences);
    m_caption->setFont(InterfaceFont::font(m_interfaceFace, 120));
    m_caption->show();
    m_option->show();
    m_statusBar->show();
    // The pieces show with the window itself (showEvent()), and only where they blend.
    m_shadows = std::make_unique<ShadowFrame>(this);

    setUpTaskList();
    setUpTabOrder();

    // The window never gets smaller than the program was drawn for; it may grow.
    m_sizeWithPanel = size();
    // Needs the panel's width, so the panel has to exist by now. The two sizes differ by exactly
    // that width.
    m_sizeWithoutPanel = QSize(size().width() - m_option->width(), size().height());
    applyMinimumSize();
    resize(minimumSize());
    // Runs after the minimum is set, because the stored size is fitted against minimumSize(), and
    // after m_option and m_adder are made, because it writes to both.
    restoreWindowState();
    layoutWindow();
    enableTaskControls(false);
    enableChrome(m_services.compositorProbe);

    setWindowIcon(QIcon(QStringLiteral(":/icons/sheetwright.png")));
    // Added once the window runs: a file may ask for its password or be refused with a
    // message, both of which need the window on the screen.
    if (!m_services.startupFiles.isEmpty()) {
        QTimer::singleShot(0, this, [this] { m_adder->offerFiles(m_services.startupFiles); });
    }
    return true;
}

bool CDlg_Main::handedFilesOver() const
{
    // False for a first instance, and for a second one whose files were not taken.
    return m_secondInstance && m_guard && m_guard->handedOver();
}

void CDlg_Main::setUpTaskList()
{
    CSkinListCtrl& list = *m_list;
    list.setSelectedBackground(QStringLiteral("Res/ListCtrl/bk/item_bg_selected.png"));
    m_rowPainter->pictures().loadSkin();
    // The painter gets the address of the counter, not its value, so it can follow the animation
    // as the counter changes.
    m_rowPainter->setAnimationFrameSource(&m_runControl.animationFrame);

    // The columns come first because the stretch column below is one of them.
    TaskCells::addColumns(list);
    // The file name takes what the window's width gives the list.
    list.setStretchColumn(TaskColumn::FileName);
    list.setRowHeight(listRowHeight);
    list.setSkinFont(InterfaceFont::font(m_interfaceFace, 80));
    // The list gets a bare pointer; m_rowPainter keeps the ownership.
    list.setRowPainter(m_rowPainter.get());
    connect(&list, &CSkinListCtrl::clicked, this, &CDlg_Main::onListClicked);
    connect(&list, &CSkinListCtrl::rightClicked, this, &CDlg_Main::onListRightClicked);
    connect(&list, &CSkinListCtrl::currentRowChanged, this, &CDlg_Main::showRow);
    connect(&list, &CSkinListCtrl::hotSpotClicked, this, &CDlg_Main::onHotSpotClicked);
    connect(&list, &CSkinListCtrl::deleteRequested, this,
        [this] { removeRows(m_list->selectedRows()); });
    // Enter on a converted task opens what it made.
    connect(&list, &CSkinListCtrl::activated, this,
        [this](int row) { openCell(row, TaskColumn::File_dst, 0); });
}

void CDlg_Main::setUpTabOrder()
{
    // As the eye reads the window: the tasks, their options, the buttons below, the caption.
    const QList<QWidget*> order = {m_placeholder->addFilesButton(), m_list, m_option->formatBox(),
        m_option->applyToAllButton(), m_option->preferencesButton(), m_option->allPagesButton(),
        m_option->customButton(), m_option->pageRangeEdit(), m_option->outputFolderEdit(),
        m_option->browseButton(), m_option->revealButton(), m_statusBar->addFilesButton(),
        m_statusBar->removeButton(), m_statusBar->cleanAllButton(), m_statusBar->linkButton(),
        m_statusBar->convertButton(), m_statusBar->optionPanelButton(), m_caption->menuButton(),
        m_caption->minimiseButton(), m_caption->maximiseButton(), m_caption->closeButton()};
    // Each call puts a widget directly behind its neighbour, so the pairs are linked from front to
    // back: 21 widgets take 20 calls.
    for (int index = 1; index < order.size(); ++index) {
        setTabOrder(order[index - 1], order[index]);
    }
}

void CDlg_Main::restoreWindowState()
{
    if (!m_services.rememberWindow) {
        return;
    }
    const WindowState state = WindowState::load(QString::fromStdString(SettingsFile::path()));
    // Without a valid stored size the window keeps the minimum size it was given just before.
    if (state.size.isValid()) {
        resize(state.startSize(screen(), minimumSize()));
    }
    setStartMaximised(state.maximised);
    // An empty stored folder leaves the default that the panel's constructor filled in.
    if (!state.outputFolder.isEmpty()) {
        m_option->setOutputFolder(state.outputFolder);
    }
    m_adder->setLastFolder(state.addFolder);
}

void CDlg_Main::saveWindowState() const
{
    // The test of m_option covers m_adder too, since onInitDialog() makes both in the same pass.
    if (!m_services.rememberWindow || !m_option) {
        return;
    }
    WindowState state;
    state.maximised = isMaximized();
    // A maximised window stores the size it would return to; storing size() would make the next
    // normal window as large as the screen.
    state.size = state.maximised ? normalGeometry().size() : size();
    // Remembered as with the panel, which shows at start.
    if (!m_optionPanelVisible) {
        // Hiding the panel took its width off the window. With a panel of 200, a window of 586 is
        // stored as 786, which fits the next start with the panel on show.
        state.size.rwidth() += m_option->width();
    }
    state.outputFolder = m_option->outputFolder().trimmed();
    state.addFolder = m_adder->lastFolder();
    WindowState::save(QString::fromStdString(SettingsFile::path()), state);
}

// ---------------------------------------------------------------- closing, keys, messages

void CDlg_Main::onOK() { }

// Does nothing, like onOK(), so neither can end the dialog; the user's way out is onClose(), where
// exitQuery() can still refuse.
void CDlg_Main::onCancel() { }

// The order matters: the question comes first, as a refusal must leave everything running, and the
// state is saved while the window still has its size and its parts.
void CDlg_Main::onClose()
{
    if (m_statusBar && !m_statusBar->exitQuery()) {
        return;
    }
    saveWindowState();
    if (m_guard) {
        // Released here and not left to the destructor, since the window object may outlive its
        // dialog.
        m_guard->release();
    }
    stopLog(); // the autorelease pool went with the last conversion job
    endDialog(Accepted);
}

// Returns true for a message dealt with here and false for any other. A row number travels in
// wParam, the open mode in lParam and a path as the text, which has to match the
// sendWindowMessage() calls below.
bool CDlg_Main::onWindowMessage(const WindowMessage& message)
{
    switch (message.id()) {
    case UM_LIST_EMPTY_CHECK:
        checkListEmpty();
        return true;
    case UM_OPEN_PATH:
        openPath(message.text(), static_cast<int>(message.lParam()));
        return true;
    case UM_RELAYOUT:
        layoutWindow();
        return true;
    case UM_DELETE_ROW:
        deleteRow(static_cast<int>(message.wParam()));
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- adding files

QString CDlg_Main::cell(int row, int column) const
{
    return m_list->itemText(row, column);
}

void CDlg_Main::addFiles(const QStringList& paths, bool fromDrop)
{
    m_adder->addFiles(paths, fromDrop);
}

void CDlg_Main::offerFiles(const QStringList& paths)
{
    m_adder->offerFiles(paths);
}

void CDlg_Main::runAddFiles()
{
    m_adder->runFileDialog();
}

// Called through the adder's hook when a batch ends. With no rows at all, as when each file was
// refused, the placeholder stays. Otherwise the last row is selected: two files added to three
// rows select row 4.
void CDlg_Main::finishBatch(int rowsBefore)
{
    if (m_list->itemCount() == 0) {
        return;
    }
    m_option->setNothingSelected(false);
    if (rowsBefore == 0) {
        // Shows and lays out the list before ensureVisible() below has to scroll it.
        setListEmpty(false);
    }
    const int last = m_list->itemCount() - 1;
    selectRow(last);
    m_list->ensureVisible(last);
}

void CDlg_Main::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends no drop event to a widget that did not accept the drag on entry, so this test
    // decides whether dropEvent() can run.
    if (DroppedFiles::hasFiles(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void CDlg_Main::dropEvent(QDropEvent* event)
{
    const QStringList paths = DroppedFiles::paths(event->mimeData());
    event->acceptProposedAction();
    addFiles(paths, true);
}

// ---------------------------------------------------------------- selecting, menu, deleting

void CDlg_Main::selectRow(int row)
{
    if (m_list->itemCount() == 0) {
        return;
    }
    // Any row out of range, such as -1, falls back to the first; the list is known to hold one by
    // now.
    if (row < 0 || row >= m_list->itemCount()) {
        row = 0;
    }
    m_list->clearSelection();
    m_list->setItemSelected(row, true);
    m_list->setFocusRow(row);
    // Called outright, so the panel is refreshed even when the focus row has not moved.
    showRow(row);
}

void CDlg_Main::showRow(int row)
{
    if (row < 0 || row >= m_list->itemCount()) {
        return;
    }
    // The panel must take the task before the picture is asked for: showTask() drops another
    // file's page and sets the task that showRendered() checks the result against.
    m_option->showTask(row);
    showThumbnail(cell(row, TaskColumn::File), cell(row, TaskColumn::pwd));
}

void CDlg_Main::showThumbnail(const QString& path, const QString& password)
{
    m_thumbnails->request(path, {password});
}

void CDlg_Main::onListClicked(int row)
{
    // A click below the rows selects the first one; otherwise the list has chosen already.
    if (row < 0) {
        selectRow(0);
    } else {
        showRow(m_list->focusRow());
    }
}

void CDlg_Main::openCell(int row, int column, int mode)
{
    // The message carries the path and not the row, so later changes to the rows cannot make it
    // open another task's file. onWindowMessage() passes it on to openPath().
    sendWindowMessage(this, UM_OPEN_PATH, 0, mode, cell(row, column));
}

void CDlg_Main::onHotSpotClicked(int row, int spot)
{
    if (spot == TaskRowPainter::RemoveTask) {
        sendWindowMessage(this, UM_DELETE_ROW, row);
    } else if (spot == TaskRowPainter::OpenSource) {
        openCell(row, TaskColumn::File, 0);
    } else if (spot == TaskRowPainter::OpenOutput || spot == TaskRowPainter::RevealOutput) {
        openCell(row, TaskColumn::File_dst, spot == TaskRowPainter::RevealOutput ? 1 : 0);
    }
}

void CDlg_Main::onListRightClicked(int row, const QPoint& globalPos)
{
    // A click below the rows selects the first one and opens no menu, as there is no task for the
    // commands to act on.
    if (row < 0) {
        selectRow(0);
        return;
    }
    showRow(row);
    // The flag is true while idle is 1 and the task is neither Ready nor Converting, so for a
    // waiting task, or during a run, it is false.
    const TaskStatus status = TaskCells::status(*m_list, row);
    m_contextMenu->popup(row, globalPos, this,
        m_runControl.idle.load() == 1 && status != TaskStatus::Ready
            && status != TaskStatus::Converting);
}

CSkinMenu* CDlg_Main::contextMenu() const
{
    return m_contextMenu->menu();
}

int CDlg_Main::contextRow() const
{
    return m_contextMenu->row();
}

// Receives the row the menu was opened for. The file and directory commands share a cell and
// differ in the mode: 0 opens, 1 reveals.
void CDlg_Main::onMenuCommand(int command, int row)
{
    using Menu = TaskContextMenu;
    switch (command) {
    case Menu::ID_OPEN_SOURCE_FILE:
    case Menu::ID_OPEN_SOURCE_DIRECTORY:
        openCell(row, TaskColumn::File, command == Menu::ID_OPEN_SOURCE_DIRECTORY ? 1 : 0);
        break;
    case Menu::ID_OPEN_OUTPUT_FILE:
    case Menu::ID_OPEN_OUTPUT_DIRECTORY:
        openCell(row, TaskColumn::File_dst, command == Menu::ID_OPEN_OUTPUT_DIRECTORY ? 1 : 0);
        break;
    case Menu::ID_DELETE:
        deleteRow(row);
        break;
    case Menu::ID_CONVERT_AGAIN:
        m_statusBar->convertAgain(row);
        break;
    default:
        break;
    }
}

void CDlg_Main::runPreferences()
{
    Dlg_MoreSetting dialog(this);
    dialog.doModal();
}

void CDlg_Main::deleteRow(int row)
{
    // The range is tested before remove() is called, as the row may come from a message or a menu.
    // A false result from remove() means nothing more is to be done.
    if (row < 0 || row >= m_list->itemCount() || !m_removal->remove({row})) {
        return;
    }
    m_list->update();
    // No other row is selected here. If the panel was showing the deleted task, its taskRow() now
    // gives -1 and edits there reach no row.
    sendWindowMessage(this, UM_LIST_EMPTY_CHECK);
}

void CDlg_Main::removeRows(const QList<int>& rows)
{
    if (!m_removal->remove(rows)) {
        return;
    }
    // The old selection went with its rows, so the new last row is selected; with none left, the
    // message below brings up the placeholder.
    if (m_list->itemCount() > 0) {
        const int last = m_list->itemCount() - 1;
        selectRow(last);
        m_list->ensureVisible(last);
    }
    sendWindowMessage(this, UM_LIST_EMPTY_CHECK);
}

void CDlg_Main::removeAllRows()
{
    if (!m_removal->removeAll()) {
        return;
    }
    m_option->reset();
    sendWindowMessage(this, UM_LIST_EMPTY_CHECK);
}

void CDlg_Main::checkListEmpty()
{
    // Removals send the check whether or not rows remain, so a list that still has some is left as
    // it is.
    if (m_list->itemCount() != 0) {
        return;
    }
    setListEmpty(true);
    m_thumbnails->cancel();
    m_option->showNoTask();
}

void CDlg_Main::openPath(const QString& path, int mode)
{
    DesktopOpening::openFile(this, path, mode);
}

void CDlg_Main::setListEmpty(bool empty)
{
    // The flag is set first because layoutWindow() reads it to choose between list and
    // placeholder.
    m_listEmpty = empty;
    layoutWindow();
    enableTaskControls(!empty);
}

void CDlg_Main::enableTaskControls(bool enabled)
{
    m_statusBar->enableTaskButtons(enabled);
    m_option->setTaskControlsEnabled(enabled);
}

TaskStore& CDlg_Main::taskStore()
{
    return *m_store;
}

// ---------------------------------------------------------------- layout and painting

void CDlg_Main::setOptionPanelVisible(bool visible)
{
    // A repeated call must stop here, or the window would grow or shrink by the panel's width a
    // second time.
    if (visible == m_optionPanelVisible) {
        return;
    }
    m_optionPanelVisible = visible;
    // The task area keeps its width: the window grows or shrinks by the panel. A maximised
    // window keeps its size and the list takes the room.
    const int change = visible ? m_option->width() : -m_option->width();
    // The minimum drops before the window shrinks, or it would hold the window at the old width.
    // When the panel returns, the minimum rises after the resize: with a panel of 200, a minimum
    // that first pushed 586 to 786 would have 200 added on top, giving 986.
    if (!visible) {
        applyMinimumSize();
    }
    if (!isMaximized() && !isFullScreen()) {
        resize(width() + change, height());
    }
    if (visible) {
        applyMinimumSize();
    }
    // Needed for a maximised window, which is not resized above and so gets no layout from
    // resizeEvent().
    layoutWindow();
    updateShadow();
}

void CDlg_Main::applyMinimumSize()
{
    const QSize least = m_optionPanelVisible ? m_sizeWithPanel : m_sizeWithoutPanel;
    // The least height is 12 below the stored one, so 572 gives 560; the width is taken as it is.
    setLeastSize(QSize(least.width(), least.height() - 12));
}

void CDlg_Main::placeShadow(const QRect& frame)
{
    if (m_shadows) {
        m_shadows->position(frame, m_optionPanelVisible);
    }
}

void CDlg_Main::hideShadow()
{
    if (m_shadows) {
        m_shadows->hide();
    }
}

void CDlg_Main::windowStateChanged()
{
    if (m_caption) {
        m_caption->showMaximised(isMaximized());
    }
}

void CDlg_Main::layoutWindow()
{
    // A resize may come before onInitDialog() has made the parts.
    if (!m_statusBar) {
        return;
    }
    const int w = width();
    const int h = height();
    const int captionHeight = m_caption->height();
    const int statusTop = h - m_statusBar->height();
    m_caption->setGeometry(0, 0, w, captionHeight);
    m_statusBar->setGeometry(0, statusTop, w, m_statusBar->height());
    const int panelWidth = m_optionPanelVisible ? m_option->width() : 0;
    if (m_optionPanelVisible) {
        m_option->setGeometry(w - panelWidth, captionHeight, panelWidth, statusTop - captionHeight);
        m_option->show();
    } else {
        m_option->hide();
    }
    // Leaves one column free on either side for the border lines. At a width of 786 with no panel
    // it covers columns 1 to 784; with a panel of 200 it covers 1 to 584, and the panel starts at
    // 586.
    const QRect taskArea(1, captionHeight, w - 1 - panelWidth - 1, statusTop - captionHeight);
    if (m_listEmpty) {
        m_list->hide();
        m_placeholder->setGeometry(taskArea);
        m_placeholder->show();
    } else {
        m_placeholder->hide();
        m_list->setGeometry(taskArea);
        m_list->show();
    }
    m_caption->update();
    // Repaints the right half of the status bar. Subtracting w / 2 keeps the last column at odd
    // widths: 785 gives 392 and 393.
    m_statusBar->update(QRect(w / 2, 0, w - w / 2, m_statusBar->height()));
}

void CDlg_Main::resizeEvent(QResizeEvent* event)
{
    if (m_statusBar) {
        layoutWindow();
        raise();
    }
    BorderlessWindow::resizeEvent(event);
}

// The side lines show where the children leave columns 0 and width() - 1 free, beside the task
// area. Where the panel covers the right one, it draws a line of its own.
void CDlg_Main::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(borderColour);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

} // namespace sw
