#pragma once

// CaptureAhead: captures the pages of a page list on a thread of its own, ahead of the
// thread that analyses and writes them, so that the PDF library's work on the next pages
// overlaps the analysis of the page in hand.
//
// While the object lives, its thread alone uses the document (and so the PDF library): it
// displays each page into a capture device of its own and hands the page's plain records
// through a queue of at most `depth` pages, so memory stays that of a few pages whatever the
// document's length. The consumer takes the pages in list order with next(). Nothing of the
// object foundation, the analysis or the writer is touched here. Destruction abandons the page
// being displayed (the consumer has stopped) and joins the thread, so nothing of the library runs
// afterwards. A page that cannot be displayed arrives without records, as a page without text
// would. Given a PageSource, the thread also prepares each page with it (a scan is rendered
// there and handed to the OCR readers), so pages arrive with their kind decided.

#include "convert/CapturedPage.h"
#include "convert/PageSource.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace sw {

class PdfDocument;

class CaptureAhead {
public:
    using Page = SourcedPage;

    CaptureAhead(PdfDocument& document, std::vector<int> pages, std::size_t depth = 2,
        PageSource* source = nullptr);
    ~CaptureAhead();
    CaptureAhead(const CaptureAhead&) = delete;
    CaptureAhead& operator=(const CaptureAhead&) = delete;

    // The number of the next page of the list, or 0 after the last one.
    int nextPage() const;
    // Waits for the next page's capture and moves it into page. False after the last page.
    bool next(CapturedPage& page);
    // The same for its strings alone.
    bool next(std::vector<CapturedString>& records);
    // The same, for the whole page.
    bool next(Page& page);

    // Stops the thread and hands over the pages it had finished but the consumer had not
    // taken, in list order; the page it is displaying is finished first and handed over too
    // (it was the next to come), unless abandonInHand. next() gives nothing more afterwards.
    std::deque<Page> stopAndTakeReady(bool abandonInHand = false);

private:
    void run();

    PdfDocument& document;
    const std::vector<int> pages;
    const std::size_t depth;
    PageSource* const source;
    std::size_t taken = 0; // pages handed to the consumer

    mutable std::mutex lock;
    std::condition_variable changed;
    std::deque<Page> ready;
    std::atomic<bool> stop {false}; // set under the lock; read without it while displaying
    bool stopAfterPage = false; // under the lock: the page being displayed is the last
    std::thread thread; // last: starts once everything above is set up
};

} // namespace sw
