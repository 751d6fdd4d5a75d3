/*
 * Runs a bar of task buttons and owns the worker thread a conversion runs on. A click on Convert
 * goes through onConvert(), which has chooseTasks() pick the tasks, marks the run as busy and
 * starts the thread; the same click during a run asks it to stop. Window thread and worker meet in
 * the main window's RunControl, where idle is 1 when no run is going. The ids picked at the start
 * are kept for reportRun(), and the id of the task in hand at exit is kept for tellKeptPages().
 * Closing during a run is put off until idle is 1 again, while finishRun() waits for that on the
 * spot. The password prompt for a file is also run from here.
 */
#include "app/CDlg_StatusBar.h"

#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "app/BarPainting.h"
#include "app/CDlg_Caption.h"
#include "app/CDlg_Main.h"
#include "app/CDlg_Option.h"
#include "app/CDlg_decrypt.h"
#include "app/SkinButton.h"
#include "app/SkinPath.h"
#include "app/TaskCells.h"
#include "app/TaskListStore.h"
#include "convert/ConversionRun.h"
#include "convert/TaskStore.h"
#include "platform/ImageButton.h"
#include "platform/MessageBoxes.h"
#include "platform/WindowMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QThread>
#include <QTimer>

namespace sw {

CDlg_StatusBar::CDlg_StatusBar(CDlg_Main* mainWindow)
    : ChildDialog(mainWindow)
    , m_main(mainWindow)
    , m_addFiles(makeSkinButton(this, QStringLiteral("Res/Status/AddFiles/"), false))
    , m_remove(makeSkinButton(this, QStringLiteral("Res/Status/Remove/"), true))
    , m_cleanAll(makeSkinButton(this, QStringLiteral("Res/Status/CleanAll/"), true))
    , m_convert(makeSkinButton(this, QStringLiteral("Res/Status/Convert/"), true))
    , m_optionPanel(makeSkinButton(this, QStringLiteral("Res/Status/OptionPanel/"), true))
    , m_link(makeSkinButton(this, QStringLiteral("Res/Status/SuperLink/"), false))
{
    setDragsWindow(true);
    resize(width(), templateHeight);
    // Each button is placed from the one before it, so the order of the moves matters. right() is
    // the last pixel inside a rectangle, so + 9 leaves 8 pixels free: a button 80 wide at 12 ends
    // at 91 and the next starts at 100. The option and Convert buttons follow the right edge and
    // are placed in resizeEvent().
    const int top = (templateHeight - m_addFiles->height()) / 2;
    m_addFiles->move(12, top);
    m_remove->move(m_addFiles->geometry().right() + 9, top);
    m_cleanAll->move(m_remove->geometry().right() + 9, top);
    m_link->setMode(ImageButton::Mode::Link);
    m_link->setAddress(QStringLiteral(SHEETWRIGHT_PRODUCT_PAGE));
    m_link->move(m_cleanAll->geometry().right() + 30, (templateHeight - m_link->height()) / 2);
    connect(m_addFiles, &ImageButton::clicked, m_main, &CDlg_Main::runAddFiles);
    connect(m_remove, &ImageButton::clicked, this, &CDlg_StatusBar::onRemove);
    connect(m_cleanAll, &ImageButton::clicked, this, &CDlg_StatusBar::onCleanAll);
    connect(m_optionPanel, &ImageButton::clicked, this, &CDlg_StatusBar::onOptionPanel);
    connect(m_convert, &ImageButton::clicked, this, &CDlg_StatusBar::onConvert);
}

void CDlg_StatusBar::resizeEvent(QResizeEvent*)
{
    const int top = (height() - m_optionPanel->height()) / 2;
    m_optionPanel->move(width() - 10 - m_optionPanel->width(), top);
    // Needs the option button's new place, so that one moves first. The link then shows only with
    // at least 12 free pixels before Convert: with its right edge at 400 it is hidden when Convert
    // is at 412 and shown at 413.
    m_convert->move(m_optionPanel->x() - 10 - m_convert->width(), top);
    // The narrow window has no room for the link beside Convert.
    m_link->setVisible(m_link->geometry().right() + 12 < m_convert->x());
}

void CDlg_StatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    BarPainting::paint(painter, rect());
}

void CDlg_StatusBar::enableTaskButtons(bool enabled)
{
    // Add Files and the link are left out, so tasks can still be added while these four are
    // disabled.
    for (ImageButton* button : {m_remove, m_cleanAll, m_convert, m_optionPanel}) {
        button->setEnabled(enabled);
    }
}

void CDlg_StatusBar::showCancelPictures(bool cancel)
{
    const QString base = QStringLiteral("Res/Status/Convert/");
    if (cancel) {
        const QString picture = SkinPath::of(base + "cancel.png");
        m_convert->setImages(picture, picture, picture, SkinPath::of(base + "disable.png"));
    } else {
        setSkinImages(*m_convert, base);
    }
    m_showingCancel = cancel;
    m_convert->update();
}

// Starts a run or, while one is going, asks it to stop. After a stop request the button has its
// Convert pictures back at once although the run may still be ending; until idle is 1, another
// click only repeats the request.
void CDlg_StatusBar::onConvert()
{
    RunControl& control = m_main->runControl();
    if (control.idle.load() != 1) {
        showCancelPictures(false);
        control.stopRequested = 1;
        return;
    }
    // The last run's thread has ended its work already: idle is the last thing it sets.
    if (m_worker.joinable()) {
        // A std::thread that is still joinable must not be assigned to: that would end the program
        // through std::terminate when the new thread is stored below.
        m_worker.join();
    }
    // Comes before any change, so a refusal leaves the pictures, the flags and the output folder
    // as they were.
    if (!chooseTasks()) {
        return;
    }
    showCancelPictures(true);
    // May still be 1 from a stop in the last run, so it is cleared before the new thread can read
    // it.
    control.stopRequested = 0;
    const QString folder = m_main->optionPanel()->outputFolder().trimmed();
    // Outputs go into the folder as the user named it; a folder that is not there yet
    // is made first, as Reveal does.
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
    }
    // The text is UTF-8, whatever the system's own encoding. An empty box hands over an empty
    // string and no folder is made for it.
    control.setRunOutputFolder(folder.toStdString());
    // Taken now, not when the thread starts: a second click meanwhile must not start a second
    // run over the same list.
    control.idle = 0;
    // The thread works on the run object through a pointer, so that object has to outlive it;
    // finishRun() joins the thread.
    m_worker = std::thread(m_main->conversionWorker(), &m_main->conversionRun());
}

void CDlg_StatusBar::convertAgain(int row)
{
    CSkinListCtrl& list = m_main->taskList();
    // During a run onConvert() would take the call as a request to stop, hence the check of idle.
    if (m_main->runControl().idle.load() != 1 || row < 0 || row >= list.itemCount()) {
        return;
    }
    // Ready puts the row among the unconverted tasks, so chooseTasks() takes it without asking.
    // The other tasks not yet Done are converted along with it.
    TaskCells::setStatus(list, row, TaskStatus::Ready);
    list.setItemText(row, TaskColumn::Reason, QString());
    list.setItemText(row, TaskColumn::Indicator, QString::fromLatin1(kIndicatorNone));
    list.update();
    onConvert();
}

// Picks the tasks of the next run and returns false when there are none or the user declines.
// Whatever is not Done goes first, failed tasks included: with one row Ready, one Failed and one
// Done and selected, the first two are covered and the selected one is left alone.
bool CDlg_StatusBar::chooseTasks()
{
    CSkinListCtrl& list = m_main->taskList();
    QStringList waiting, selectedDone, converted;
    for (int row = 0; row < list.itemCount(); ++row) {
        const QString id = list.itemText(row, TaskColumn::taskid);
        if (TaskCells::status(list, row) != TaskStatus::Done) {
            waiting << id;
        } else if (list.isItemSelected(row)) {
            selectedDone << id;
        } else {
            converted << id;
        }
    }
    if (waiting.isEmpty()) {
        // Everything is converted: the selected tasks again, or, with none, all on request.
        waiting = selectedDone;
    }
    // Reached with no Done task selected, so converted holds every row. An empty list returns
    // without a question.
    if (waiting.isEmpty()) {
        if (converted.isEmpty()
            || messageBox(m_main,
                   QStringLiteral("Every task is converted already.\nConvert them all again?"),
                   QStringLiteral("Convert Again"), MessageBoxes::OkCancel)
                != MessageBoxes::IdOk) {
            return false;
        }
        waiting = converted;
    }
    m_main->taskListStore().coverOnly(waiting);
    m_covered = waiting;
    return true;
}

// Tells which tasks of the run failed or were skipped. Tasks are matched by id because rows can
// move or go meanwhile, and only rows still present count: of 5 covered tasks with one removed and
// two failed it says "2 of 4".
void CDlg_StatusBar::reportRun()
{
    const CSkinListCtrl& list = m_main->taskList();
    QStringList notConverted;
    int covered = 0;
    for (int row = 0; row < list.itemCount(); ++row) {
        if (!m_covered.contains(list.itemText(row, TaskColumn::taskid))) {
            continue;
        }
        ++covered;
        const TaskStatus status = TaskCells::status(list, row);
        if (status == TaskStatus::Failed || status == TaskStatus::Skipped) {
            notConverted << list.itemText(row, TaskColumn::FileName) + '\n'
                    + QString::fromStdString(taskStatusText(
                        status, {}, list.itemText(row, TaskColumn::Reason).toStdString()));
        }
    }
    // Emptied before the message box opens, so a further call finds no covered task and stays
    // silent.
    m_covered.clear();
    if (notConverted.isEmpty()) {
        return;
    }
    const QString heading = covered == 1 ? QStringLiteral("The task was not converted:")
        : notConverted.size() == 1 ? QStringLiteral("1 of %1 tasks was not converted:").arg(covered)
                                   : QStringLiteral("%1 of %2 tasks were not converted:")
                                         .arg(notConverted.size())
                                         .arg(covered);
    messageBox(m_main,
        heading + QStringLiteral("\n\n") + notConverted.join(QStringLiteral("\n\n"))
            + QStringLiteral("\n\nA task converts again once what stopped it is mended (its page "
                             "range under Page Range, the output folder, the file)."),
        QStringLiteral("Tasks Not Converted"));
}

void CDlg_StatusBar::finishRun()
{
    RunControl& control = m_main->runControl();
    // Blocks until the run has ended. An exit mode already chosen in exitQuery() is kept;
    // otherwise the task in hand is abandoned.
    if (control.idle.load() != 1) {
        // Nothing cut short under a whole file's name: the task in hand leaves nothing.
        if (control.exitRequested.load() != 1) {
            control.exitMode = RunControl::AbandonTask;
        }
        control.exitRequested = 1;
        // The worker waits for the window thread at every cell it touches.
        while (control.idle.load() != 1) {
            // A bare join() here would leave both threads waiting for each other. User input is
            // handled in this loop too, so other slots can run before it ends.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
    }
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

QString CDlg_StatusBar::exitQuestion(const QString& subject)
{
    return subject
        + QStringLiteral(" is still being converted. Before Sheetwright quits:\n\n"
                         "\u2022 Discard: no file is written.\n"
                         "\u2022 Keep Pages Done: the pages converted so far are kept in a file "
                         "whose name says which (\u2026_pages-1-12).\n"
                         "\u2022 Finish It: the whole file is converted first.\n\n"
                         "Cancel goes on converting.");
}

// True means the window may close now. False means not yet: either the user cancelled, or the
// watcher will close the main window once the run has ended.
bool CDlg_StatusBar::exitQuery()
{
    RunControl& control = m_main->runControl();
    if (control.idle.load() == 1) {
        return true;
    }
    if (control.exitRequested.load() == 1) {
        return false; // already on the way out, once the run has ended
    }
    const CSkinListCtrl& list = m_main->taskList();
    m_exitTaskId.clear();
    QString name;
    for (int row = 0; row < list.itemCount() && m_exitTaskId.isEmpty(); ++row) {
        if (TaskCells::status(list, row) == TaskStatus::Converting) {
            m_exitTaskId = list.itemText(row, TaskColumn::taskid);
            name = list.itemText(row, TaskColumn::FileName);
        }
    }
    const QString subject
        = name.isEmpty() ? QStringLiteral("A file") : QStringLiteral("\u201C%1\u201D").arg(name);
    // In the order of the button labels below, since the answer is used as the index: 1, Keep
    // Pages Done, gives KeepPagesDone.
    static const RunControl::ExitMode modes[]
        = {RunControl::AbandonTask, RunControl::KeepPagesDone, RunControl::FinishTask};
    const int answer = chooseBox(m_main, exitQuestion(subject), QStringLiteral("Quit Sheetwright"),
        {QStringLiteral("Discard"), QStringLiteral("Keep Pages Done"),
            QStringLiteral("Finish It")});
    // Any other answer leaves exitRequested alone, so the run goes on and the next attempt to
    // close asks again.
    if (answer < 0 || answer > 2) {
        return false;
    }
    // Set before exitRequested, so that a worker that sees the request finds the mode in place.
    // Should the run have ended while the box was open, the watcher notices at its first tick.
    control.exitMode = modes[answer];
    control.exitRequested = 1;
    if (!m_exitWatcher) {
        m_exitWatcher = new QTimer(this);
        m_exitWatcher->setInterval(20);
        connect(m_exitWatcher, &QTimer::timeout, this, [this] {
            ++m_exitChecks;
            if (m_main->runControl().idle.load() == 1) {
                // Stopped first, because the message box below handles events and a further tick
                // would open a second one.
                m_exitWatcher->stop();
                if (m_main->runControl().exitMode == RunControl::KeepPagesDone) {
                    tellKeptPages();
                }
                m_main->close();
            }
        });
    }
    m_exitWatcher->start();
    return false;
}

// Says what became of the task in hand after Keep Pages Done. Failed is tested first, so a failure
// is reported even if an output path is set. A task that ended as Done with a path needs no
// message, and neither does one whose row has gone.
void CDlg_StatusBar::tellKeptPages()
{
    const CSkinListCtrl& list = m_main->taskList();
    for (int row = 0; row < list.itemCount(); ++row) {
        if (list.itemText(row, TaskColumn::taskid) != m_exitTaskId) {
            continue;
        }
        const QString kept = list.itemText(row, TaskColumn::File_dst);
        const QString name = list.itemText(row, TaskColumn::FileName);
        if (TaskCells::status(list, row) == TaskStatus::Failed) {
            messageBox(m_main,
                QStringLiteral(
                    "The pages of \u201C%1\u201D converted so far could not be kept: %2.")
                    .arg(name, list.itemText(row, TaskColumn::Reason)),
                QStringLiteral("Pages Not Kept"));
        } else if (kept.isEmpty()) {
            messageBox(m_main,
                QStringLiteral("No page of \u201C%1\u201D was converted yet: no file was written.")
                    .arg(name),
                QStringLiteral("Pages Not Kept"));
        } else if (TaskCells::status(list, row) != TaskStatus::Done) {
            messageBox(m_main,
                QStringLiteral("The pages of \u201C%1\u201D converted so far are in\n%2")
                    .arg(name, kept),
                QStringLiteral("Pages Kept"));
        }
    }
}

bool CDlg_StatusBar::runPasswordPrompt(
    const QString& path, const QString& fileName, const QString& sizeText)
{
    // Old answers go first, so a cancelled prompt leaves both members empty.
    forgetPromptPassword();
    m_promptPageCount.clear();
    CDlg_decrypt prompt(m_main, m_main->captionBar(), m_main->pdfProber());
    prompt.setFile(path, fileName, sizeText);
    if (prompt.doModal() != QDialog::Accepted) {
        return false;
    }
    m_promptPassword = prompt.password();
    m_promptPageCount = prompt.pageCountText();
    prompt.forgetPassword();
    return true;
}

PasswordAnswer CDlg_StatusBar::askPassword(
    const QString& path, const QString& fileName, const QString& sizeText)
{
    PasswordAnswer answer;
    answer.confirmed = runPasswordPrompt(path, fileName, sizeText);
    // Taken before the member is emptied below; the answer keeps its text, as QString copies on
    // write.
    answer.password = m_promptPassword;
    answer.pageCountText = m_promptPageCount;
    forgetPromptPassword();
    return answer;
}

void CDlg_StatusBar::forgetPromptPassword()
{
    m_promptPassword.fill(QChar(0));
    m_promptPassword.clear();
}

void CDlg_StatusBar::onRemove()
{
    m_main->removeRows(m_main->taskList().selectedRows());
}

void CDlg_StatusBar::onCleanAll()
{
    m_main->removeAllRows();
}

void CDlg_StatusBar::onOptionPanel()
{
    m_main->setOptionPanelVisible(!m_main->isOptionPanelVisible());
}

} // namespace sw
