#include "convert/ConversionJob.h"
#include "convert/ConversionRun.h"
#include "convert/FailureReason.h"
#include "convert/OutputFormat.h"
#include "convert/PageRange.h"
#include "convert/TaskStore.h"
#include "foundation/LxLog.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sw {

namespace {

// How a task ended, as far as the run is concerned.
enum class TaskEnd {
    Done, // converted, or failed: the run goes on with the next task
    Removed, // its row was deleted: the next row has moved into its index
    Stopped, // Convert pressed again: the run ends
    Exited, // the program is closing: the run ends
};

// The Status cell, with the Reason cell that goes with it (empty unless failed or skipped).
void writeStatus(TaskStore& store, int row, TaskStatus status, const std::string& reason = {})
{
    store.setCell(row, TaskColumn::Reason, reason);
    store.setCell(row, TaskColumn::Status, std::string(taskStatusCell(status)));
}

// Why a task whose page range (as typed) selects no pages of its document is skipped.
std::string pageRangeSkipReason(const std::string& typed, int pageCount)
{
    std::string why = selectPages(typed, pageCount).reason;
    if (why.empty()) { // the range as typed fits: it was not what the task holds
        why = "it does not fit this " + std::to_string(pageCount) + "-page document";
    }
    return "page range " + typed + ": " + why;
}

// Decimal text as int, read like atoi (the cells hold what the window wrote).
int decimal(const std::string& text)
{
    // Text without leading digits gives 0 and trailing text is ignored: "" becomes 0, "12 pages"
    // becomes 12.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// The animation ticker of one run: started with the first converting task, ended (and
// joined) before the run reports idle, so that nothing of the run touches the task store
// afterwards.
class Ticker {
public:
    explicit Ticker(ConversionRun& animated)
        : run(animated)
    {
    }
    ~Ticker() { stop(); }

    void ensureRunning()
    {
        // A thread that was started and not yet joined is joinable, so calling this for every task
        // still starts one ticker per run.
        if (!thread.joinable()) {
            thread = std::thread(animateProgress, &run);
        }
    }
    void stop()
    {
        {
            // The flag changes under the lock the ticker waits with; otherwise it could change
            // between the ticker's check and its sleep, and the wake-up would be missed for a
            // whole frame.
            const std::lock_guard<std::mutex> lock(run.tickerLock);
            run.tickerStop = 1;
        }
        run.tickerWake.notify_all();
        // Not joinable when no task of the run got as far as converting, or when stop has already
        // run.
        if (thread.joinable()) {
            thread.join();
        }
    }

private:
    ConversionRun& run;
    std::thread thread;
};

class TaskRunner {
public:
    TaskRunner(
        ConversionRun& owner, int taskRow, int id, int documentPages, std::vector<int> pageList)
        : run(owner)
        , store(*owner.tasks)
        , control(*owner.control)
        , row(taskRow)
        , taskId(id)
        , pageCount(documentPages)
        , pages(std::move(pageList))
    {
    }

    TaskEnd convert(OutputFormat format);

private:
    // The request seen before a page, if any.
    TaskEnd pendingRequest() const;
    void showProgress(int page);
    void reportPage(int done);
    // The task failed: Status Failed; clearPath also empties File_dst (an output was
    // expected and none was made).
    void fail(const std::string& reason, bool clearPath);
    void setStatus(TaskStatus status) { writeStatus(store, row, status); }
    // The program is closing before the task's end: the pages done go to an output named for
    // them, or nothing is written, as the user chose. The row says which.
    void keepOrAbandonAtExit(ConversionJob& job, int pagesDone);
    SettingsRecord preferences() const
    {
        return run.preferences ? run.preferences() : SettingsRecord {};
    }

    ConversionRun& run;
    TaskStore& store;
    RunControl& control;
    const int row;
    const int taskId;
    const int pageCount;
    const std::vector<int> pages;
};

TaskEnd TaskRunner::pendingRequest() const
{
    // An exit that lets the task finish is seen once it has.
    if (control.exitRequested == 1 && control.exitMode != RunControl::FinishTask) {
        return TaskEnd::Exited;
    }
    if (control.stopRequested == 1) {
        return TaskEnd::Stopped;
    }
    if (control.hasRemovedTasks() && control.takeRemovedTask(taskId)) {
        return TaskEnd::Removed;
    }
    return TaskEnd::Done;
}

void TaskRunner::showProgress(int page)
{
    store.setCell(row, TaskColumn::Indicator, progressText(page, pageCount));
    store.repaint();
}

void TaskRunner::reportPage(int done)
{
    if (run.pageDone) {
        run.pageDone(row, done, static_cast<int>(pages.size()));
    }
}

void TaskRunner::fail(const std::string& reason, bool clearPath)
{
    writeStatus(store, row, TaskStatus::Failed, reason);
    if (clearPath) {
        store.setCell(row, TaskColumn::File_dst, std::string());
    }
    store.repaint();
    logMessage(kLogError, "Task %d failed: %s\n", taskId, reason.c_str());
    if (run.taskFailed) {
        run.taskFailed(row, reason);
    }
}

void TaskRunner::keepOrAbandonAtExit(ConversionJob& job, int pagesDone)
{
    store.setCell(row, TaskColumn::Indicator, kIndicatorNone);
    setStatus(TaskStatus::Cancelled);
    const std::string total = std::to_string(pages.size());
    if (control.exitMode != RunControl::KeepPagesDone || pagesDone == 0) {
        job.abandon();
        logMessage(kLogInfo,
            "Task %d stopped by the program's end after %d of %s pages: no output\n", taskId,
            pagesDone, total.c_str());
        return;
    }
    const std::vector<int> done(pages.begin(), pages.begin() + pagesDone);
    const std::string mark = (done.size() == 1 ? "_page-" : "_pages-") + pageRangeText(done);
    const IoResult<std::string> kept = job.finishPartial(mark);
    if (!kept) {
        fail(reasonOf(kept.error()), true);
        return;
    }
    store.setCell(row, TaskColumn::File_dst, kept.value());
    store.repaint();
    logMessage(kLogInfo, "Task %d stopped by the program's end: %d of %s pages kept in %s\n",
        taskId, pagesDone, total.c_str(), kept.value().c_str());
}

TaskEnd TaskRunner::convert(OutputFormat format)
{
    const std::string file = store.cell(row, TaskColumn::File);
    const std::string password = store.cell(row, TaskColumn::pwd);

    ConversionJob job;
    const SettingsRecord settings = preferences();
    job.setOcr({settings.OcrPages, settings.OcrLanguages, run.ocrThreads});
    job.setPageWorkers(run.pageWorkers);
    // A page being displayed, analysed or read by OCR is stopped within the page, unless an
    // exit lets the task finish.
    job.setStopCheck([this] {
        return control.stopRequested == 1
            || (control.exitRequested == 1 && control.exitMode != RunControl::FinishTask);
    });
    if (const IoStatus opened = job.open(file, password); !opened) {
        fail(reasonOf(opened.error()), false);
        return TaskEnd::Done;
    }
    const OutputRequest output {format, pages, control.runOutputFolder(),
        preferences().ThousandSeparator, run.csvPageColumn};
    if (const IoStatus begun = job.begin(output); !begun) {
        fail(reasonOf(begun.error()), true);
        return TaskEnd::Done;
    }
    if (pages.size() > 1) {
        job.captureAhead(pages); // one page has nothing to overlap with: no thread for it
    }
    reportPage(0);

    int sheet = 1;
    // How a request seen between pages ends the task; Done: there is none.
    const auto endOnRequest = [&] {
        const TaskEnd request = pendingRequest();
        switch (request) {
        case TaskEnd::Exited:
            keepOrAbandonAtExit(job, sheet - 1);
            break;
        case TaskEnd::Stopped:
            job.abandon();
            store.setCell(row, TaskColumn::Indicator, kIndicatorNone);
            setStatus(TaskStatus::Cancelled);
            store.repaint();
            break;
        case TaskEnd::Removed:
            job.abandon();
            break;
        default:
            break;
        }
        return request;
    };
    for (const int page : pages) {
        if (const TaskEnd request = endOnRequest(); request != TaskEnd::Done) {
            return request;
        }
        showProgress(page);
        if (const IoStatus converted = job.convertPage(page, sheet); !converted) {
            // The output would miss this page: the task fails and makes none.
            job.abandon();
            fail(reasonOf(converted.error()), true);
            return TaskEnd::Done;
        }
        if (job.pageCancelled()) {
            // Its reading was stopped by the request, which ends the task now.
            if (const TaskEnd request = endOnRequest(); request != TaskEnd::Done) {
                return request;
            }
        }
        if (!job.pageWarning().empty() && run.pageWarning) {
            run.pageWarning(row, job.pageWarning());
        }
        logMessage(
            kLogInfo, kLogPageConverted, taskId, page, sheet, static_cast<int>(pages.size()));
        reportPage(sheet);
        ++sheet;
    }
    // A stop (or a removal) during the last page is honoured too: the task leaves no output.
    // An exit then finds every page done, so the output is whole.
    if (control.stopRequested == 1 || control.hasRemovedTasks()) {
        if (const TaskEnd request = endOnRequest(); request != TaskEnd::Done) {
            return request;
        }
    }

    const IoResult<std::string> path = job.finish();
    if (!path) {
        fail(reasonOf(path.error()), true);
        return TaskEnd::Done;
    }
    store.setCell(row, TaskColumn::Indicator, kIndicatorDone);
    // Scans left empty are part of the result to see.
    const std::vector<int>& unread = job.unreadScans();
    if (unread.empty()) {
        setStatus(TaskStatus::Done);
    } else {
        const std::string named = (unread.size() == 1 ? "page " : "pages ") + pageRangeText(unread);
        writeStatus(store, row, TaskStatus::Done,
            job.unreadBecause().empty()
                ? named + (unread.size() == 1 ? " has" : " have")
                    + " no text, only images (OCR is off in Preferences)"
                : named + " could not be read by OCR (" + job.unreadBecause() + ")");
        if (run.scansUnread) {
            run.scansUnread(row, static_cast<int>(unread.size()));
        }
    }
    store.setCell(row, TaskColumn::File_dst, path.value());
    store.repaint();
    if (format == OutputFormat::Workbook && preferences().isopenfileafterconvert != 0) {
        store.openPath(store.cell(row, TaskColumn::File_dst), 0);
    }
    return TaskEnd::Done;
}

} // namespace

// The last page is tested first, so it gives "99%" rather than "100%", which is left for the
// finished output. Otherwise the fraction is cut off: page 3 of 8 is 37.5 and shows "37%".
std::string progressText(int page, int pageCount)
{
    if (page == pageCount) {
        return kIndicatorLastPage;
    }
    if (pageCount <= 0) {
        return kIndicatorNone;
    }
    const int percent = static_cast<int>(static_cast<double>(page) / pageCount * 100.0);
    return std::to_string(percent) + "%";
}

int runConversion(ConversionRun* run)
{
    if (run == nullptr || run->tasks == nullptr || run->control == nullptr) {
        return 2;
    }
    TaskStore& store = *run->tasks;
    RunControl& control = *run->control;
    control.idle = 0;
    run->tickerStop = 0;
    routePdfDiagnosticsToLog();

    int result = 0;
    {
        Ticker ticker(*run);
        const int rows = store.rowCount();
        for (int row = 0; row < rows; ++row) {
            const int pageCount = decimal(store.cell(row, TaskColumn::PageCount));
            const std::string range = store.cell(row, TaskColumn::PageRange);
            const int taskId = decimal(store.cell(row, TaskColumn::taskid));
            std::vector<int> pages;
            if (parsePageRange(range, pageCount, pages) != PageRangeResult::valid) {
                writeStatus(store, row, TaskStatus::Skipped,
                    pageRangeSkipReason(store.cell(row, TaskColumn::pagerangelegal), pageCount));
                store.repaint();
                continue;
            }
            const std::string cell = store.cell(row, TaskColumn::Format);
            const std::optional<OutputFormat> format = formatOfTaskCell(cell);
            if (!format) {
                writeStatus(store, row, TaskStatus::Skipped, "no output format \"" + cell + '"');
                store.repaint();
                continue;
            }
            writeStatus(store, row, TaskStatus::Converting);
            ticker.ensureRunning();
            const TaskEnd end
                = TaskRunner(*run, row, taskId, pageCount, std::move(pages)).convert(*format);
            if (end == TaskEnd::Removed) {
                --row;
            } else if (end == TaskEnd::Stopped || end == TaskEnd::Exited
                || control.exitRequested == 1) {
                // An exit that let the task finish starts no other.
                result = 1;
                break;
            }
        }
        if (result == 0) {
            store.resetConvertButton();
        }
    } // the ticker ends here
    control.idle = 1;
    return result;
}

int animateProgress(ConversionRun* run)
{
    if (run == nullptr || run->tasks == nullptr || run->control == nullptr) {
        return 2;
    }
    RunControl& control = *run->control;
    const auto over
        = [&] { return control.idle == 1 || control.exitRequested == 1 || run->tickerStop == 1; };
    if (over()) {
        return 0;
    }
    int counter = 0;
    while (true) {
        {
            std::unique_lock<std::mutex> lock(run->tickerLock);
            if (run->tickerWake.wait_for(
                    lock, std::chrono::milliseconds(50), [run] { return run->tickerStop == 1; })) {
                return 0;
            }
        }
        const int rows = run->tasks->rowCount();
        for (int row = 0; row < rows; ++row) {
            if (taskStatusOf(run->tasks->cell(row, TaskColumn::Status)) == TaskStatus::Converting) {
                control.animationFrame = counter;
                counter = (counter + 1) % 7;
                run->tasks->repaintStatusPicture(row);
            }
        }
        if (over()) {
            return 0;
        }
    }
}

} // namespace sw
