/*
 * Runs the main window: it builds the bars, the task list and the option panel in onInitDialog(),
 * takes files in, removes tasks and keeps the layout in step. The list's cells are the record of
 * each task, hidden columns included, and most actions read them through cell(). Files from the
 * dialog, a drop, the start or another instance all pass through addFiles(), and finishBatch()
 * then selects the last row. List clicks become window messages handled in onWindowMessage(). The
 * flags m_listEmpty and m_optionPanelVisible decide what layoutWindow() shows, so they are set
 * before it is called.
 */
#include "app/CDlg_Main.h"

#include "CListCtrlEx_SkinUI/CSkinComboBox.h"
#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "CListCtrlEx_SkinUI/CSkinMenu.h"
#include "app/CDlg_Caption.h"
#include "app/CDlg_NoItemUI.h"
#include "app/CDlg_Option.h"
#include "app/CDlg_StatusBar.h"
#include "app/Dlg_MoreSetting.h"
#include "app/InterfaceFont.h"
#include "app/ShadowFrame.h"
#include "app/TaskFileCheck.h"
#include "app/TaskListStore.h"
#include "app/TaskRowPainter.h"
#include "app/TaskTexts.h"
#include "app/ThumbnailLoader.h"
#include "app/WindowState.h"
#include "convert/SettingsFile.h"
#include "convert/TaskStore.h"
#include "foundation/LxLog.h"
#include "platform/Compositor.h"
#include "platform/DroppedFiles.h"
#include "platform/FileDialogs.h"
#include "platform/ImageButton.h"
#include "platform/MessageBoxes.h"
#include "platform/Shell.h"
#include "platform/SingleInstanceGuard.h"
#include "platform/SpecialFolders.h"
#include "platform/WindowMessage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace sw {

namespace {

const QColor borderColour(216, 220, 224);

constexpr int listRowHeight = 53;

} // namespace

CDlg_Main::CDlg_Main(Services services, QWidget* parent)
    : Dialog(parent,
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowSystemMenuHint)
    , m_services(std::move(services))
    , m_list(new CSkinListCtrl(this))
    , m_rowPainter(std::make_unique<TaskRowPainter>())
    , m_thumbnails(new ThumbnailLoader(this))
{
    // Services left empty by the caller get the program's own versions here and below; the ones
    // supplied are kept.
    if (!m_services.prober) {
        m_services.prober = probePdf;
    }
    if (!m_services.passwordPrompter) {
        // This uses the status bar, which exists only after onInitDialog(). That is early enough,
        // as files are checked later than that.
        m_services.passwordPrompter
            = [this](QWidget*, const QString& path, const QString& fileName, const QString& size) {
                  PasswordAnswer answer;
                  answer.confirmed = m_statusBar->runPasswordPrompt(path, fileName, size);
                  answer.password = m_statusBar->promptPassword();
                  answer.pageCountText = m_statusBar->promptPageCount();
                  // Called after the answer has its copy of the password; the other way round the
                  // copy could come out empty.
                  m_statusBar->forgetPromptPassword();
                  return answer;
              };
    }
    connect(m_thumbnails, &ThumbnailLoader::rendered, this,
        [this](std::uint64_t, const QString& path, const QImage& picture) {
            onThumbnailRendered(path, picture);
        });
    resize(templateWidth, templateHeight);
    setAcceptDrops(true);
    m_list->hide();
    if (!m_services.worker) {
        m_services.worker = runConversion;
    }
    // taskStore() creates the store on this first call. The run keeps its address, so m_store must
    // not be replaced while the window lives.
    m_run.tasks = &taskStore();
    m_run.control = &m_runControl;
    // A function instead of a fixed copy: each call fetches the settings as they are then, under
    // the lock in preferences().
    m_run.preferences = [this] { return preferences(); };
}

CDlg_Main::~CDlg_Main()
{
    qApp->removeEventFilter(this);
    // The override cursor belongs to the whole application and would stay after this window if it
    // were not taken back here.
    if (m_resizeCursor) {
        QGuiApplication::restoreOverrideCursor();
    }
    // A run must not outlive the list it works on.
    if (m_statusBar) {
        m_statusBar->finishRun();
    }
}

// ---------------------------------------------------------------- start-up

bool CDlg_Main::onInitDialog()
{
    setWindowTitle(QStringLiteral("Sheetwright"));

    m_guard = std::make_unique<SingleInstanceGuard>(m_services.instanceKey);
    // When another instance holds the claim, the dialog ends before the panels are made. Code that
    // can still run afterwards therefore tests pointers such as m_statusBar and m_option before
    // using them.
    if (!m_guard->claim(m_services.startupFiles)) {
        m_secondInstance = true;
        endDialog(1);
        return true;
    }
    connect(
        m_guard.get(), &SingleInstanceGuard::activationRequested, this, &CDlg_Main::comeForward);
    connect(m_guard.get(), &SingleInstanceGuard::filesOffered, this, &CDlg_Main::offerFiles);

    m_moduleFolder = SpecialFolders::moduleFolder();
    startLog();
    reloadPreferences();

    const QString version = m_services.systemVersionText.isEmpty()
        ? InterfaceFont::systemVersionText()
        : m_services.systemVersionText;
    m_interfaceFace = InterfaceFont::faceFor(version);
    m_mainFont = InterfaceFont::font(m_interfaceFace, 90);
    setFont(m_mainFont);

    m_caption = new CDlg_Caption(this);
    m_option = new CDlg_Option(this);
    m_statusBar = new CDlg_StatusBar(this);
    m_placeholder = new CDlg_NoItemUI(this);
    m_placeholder->setFont(InterfaceFont::font(m_interfaceFace, 110));
    connect(m_placeholder, &CDlg_NoItemUI::addFilesClicked, this, &CDlg_Main::runAddFiles);
    connect(m_option, &CDlg_Option::preferencesRequested, this, &CDlg_Main::runPreferences);
    m_caption->setFont(InterfaceFont::font(m_interfaceFace, 120));
    m_caption->show();
    m_option->show();
    m_statusBar->show();
    // The pieces show with the window itself (showEvent()), and only where they blend.
    m_shadows = std::make_unique<ShadowFrame>(this);
    m_compositor = new Compositor(m_services.compositorProbe, this);
    connect(m_compositor, &Compositor::activeChanged, this, &CDlg_Main::positionShadows);
    m_compositor->watch();

    // Needs the interface face chosen above for the list's font. The tab order after it needs the
    // panels and their buttons.
    setUpTaskList();
    setUpTabOrder();

    // The window never gets smaller than the program was drawn for; it may grow.
    m_sizeWithPanel = size();
    // Both sizes are taken from the template size before anything changes it. For a window 1000
    // wide with a panel of 200, the one without the panel is 800 wide.
    m_sizeWithoutPanel = QSize(size().width() - m_option->width(), size().height());
    applyMinimumSize();
    resize(minimumSize());
    // Comes after the minimum size is set, because the restored size is held to that minimum.
    restoreWindowState();
    layoutWindow();
    enableTaskControls(false);
    // Installed on the application because the child widgets cover nearly all of the window and
    // receive the mouse events there. The filter sees them first, which lets the window's edges
    // work as resize grips.
    qApp->installEventFilter(this);

    setWindowIcon(QIcon(QStringLiteral(":/icons/sheetwright.png")));
    // Added once the window runs: a file may ask for its password or be refused with a
    // message, both of which need the window on the screen.
    if (!m_services.startupFiles.isEmpty()) {
        QTimer::singleShot(0, this, [this] { offerFiles(m_services.startupFiles); });
    }
    return true;
}

// Gives the list its pictures, columns, font and painter, then connects its signals. The painter
// belongs to m_rowPainter and the list only gets a pointer to it.
void CDlg_Main::setUpTaskList()
{
    CSkinListCtrl& list = *m_list;
    list.setSelectedBackground(QStringLiteral("Res/ListCtrl/bk/item_bg_selected.png"));
    TaskListPictures& pictures = m_rowPainter->pictures();
    pictures.setSourceIcons(QStringLiteral("Res/ListCtrl/pdf/normal.png"),
        QStringLiteral("Res/ListCtrl/pdf/hover.png"), QStringLiteral("Res/ListCtrl/pdf/down.png"));
    // Output pictures by the Format cell; workbook rows show the "doc" pictures.
    static const char* const outputs[][2]
        = {{"xlsx", "doc"}, {"txt", "txt"}, {"html", "html"}, {"rtf", "rtf"}};
    for (const auto& [format, folder] : outputs) {
        const QString base = QStringLiteral("Res/ListCtrl/") + folder + '/';
        pictures.setOutputIcons(QString::fromLatin1(format), base + "normal.png",
            base + "hover.png", base + "down.png", base + "disable.png");
    }
    pictures.setRevealIcons(QStringLiteral("Res/ListCtrl/search/normal.png"),
        QStringLiteral("Res/ListCtrl/search/hover.png"),
        QStringLiteral("Res/ListCtrl/search/down.png"),
        QStringLiteral("Res/ListCtrl/search/disable.png"));
    pictures.setRemoveIcons(QStringLiteral("Res/ListCtrl/remove/normal.png"),
        QStringLiteral("Res/ListCtrl/remove/hover.png"),
        QStringLiteral("Res/ListCtrl/remove/down.png"));
    const QString status = QStringLiteral("Res/ListCtrl/status/");
    pictures.setStatusIcon(TaskListPictures::Waiting, status + "waiting.png");
    pictures.setStatusIcon(TaskListPictures::Success, status + "success.png");
    pictures.setStatusIcon(TaskListPictures::Failure, status + "failure.png");
    pictures.setStatusIcon(TaskListPictures::Converting, status + "converting.png");
    // Frames count from 0 but their files from 1, so frame 0 is read from 1.png.
    for (int frame = 0; frame < TaskListPictures::animationFrameCount; ++frame) {
        pictures.setAnimationFrame(frame, status + QString::number(frame + 1) + ".png");
    }
    // The painter gets the address of the run's frame counter, not its present value, so it can
    // follow the animation while a run advances it.
    m_rowPainter->setAnimationFrameSource(&m_runControl.animationFrame);

    // The entries stand in the order of the TaskColumn values, since each one is inserted by its
    // index. Columns of width 0 are not seen but hold data used elsewhere, such as the source
    // path, the output path, the password and the task id.
    static const struct {
        const char* heading;
        int width;
    } columns[TaskColumn::Count] = {
        {"FileName", 290},
        {"FileSize", 0},
        {"PageCount", 0},
        {"PageRange", 70},
        {"Indicator", 35},
        {"Format", 0},
        {"Status", 139},
        {"File", 0},
        {"File_dst", 0},
        {"pwd", 0},
        {"pagerangelegal", 0},
        {"taskid", 0},
    };
    for (int column = 0; column < TaskColumn::Count; ++column) {
        list.insertColumn(
            column, QString::fromLatin1(columns[column].heading), columns[column].width);
    }
    // The file name takes what the window's width gives the list.
    list.setStretchColumn(TaskColumn::FileName);
    list.setRowHeight(listRowHeight);
    list.setSkinFont(InterfaceFont::font(m_interfaceFace, 80));
    list.setRowPainter(m_rowPainter.get());
    connect(&list, &CSkinListCtrl::clicked, this, &CDlg_Main::onListClicked);
    connect(&list, &CSkinListCtrl::rightClicked, this, &CDlg_Main::onListRightClicked);
    connect(&list, &CSkinListCtrl::currentRowChanged, this, &CDlg_Main::showRow);
    connect(&list, &CSkinListCtrl::hotSpotClicked, this, &CDlg_Main::onHotSpotClicked);
    connect(&list, &CSkinListCtrl::deleteRequested, this,
        [this] { removeRows(m_list->selectedRows()); });
    // Enter on a converted task opens what it made.
    connect(&list, &CSkinListCtrl::activated, this, [this](int row) {
        // A task without output has an empty cell here, and openPath() ignores an empty path.
        sendWindowMessage(this, UM_OPEN_PATH, 0, 0, cell(row, TaskColumn::File_dst));
    });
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
    // Starts at 1 because each call links a widget to the one before it: 21 widgets take 20 calls.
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
    if (state.size.isValid()) {
        // A size kept on a larger screen is cut to this one's room.
        QSize size = state.size;
        if (const QScreen* shown = screen()) {
            size = size.boundedTo(shown->availableGeometry().size());
        }
        // The minimum is applied last and so wins over the screen's limit. A kept width of 3000 on
        // a screen with room for 1920 gives 1920; with room for 800 and a minimum of 1000 it gives
        // 1000.
        resize(size.expandedTo(minimumSize()));
    }
    // Only noted here; showEvent() maximises the window when it first appears, so the normal size
    // set above remains the one to return to.
    m_startMaximised = state.maximised;
    if (!state.outputFolder.isEmpty()) {
        m_option->setOutputFolder(state.outputFolder);
    }
}

void CDlg_Main::saveWindowState() const
{
    // The option panel is missing when the start ended early, and then there is nothing to keep.
    if (!m_services.rememberWindow || !m_option) {
        return;
    }
    WindowState state;
    state.maximised = isMaximized();
    // While maximised, size() is the screen's size; normalGeometry() gives the one the window
    // returns to.
    state.size = state.maximised ? normalGeometry().size() : size();
    // Remembered as with the panel, which shows at start.
    if (!m_optionPanelVisible) {
        // A window 800 wide with a hidden panel of 200 is kept as 1000.
        state.size.rwidth() += m_option->width();
    }
    state.outputFolder = m_option->outputFolder().trimmed();
    WindowState::save(QString::fromStdString(SettingsFile::path()), state);
}

void CDlg_Main::comeForward()
{
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
}

// ---------------------------------------------------------------- closing, keys, messages

void CDlg_Main::onOK() { }

// Does nothing, like onOK(), so neither of them ends the dialog; closing goes through onClose().
void CDlg_Main::onCancel() { }

// Asks the status bar first, and a refusal leaves everything as it was. The state is saved while
// the panel can still be read, then the instance guard and the log are given up, and the dialog
// ends last.
void CDlg_Main::onClose()
{
    if (m_statusBar && !m_statusBar->exitQuery()) {
        return;
    }
    saveWindowState();
    if (m_guard) {
        m_guard->release();
    }
    stopLog(); // the autorelease pool went with the last conversion job
    endDialog(Accepted);
}

// Handles the window's own messages; false leaves the others to the caller. UM_OPEN_PATH carries
// the path as text and the mode in lParam, and UM_DELETE_ROW carries the row in wParam.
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

CDlg_Main::AddResult CDlg_Main::addOneFile(const QString& path, int position)
{
    // A path already listed is refused before the file is examined, so no password is asked for it
    // again.
    for (int row = 0; row < m_list->itemCount(); ++row) {
        if (cell(row, TaskColumn::File).trimmed() == path) {
            messageBox(this, path + QStringLiteral("\nis already in the list."),
                QStringLiteral("File Not Added"));
            return AddResult::Refused;
        }
    }
    const TaskFileCheck check(m_services.prober, m_services.passwordPrompter);
    const TaskFileCheck::Result file = check.check(this, path);
    // This outcome stops the whole batch, while the refusal below concerns this one file and lets
    // addFiles() go on with the next.
    if (file.outcome == TaskFileCheck::Outcome::BatchEnds) {
        return AddResult::BatchEnds;
    }
    if (file.outcome != TaskFileCheck::Outcome::Accepted) {
        return AddResult::Refused;
    }

    // The id is taken after the file is accepted, so refused files use none up. It stays with the
    // task when row numbers shift.
    const int taskId = m_statusBar->nextTaskId();
    // The row the list reports is used from here on, not the position asked for.
    const int row = m_list->insertItem(position, file.fileName);
    m_list->setItemSelected(row, false);
    // One text for each column, in the order of TaskColumn. A new task starts with all pages, the
    // first format, the ready status and no output path.
    const QString cells[TaskColumn::Count] = {
        file.fileName,
        file.sizeText,
        file.pageCountText,
        TaskTexts::allPages,
        QString::fromLatin1(kIndicatorNone),
        CDlg_Option::formatValue(0),
        QString::fromLatin1(kStatusReady),
        path,
        QString(),
        file.password,
        TaskTexts::allPages,
        QString::number(taskId),
    };
    for (int column = 0; column < TaskColumn::Count; ++column) {
        m_list->setItemText(row, column, cells[column]);
    }
    return AddResult::Added;
}

void CDlg_Main::addFiles(const QStringList& paths, bool fromDrop)
{
    // The check of a file may show a message or a password prompt, and events handled meanwhile
    // can bring in more files. The flag makes offerFiles() queue those, and this variable tells
    // the outer call from a nested one.
    const bool outermost = !m_addingFiles;
    m_addingFiles = true;
    const int rowsBefore = m_list->itemCount();
    bool finished = true;
    for (const QString& path : paths) {
        if (addOneFile(path, m_list->itemCount()) == AddResult::BatchEnds) {
            finished = false;
            break;
        }
    }
    // A drop without files leaves the selection alone. An empty list from the file dialog still
    // passes through finishBatch(), which selects the last row if there is one.
    if (finished && (!fromDrop || !paths.isEmpty())) {
        finishBatch(rowsBefore);
    }
    // A nested call leaves the flag set and the queue untouched; the outermost call clears both.
    if (!outermost) {
        return;
    }
    m_addingFiles = false;
    if (!m_offeredFiles.isEmpty()) {
        // The empty list adds nothing to the queue and just starts working it off.
        offerFiles({});
    }
}

void CDlg_Main::offerFiles(const QStringList& paths)
{
    if (!paths.isEmpty()) {
        m_offeredFiles.append(paths);
    }
    // The batch stays queued, and the outermost addFiles() picks it up when it is done.
    if (m_addingFiles) {
        return;
    }
    while (!m_offeredFiles.isEmpty()) {
        // Taken off the queue before it is added, so a further call from inside addFiles() goes on
        // with the next batch and does not repeat this one.
        addFiles(m_offeredFiles.takeFirst(), false);
    }
}

void CDlg_Main::runAddFiles()
{
    const QStringList paths
        = FileDialogs::current().openFiles(this, QStringLiteral("PDF Files (*.pdf)"));
    addFiles(paths, false);
}

void CDlg_Main::finishBatch(int rowsBefore)
{
    if (m_list->itemCount() == 0) {
        return;
    }
    m_option->setNothingSelected(false);
    // The first files replace the placeholder by the list. m_listEmpty has to be false before
    // layoutWindow(), which would otherwise hide the list again.
    if (rowsBefore == 0) {
        m_placeholder->hide();
        m_list->show();
        m_listEmpty = false;
        layoutWindow();
        enableTaskControls(true);
        m_option->update();
    }
    // With three rows before and two added, this is row 4, the last of the new ones.
    const int last = m_list->itemCount() - 1;
    selectRow(last);
    m_list->ensureVisible(last);
}

void CDlg_Main::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag that is not accepted here gets no drop event, so other content never reaches
    // dropEvent().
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
    // A row outside the list falls back to the first: row 7 of a list of three becomes row 0.
    if (row < 0 || row >= m_list->itemCount()) {
        row = 0;
    }
    // Cleared first, so that the given row ends up as the one selected row.
    m_list->clearSelection();
    m_list->setItemSelected(row, true);
    m_list->setFocusRow(row);
    showRow(row);
}

void CDlg_Main::showRow(int row)
{
    // The list may report no current row as a negative index; the panel then keeps what it shows.
    if (row < 0 || row >= m_list->itemCount()) {
        return;
    }
    m_option->showTask(row);
    showThumbnail(cell(row, TaskColumn::File), cell(row, TaskColumn::pwd));
}

void CDlg_Main::showThumbnail(const QString& path, const QString& password)
{
    m_thumbnails->request(path, {password});
}

void CDlg_Main::onThumbnailRendered(const QString& path, const QImage& picture)
{
    // A page that could not be rendered leaves the present thumbnail in place.
    if (picture.isNull()) {
        return;
    }
    // The row may have gone while its page was rendered.
    bool listed = false;
    for (int row = 0; row < m_list->itemCount() && !listed; ++row) {
        listed = cell(row, TaskColumn::File) == path;
    }
    if (!listed) {
        return;
    }
    m_option->setThumbnail(
        picture, CDlg_Option::thumbnailPlacement(m_option->previewFrame(), picture.size()));
}

void CDlg_Main::onListClicked(int row)
{
    // A click below the rows selects the first one; otherwise the list has chosen already.
    if (row < 0) {
        selectRow(0);
    } else {
        // Shows the row that has the focus, which the list has settled by now, not the row passed
        // in.
        showRow(m_list->focusRow());
    }
}

// Turns a click on one of a row's small pictures into a window message. Opening and revealing the
// output send the same path and differ in lParam, where 1 stands for revealing.
void CDlg_Main::onHotSpotClicked(int row, int spot)
{
    switch (spot) {
    case TaskRowPainter::RemoveTask:
        sendWindowMessage(this, UM_DELETE_ROW, row);
        break;
    case TaskRowPainter::OpenSource:
        sendWindowMessage(this, UM_OPEN_PATH, 0, 0, cell(row, TaskColumn::File));
        break;
    case TaskRowPainter::OpenOutput:
        sendWindowMessage(this, UM_OPEN_PATH, 0, 0, cell(row, TaskColumn::File_dst));
        break;
    case TaskRowPainter::RevealOutput:
        sendWindowMessage(this, UM_OPEN_PATH, 0, 1, cell(row, TaskColumn::File_dst));
        break;
    default:
        break;
    }
}

void CDlg_Main::onListRightClicked(int row, const QPoint& globalPos)
{
    if (row < 0) {
        selectRow(0);
        return;
    }
    showRow(row);
    // The menu reports just a command, so onMenuCommand() reads the row from here.
    m_contextRow = row;
    // A member keeps the menu alive after this function returns; the next right click on a row
    // replaces it.
    m_contextMenu = std::make_unique<CSkinMenu>();
    CSkinMenu& menu = *m_contextMenu;
    const QString base = QStringLiteral("Res/ListCtrl/Menu/");
    menu.addString(ID_DELETE, QStringLiteral("Delete"), base + "delete.png");
    menu.addSeparator();
    menu.addString(ID_OPEN_SOURCE_FILE, QStringLiteral("Open Source File"), base + "pdf.png");
    menu.addString(
        ID_OPEN_SOURCE_DIRECTORY, QStringLiteral("Open Source Directory"), base + "dir.png");
    menu.addString(ID_OPEN_OUTPUT_FILE, QStringLiteral("Open Output File"), base + "xlsx.png");
    menu.addString(
        ID_OPEN_OUTPUT_DIRECTORY, QStringLiteral("Open Output Directory"), base + "dir.png");
    menu.setImages(base + "menu_left_bg.png", base + "menu_right_bg.png",
        base + "menu_selected.png", base + "menu_separtor.png");
    connect(&menu, &CSkinMenu::triggered, this, &CDlg_Main::onMenuCommand);
    menu.popup(globalPos, this);
}

void CDlg_Main::onMenuCommand(int command)
{
    const int row = m_contextRow;
    switch (command) {
    case ID_OPEN_SOURCE_FILE:
        sendWindowMessage(this, UM_OPEN_PATH, 0, 0, cell(row, TaskColumn::File));
        break;
    case ID_OPEN_SOURCE_DIRECTORY:
        sendWindowMessage(this, UM_OPEN_PATH, 0, 1, cell(row, TaskColumn::File));
        break;
    case ID_OPEN_OUTPUT_FILE:
        sendWindowMessage(this, UM_OPEN_PATH, 0, 0, cell(row, TaskColumn::File_dst));
        break;
    case ID_OPEN_OUTPUT_DIRECTORY:
        sendWindowMessage(this, UM_OPEN_PATH, 0, 1, cell(row, TaskColumn::File_dst));
        break;
    case ID_DELETE:
        // deleteRow() tests the row against the list as it is now and asks before removing a task
        // being converted.
        deleteRow(row);
        break;
    default:
        break;
    }
}

// Tells the run that a task it is working on is gone. It reads the row's cells, so it has to be
// called before the row is deleted. The task id is passed on because row numbers change with each
// removal.
void CDlg_Main::recordRemovedTask(int row)
{
    if (cell(row, TaskColumn::Status) != QLatin1String(kStatusConverting)) {
        return;
    }
    m_runControl.addRemovedTask(cell(row, TaskColumn::taskid).toInt());
}

SettingsRecord CDlg_Main::preferences() const
{
    // The copy is made while the lock is held, so a caller gets a whole record and can read it
    // without locking.
    const std::lock_guard<std::mutex> lock(m_preferencesLock);
    return m_preferences;
}

void CDlg_Main::setPreferences(const SettingsRecord& record)
{
    const std::lock_guard<std::mutex> lock(m_preferencesLock);
    m_preferences = record;
}

void CDlg_Main::reloadPreferences()
{
    // The file is read into a local copy, and the lock is held just for the copies in and out.
    // Nobody asking for the settings waits for the disk.
    SettingsRecord loaded = preferences();
    SettingsFile::load(loaded);
    setPreferences(loaded);
}

void CDlg_Main::runPreferences()
{
    Dlg_MoreSetting dialog(this);
    dialog.doModal();
}

// Decides for a whole set of rows with one question at most. The first row with the converting
// status is named, and the answer holds for all of them: for rows 0, 1 and 2 with row 1
// converting, only row 1 is asked about. Without a run, or without such a row, the removal goes
// ahead.
bool CDlg_Main::confirmRemoval(const QList<int>& rows)
{
    if (m_runControl.idle.load() == 1) {
        return true;
    }
    for (const int row : rows) {
        if (cell(row, TaskColumn::Status) != QLatin1String(kStatusConverting)) {
            continue;
        }
        return messageBox(this,
                   QStringLiteral("\u201C%1\u201D is being converted.\nRemove it and stop its "
                                  "conversion?")
                       .arg(cell(row, TaskColumn::FileName)),
                   QStringLiteral("Remove a Task Being Converted"), MessageBoxes::OkCancel)
            == MessageBoxes::IdOk;
    }
    return true;
}

void CDlg_Main::deleteRow(int row)
{
    // The order of the tests matters: confirmRemoval() reads the row's cells, so the range is
    // checked before it.
    if (row < 0 || row >= m_list->itemCount() || !confirmRemoval({row})) {
        return;
    }
    recordRemovedTask(row);
    m_list->deleteItem(row);
    m_list->markChanged();
    m_list->update();
    // The switch to the placeholder is left to checkListEmpty(), which does nothing while rows
    // remain.
    sendWindowMessage(this, UM_LIST_EMPTY_CHECK);
}

// Expects the rows in rising order, since it walks them backwards. Removing rows 1 and 3 of five
// deletes 3, then 1, and leaves three rows, of which row 2 is selected.
void CDlg_Main::removeRows(const QList<int>& rows)
{
    if (!confirmRemoval(rows)) {
        return;
    }
    // From the last, so that the rows still to go keep their indexes.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        recordRemovedTask(*row);
        m_list->deleteItem(*row);
    }
    m_list->markChanged();
    if (m_list->itemCount() > 0) {
        const int last = m_list->itemCount() - 1;
        selectRow(last);
        m_list->ensureVisible(last);
    }
    sendWindowMessage(this, UM_LIST_EMPTY_CHECK);
}

void CDlg_Main::removeAllRows()
{
    // All row numbers are gathered first, because confirmRemoval() needs them for its question and
    // the loop below for its records.
    QList<int> rows;
    for (int row = 0; row < m_list->itemCount(); ++row) {
        rows << row;
    }
    if (!confirmRemoval(rows)) {
        return;
    }
    // Must come before deleteAllItems(), which takes away the status and the id that are read
    // here.
    for (const int row : rows) {
        recordRemovedTask(row);
    }
    m_list->deleteAllItems();
    m_list->markChanged();
    resetOptionPanel();
    sendWindowMessage(this, UM_LIST_EMPTY_CHECK);
}

// The counterpart of finishBatch(): brings the placeholder back, disables the task controls and
// clears what the option panel showed of the last task.
void CDlg_Main::checkListEmpty()
{
    if (m_list->itemCount() != 0) {
        return;
    }
    m_placeholder->show();
    m_list->hide();
    // Set before layoutWindow(), which chooses between list and placeholder by this flag.
    m_listEmpty = true;
    layoutWindow();
    enableTaskControls(false);
    m_option->setNothingSelected(true);
    m_option->setFileName(QString());
    m_option->setInfoLine(QString());
    // The pending request is cancelled before the picture is dropped; a picture that still arrives
    // is refused by onThumbnailRendered(), as its path is no longer listed.
    m_thumbnails->cancel();
    m_option->dropThumbnail();
    m_option->update();
}

void CDlg_Main::resetOptionPanel()
{
    m_option->reset();
}

// Mode 1 shows the file in its folder, and other values open the file itself.
void CDlg_Main::openPath(const QString& path, int mode)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    if (mode == 1) {
        Shell::current().reveal(trimmed);
    } else {
        Shell::current().open(trimmed);
    }
}

void CDlg_Main::enableTaskControls(bool enabled)
{
    m_statusBar->enableTaskButtons(enabled);
    m_option->setTaskControlsEnabled(enabled);
}

TaskStore& CDlg_Main::taskStore()
{
    return taskListStore();
}

// Creates the store on the first call and returns the same object afterwards, so pointers to it
// stay valid.
TaskListStore& CDlg_Main::taskListStore()
{
    if (!m_store) {
        m_store = std::make_unique<TaskListStore>(*this);
    }
    return *m_store;
}

// ---------------------------------------------------------------- layout and painting

void CDlg_Main::setOptionPanelVisible(bool visible)
{
    if (visible == m_optionPanelVisible) {
        return;
    }
    m_optionPanelVisible = visible;
    // The task area keeps its width: the window grows or shrinks by the panel. A maximised
    // window keeps its size and the list takes the room.
    const int change = visible ? m_option->width() : -m_option->width();
    // Qt keeps a window from going below its minimum, so the minimum is lowered before shrinking.
    // For a panel of 200 and a window at its minimum of 1000, the resize to 800 would otherwise
    // have no effect.
    if (!visible) {
        applyMinimumSize();
    }
    if (!isMaximized() && !isFullScreen()) {
        resize(width() + change, height());
    }
    // Raised after growing. Done first, it would itself widen a window of 800 to the minimum of
    // 1000, and the resize would then add another 200.
    if (visible) {
        applyMinimumSize();
    }
    layoutWindow();
    positionShadows();
}

void CDlg_Main::applyMinimumSize()
{
    const QSize least = m_optionPanelVisible ? m_sizeWithPanel : m_sizeWithoutPanel;
    // The height may go 12 pixels below the template: a template of 1000 by 600 gives a minimum of
    // 1000 by 588.
    setMinimumSize(least.width(), least.height() - 12);
}

void CDlg_Main::toggleMaximised()
{
    // The caption's button is not touched here; changeEvent() updates it, also when the desktop
    // changes the state.
    if (isMaximized()) {
        showNormal();
    } else {
        showMaximized();
    }
}

Qt::Edges CDlg_Main::resizeEdgesAt(const QPoint& globalPosition) const
{
    constexpr int grip = 5;
    // The position is in screen coordinates, and so is this frame. With left = 100 and right = 899
    // the left grip covers 100 to 104 and the right one 895 to 899. Near a corner two edges are
    // returned together.
    const QRect frame = frameGeometry();
    if (isMaximized() || isFullScreen() || isMinimized() || !frame.contains(globalPosition)) {
        return {};
    }
    Qt::Edges edges;
    if (globalPosition.x() < frame.left() + grip) {
        edges |= Qt::LeftEdge;
    }
    if (globalPosition.x() > frame.right() - grip) {
        edges |= Qt::RightEdge;
    }
    if (globalPosition.y() < frame.top() + grip) {
        edges |= Qt::TopEdge;
    }
    if (globalPosition.y() > frame.bottom() - grip) {
        edges |= Qt::BottomEdge;
    }
    return edges;
}

bool CDlg_Main::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Objects that are not widgets pass through the application's filter too, and for them this is
    // null.
    auto* widget = qobject_cast<QWidget*>(watched);
    if ((type == QEvent::MouseMove || type == QEvent::MouseButtonPress) && widget
        && widget->window() == this) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const Qt::Edges edges = resizeEdgesAt(mouse->globalPosition().toPoint());
        // The cursor follows the edges only while no button is down, so it does not change in the
        // middle of a drag.
        if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
            showResizeCursor(edges);
        } else if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && edges
            && windowHandle() && windowHandle()->startSystemResize(edges)) {
            // The press is swallowed once the window system has taken over the resize, so a button
            // under the grip is not clicked as well. If the resize does not start, the press goes
            // on as usual.
            return true;
        }
    } else if (type == QEvent::Leave && watched == this) {
        showResizeCursor({});
    }
    return Dialog::eventFilter(watched, event);
}

void CDlg_Main::showResizeCursor(Qt::Edges edges)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Corners are compared as exact pairs and come first; the tests for a single edge below would
    // match them too.
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge)) {
        shape = Qt::SizeFDiagCursor;
    } else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge)) {
        shape = Qt::SizeBDiagCursor;
    } else if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
        shape = Qt::SizeHorCursor;
    } else if (edges & (Qt::TopEdge | Qt::BottomEdge)) {
        shape = Qt::SizeVerCursor;
    }
    // Qt keeps override cursors on a stack. m_resizeCursor records whether this window has put one
    // there, so a new shape replaces it and leaving the edge removes it once. A second
    // setOverrideCursor() would need a second restore.
    const bool wanted = shape != Qt::ArrowCursor;
    if (wanted && m_resizeCursor) {
        QGuiApplication::changeOverrideCursor(shape);
    } else if (wanted) {
        QGuiApplication::setOverrideCursor(shape);
    } else if (m_resizeCursor) {
        QGuiApplication::restoreOverrideCursor();
    }
    m_resizeCursor = wanted;
}

void CDlg_Main::positionShadows()
{
    if (!m_shadows) {
        return;
    }
    // Shadows belong to a visible window of normal size and need a compositor to blend them; in
    // any other state they are hidden.
    if (isVisible() && !isMinimized() && !isMaximized() && m_compositor
        && m_compositor->isActive()) {
        m_shadows->position(frameGeometry(), m_optionPanelVisible);
    } else {
        m_shadows->hide();
    }
}

void CDlg_Main::moveEvent(QMoveEvent* event)
{
    Dialog::moveEvent(event);
    positionShadows();
}

void CDlg_Main::showEvent(QShowEvent* event)
{
    Dialog::showEvent(event);
    if (m_startMaximised) {
        // Cleared first, so the window is maximised once and a later hide and show keeps the state
        // the user has chosen.
        m_startMaximised = false;
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    positionShadows();
}

void CDlg_Main::hideEvent(QHideEvent* event)
{
    Dialog::hideEvent(event);
    if (m_shadows) {
        m_shadows->hide();
    }
}

void CDlg_Main::changeEvent(QEvent* event)
{
    Dialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        // State changes can arrive before onInitDialog() has made the caption.
        if (m_caption) {
            m_caption->showMaximised(isMaximized());
        }
        positionShadows();
    }
}

void CDlg_Main::layoutWindow()
{
    // Nothing can be placed before the panels exist.
    if (!m_statusBar) {
        return;
    }
    const int w = width();
    const int h = height();
    const int captionHeight = m_caption->height();
    // The task area takes what lies between the bars: with a height of 600, a caption of 34 and a
    // status bar of 40 it runs from 34 to 560 and is 526 high.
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
    // Leaves one pixel free on either side, where paintEvent() draws the border. A window 1000
    // wide without the panel gives the list columns 1 to 998; with a panel of 200 it gets 1 to
    // 798, and the panel starts at 800.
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
    // Repaints the right half of the status bar. The subtraction covers odd widths: 801 gives a
    // start of 400 and a width of 401.
    m_statusBar->update(QRect(w / 2, 0, w - w / 2, m_statusBar->height()));
}

void CDlg_Main::resizeEvent(QResizeEvent* event)
{
    Dialog::resizeEvent(event);
    // Sizes set before the panels exist need no layout, as onInitDialog() calls layoutWindow()
    // itself.
    if (m_statusBar) {
        layoutWindow();
        raise();
        positionShadows();
    }
}

void CDlg_Main::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(borderColour);
    // The last column is width() - 1. The lines show where no child covers them, which is why
    // layoutWindow() keeps the task area off both edges.
    painter.drawLine(0, 0, 0, height() - 1);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

} // namespace sw
