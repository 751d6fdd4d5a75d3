#pragma once

// OcrPool: reads page images on threads of its own, each with an OcrEngine of its own
// (started when the thread first has work, then kept for every later page), so pages are
// read in parallel where cores allow while the caller goes on. A page handed in comes back
// through its future. cancel() stops the pages being read within the page and gives the
// waiting ones back at once, both as Cancelled; destruction cancels and joins the threads.
// Memory: the images waiting and being read, and nothing of a page once it is handed back.

#include "ocr/GreyImage.h"
#include "ocr/OcrEngine.h"
#include "ocr/OcrPage.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sw {

class OcrPool {
public:
    struct Result {
        OcrEngine::Outcome outcome = OcrEngine::Outcome::Failed;
        OcrPage page;
        // Why the engine could not start, when it could not (outcome Failed, or Unavailable
        // when its module could not be loaded).
        std::string failure;
    };

    // threads: at most this many pages at once (0: as many as OcrReaders allows here).
    OcrPool(std::string languages, int threads);
    ~OcrPool();
    OcrPool(const OcrPool&) = delete;
    OcrPool& operator=(const OcrPool&) = delete;

    std::future<Result> read(GreyImage image);
    void cancel();
    bool isCancelled() const { return cancelled.load(); }
    int threadCount() const { return most; }

private:
    struct Job {
        GreyImage image;
        std::promise<Result> result;
    };
    void work();

    const std::string languages;
    const int most;
    std::atomic<bool> cancelled {false};
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Job> waiting;
    int idle = 0;
    bool ending = false;
    std::vector<std::thread> threads;
};

} // namespace sw
