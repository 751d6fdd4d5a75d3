#pragma once

// RunControl: the few values the window and a conversion run share (see ConversionRun.h).
//
// idle, stopRequested, exitRequested and animationFrame are single ints, each written by one
// side and polled by the other, so they need no lock. The output folder is set by the window
// before it starts the worker thread and only read during the run. The removed task ids are
// appended to by the window and searched and shortened by the worker; every access takes the
// one lock that guards them. Nothing here fails.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace sw {

class RunControl {
public:
    // 1 while no run is active; the worker sets 0 when it starts and 1 when the run is over
    // (after it last touched the task store).
    std::atomic<int> idle {1};
    // 1 after Convert was pressed again during a run; the window sets 0 when it starts one.
    std::atomic<int> stopRequested {0};
    // 1 after the user confirmed leaving the program during a run, which then ends as
    // exitMode says (set before the request).
    std::atomic<int> exitRequested {0};
    enum ExitMode : int {
        AbandonTask = 0, // the task in hand leaves no output (as a stop does)
        KeepPagesDone = 1, // its pages done so far go to an output named for them
        FinishTask = 2, // it converts to its end first; no task after it starts
    };
    std::atomic<int> exitMode {AbandonTask};
    // The status animation picture (0..6) the list draws for converting rows.
    std::atomic<int> animationFrame {0};

    // The folder the run writes into, copied from the options panel when the run starts.
    void setRunOutputFolder(const std::string& folder);
    std::string runOutputFolder() const;

    // Window side: a row whose Status is "Converting" is about to be deleted.
    void addRemovedTask(int taskId);
    // Worker side: whether any id is waiting, and taking one occurrence of taskId out
    // (true when it was there).
    bool hasRemovedTasks() const;
    bool takeRemovedTask(int taskId);
    std::vector<int> removedTaskIds() const;

private:
    mutable std::mutex lock_;
    std::string runOutputFolder_;
    std::vector<int> removedTaskIds_;
};

} // namespace sw
