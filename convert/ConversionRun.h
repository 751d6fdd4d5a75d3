#pragma once

// The conversion worker: one run walks the task list from the first row to the last and
// converts each task with a ConversionJob, writing progress and results into the list's
// cells. The window (or the command line) starts a run and talks to it only through the
// TaskStore (cells, repaint, open a path, Convert button, animation repaint) and the
// RunControl flags.
//
// Starting a run (the window, when RunControl::idle is 1):
//     control.stopRequested = 0;
//     control.setRunOutputFolder(folder);            // options panel's output folder
//     std::thread(runConversion, &run).detach();     // or keep and join it
// Pressing Convert during a run: control.stopRequested = 1 (the button pictures go back at
// once). Confirming exit during a run: control.exitMode = what becomes of the task in hand,
// control.exitRequested = 1, then wait for idle == 1.
// Deleting a row whose Status is Converting: control.addRemovedTask(its taskid) first.
// A stop, and an exit that does not let the task finish, are seen within the page being
// converted (its display and analysis poll them); a stop also after the last page; a removal
// between pages; an exit that lets the task finish, at the task's end.
//
// Cells the worker reads: PageCount, PageRange, Format (OutputFormat's task cell texts:
// "xlsx", "txt"; the command line also gives "csv-utf8" and "json"), File, pwd, taskid. Cells
// it writes: Status (a TaskStatus), Reason, Indicator ("<n>%", "99%", "100%", "0%"), File_dst.
// A task ends as:
//   Done, "100%", File_dst = the output file              converted
//   Failed, Reason, Indicator unchanged, File_dst = ""    the PDF did not open, or the
//                                                         output could not be written
//   Cancelled, "0%"                                       stopped (the run ends; no output)
//   Skipped, Reason                                       invalid page range or unknown
//                                                         format
//   Cancelled, "0%", File_dst = "" or the pages kept      exit (RunControl::ExitMode): no
//                                                         output, or the pages done in
//                                                         NAME_<time>_pages-1-12.xlsx
//   unchanged                                             removed
// A task that fails or is skipped does not stop the run: the next one converts.
// After a converted workbook the worker calls TaskStore::openPath(File_dst, 0) when the
// preferences ask for it (the window's message 1125).

#include "convert/PageWorker.h"
#include "convert/RunControl.h"
#include "convert/SettingsRecord.h"
#include "convert/TaskStatus.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

namespace sw {

class TaskStore;

// Indicator texts of the task list (the Status values are convert/TaskStatus.h's).
inline constexpr char kIndicatorNone[] = "0%";
inline constexpr char kIndicatorLastPage[] = "99%";
inline constexpr char kIndicatorDone[] = "100%";

// What one run works with. The window keeps one for its lifetime; every member but the
// observers must be set before runConversion starts.
struct ConversionRun {
    TaskStore* tasks = nullptr;
    RunControl* control = nullptr;
    // The loaded preferences, asked for when a task uses them (a change made during a run
    // applies to the tasks that follow). Called on the worker thread, so it must be
    // thread-safe. Empty: all 0.
    std::function<SettingsRecord()> preferences;
    // UTF-8 CSV tasks start each record with its page number.
    bool csvPageColumn = false;
    // Pages read by OCR at once in a task (0: one per core).
    int ocrThreads = 0;
    // A long document's pages are converted by this many worker processes at most (see
    // ConversionJob::setPageWorkers); 1: in the run's own process.
    PageWorkerSettings pageWorkers;

    // Optional, called on the worker thread: after each converted page of a task (pages
    // done, pages in its page list; once with 0 before the first page), and when a task
    // fails, with a one-line reason ("wrong password", "cannot write to /out: Permission
    // denied", ...).
    std::function<void(int row, int pagesDone, int pageTotal)> pageDone;
    std::function<void(int row, const std::string& reason)> taskFailed;
    // After a page whose text did not fit a sheet whole, with the job's one-line warning
    // ("page 3: ...", see ConversionJob::pageWarning).
    std::function<void(int row, const std::string& warning)> pageWarning;
    // After a task that left scans unread (OCR off; each was named in a page warning), with
    // their number; its Status is "No text!".
    std::function<void(int row, int scans)> scansUnread;

    // Set by runConversion when the run is over so that its animation ticker ends; the
    // ticker waits between frames on tickerWake, which the end of the run notifies (under
    // tickerLock), so a short run does not wait out a whole frame before it reports idle.
    std::atomic<int> tickerStop {0};
    std::mutex tickerLock;
    std::condition_variable tickerWake;
};

// The worker's thread procedure. Returns 2 when run (or its tasks or control) is null, 1 when
// the run ended on a stop or exit request, 0 otherwise. Sets control->idle to 0 at once and
// back to 1 as the very last thing, after its animation ticker has ended.
int runConversion(ConversionRun* run);

// The animation ticker's thread procedure (runConversion starts it with the first
// converting task): every 50 ms, for each row whose Status is Converting, advances
// control->animationFrame and asks TaskStore::repaintStatusPicture for that row. Returns 2
// when run is null, otherwise 0 once the run is idle, an exit was requested or the run
// ended.
int animateProgress(ConversionRun* run);

// The Indicator text while page `page` of a pageCount-page document converts:
// (int)((double)page / pageCount * 100.0) followed by '%', or "99%" for the last page.
std::string progressText(int page, int pageCount);

} // namespace sw
