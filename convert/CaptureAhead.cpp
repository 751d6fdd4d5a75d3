/*
 * Runs a producer thread that displays pages in list order and queues them for one consumer. The
 * queue and the stop flags change under one mutex, and one condition variable signals both a new
 * page and a freed place. taken belongs to the consumer's side and is used without the lock.
 */
#include "convert/CaptureAhead.h"

#include "convert/PdfDocument.h"
#include "convert/TextOutputDev.h"

namespace sw {

CaptureAhead::CaptureAhead(
    PdfDocument& opened, std::vector<int> pageList, std::size_t ahead, PageSource* pageSource)
    : document(opened)
    , pages(std::move(pageList))
    , depth(ahead > 0 ? ahead : 1)
    , source(pageSource)
    , thread(&CaptureAhead::run, this)
{
}

CaptureAhead::~CaptureAhead()
{
    {
        // Although stop is atomic, it is set under the lock so that run() cannot miss it between
        // testing its condition and going to sleep.
        const std::lock_guard<std::mutex> guard(lock);
        stop = true;
    }
    changed.notify_all();
    if (thread.joinable()) {
        thread.join();
    }
}

void CaptureAhead::run()
{
    TextOutputDev device;
    const auto abandon = [](void* data) { return static_cast<CaptureAhead*>(data)->stop.load(); };
    for (const int number : pages) {
        {
            std::unique_lock<std::mutex> guard(lock);
            // At depth 2 with two pages ready, the thread sleeps until next() takes one.
            changed.wait(
                guard, [this] { return stop.load() || stopAfterPage || ready.size() < depth; });
            if (stop || stopAfterPage) {
                return;
            }
        }
        device.clearCaptures();
        document.displayPage(number, device, abandon, this);
        Page page;
        page.number = number;
        page.capture
            = {device.takeCaptures(), device.takeShapes(), device.pageWidth(), device.pageHeight()};
        if (source != nullptr && !stop) {
            source->prepare(document, page, abandon, this);
        }
        {
            const std::lock_guard<std::mutex> guard(lock);
            // A page cut short by stop may be incomplete, so it is dropped instead of queued.
            if (stop) {
                return;
            }
            ready.push_back(std::move(page));
        }
        changed.notify_all();
    }
}

std::deque<CaptureAhead::Page> CaptureAhead::stopAndTakeReady(bool abandonInHand)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (abandonInHand) {
            stop = true;
        } else {
            stopAfterPage = true;
        }
    }
    changed.notify_all();
    // Joining before the swap lets the page in hand reach ready first.
    thread.join();
    // Marks the list as used up, so next() returns false at once instead of waiting for a thread
    // that has ended.
    taken = pages.size();
    std::deque<Page> finished;
    const std::lock_guard<std::mutex> guard(lock);
    finished.swap(ready);
    return finished;
}

int CaptureAhead::nextPage() const
{
    return taken < pages.size() ? pages[taken] : 0;
}

bool CaptureAhead::next(CapturedPage& page)
{
    Page whole;
    if (!next(whole)) {
        return false;
    }
    page = std::move(whole.capture);
    return true;
}

bool CaptureAhead::next(Page& page)
{
    if (taken >= pages.size()) {
        return false;
    }
    {
        std::unique_lock<std::mutex> guard(lock);
        // This wait ends because run() queues one page for each list entry, even one without
        // records, and taken shows that one is still due.
        changed.wait(guard, [this] { return !ready.empty(); });
        page = std::move(ready.front());
        ready.pop_front();
    }
    ++taken;
    changed.notify_all();
    return true;
}

bool CaptureAhead::next(std::vector<CapturedString>& records)
{
    CapturedPage page;
    const bool got = next(page);
    // After the last page, page is still empty, so records is emptied too.
    records = std::move(page.strings);
    return got;
}

} // namespace sw
