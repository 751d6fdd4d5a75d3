#pragma once

// SplitPages: one document's pages converted by several page workers at once (PageWorker
// processes of this program, started anew: the PDF library keeps global state, and the
// analysis' objects share one pool per process), for one output made here, whose parts come
// out as a conversion in one process makes them.
//
// The next page of the list goes to the first worker that is ready. What crosses pages is
// kept in page order here:
//  - the number evidence: each page's clues come after the pages' before it, so the evidence
//    a worker hands on after a page's clues goes to the worker of the next page, which waits
//    for it before its own (a chain of a few microseconds a page; the analysis before the
//    clues, most of a page's work, runs meanwhile);
//  - a workbook's style sheet and shared strings: each worker analyses against a copy of the
//    workbook's style sheet as it last heard of it; the pages' records are filed here in page
//    order where they fit (StyleSheetAppends::placeAfter), which says how the page's cell
//    formats move, and its shared strings start where the pages before it ended (its
//    Verdict); the worker then writes the page's worksheet. A page whose records do not fit
//    is analysed again, against the workbook as its turn finds it. The records filed go to
//    every worker's copy.
// awaitPage hands the pages over in list order; the workers wait (a workbook page for its
// verdict, a ready worker for a page) within a window of pages ahead, so memory stays that of
// a few pages per worker.
//
// A stop request (asked while waiting) stops every worker within its page; a worker that
// fails or ends fails the output (the reason it gave, or how it ended). The destructor stops
// the workers that are left and waits for them to end. Used on one thread.

#include "convert/PageRelay.h"
#include "foundation/IoResult.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace sw {

class LxExcelManager;

class SplitPages {
public:
    // A page list gets at most `most` workers, one per kPagesPerWorker pages; short lists,
    // and lists that name a page twice, get one, which means no split.
    static constexpr int kPagesPerWorker = 4;
    static constexpr int kFewestPages = 8;
    static int workersFor(const std::vector<int>& pages, int most);

    // Starts workers of program for setup's document and output (pages is the task's page
    // list; the workbook's state is workbook's; sheetAnalysis: the pages go as far as cells,
    // so the evidence is chained). Fails, with the reason, when a worker cannot be started.
    static IoResult<std::unique_ptr<SplitPages>> start(const std::string& program, int workers,
        const RelaySetup& setup, const std::vector<int>& pages, LxExcelManager& workbook,
        bool sheetAnalysis, std::function<bool()> stopRequested);

    ~SplitPages();
    SplitPages(const SplitPages&) = delete;
    SplitPages& operator=(const SplitPages&) = delete;

    // Waits until page, the next page of the list, is made. Nothing when a stop was asked
    // for meanwhile (the workers are stopped).
    IoResult<std::optional<RelayedPage>> awaitPage(int page);

private:
    struct Slot;
    struct Worker;

    SplitPages(const RelaySetup& setup, const std::vector<int>& pages, LxExcelManager& workbook,
        bool sheetAnalysis, std::function<bool()> stopRequested);

    std::string spawn(const std::string& program);
    void assignPages();
    void handle(Worker& worker, const RelayMessage& message);
    void placeReports();
    void sendRecords(Worker& worker);
    void fail(const std::string& reason);
    // A worker whose channel ended: waits for it (killing it past the ending time) and fails
    // the run with how it ended.
    void workerLost(Worker& worker);
    void readWorkers(int waitMilliseconds);
    void stopWorkers();
    int workerOf(std::size_t index) const;

    bool workbookOutput;
    bool sheetAnalysis;
    std::vector<int> pages;
    LxExcelManager& workbook;
    std::function<bool()> stopRequested;
    std::vector<Slot> slots;
    std::vector<std::optional<EvidenceState>> evidence; // after each page of the list
    std::vector<Worker> workers;
    std::size_t nextToAssign = 0;
    std::size_t nextToPlace = 0;
    std::size_t nextToHand = 0;
    std::int32_t stringOffset = 0;
    int pagesAgain = 0;
    std::optional<std::string> failure;
};

} // namespace sw
