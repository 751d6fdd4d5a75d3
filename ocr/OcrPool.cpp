/*
 * Queues page images for worker threads that are started on demand and kept until destruction.
 * read() queues a job and hands out its future; work() takes jobs from the front, reads them with
 * the lock released and fulfils their promises. The lock guards the queue, idle and ending, while
 * cancelled is atomic so that a running read can see it without the lock.
 */
#include "ocr/OcrPool.h"

#include "ocr/OcrReaders.h"

#include <algorithm>

namespace sw {

OcrPool::OcrPool(std::string languageChoice, int threadCount)
    : languages(std::move(languageChoice))
    , most(threadCount > 0
              ? threadCount
              : OcrReaders::forBudget(OcrReaders::coreCount(), OcrReaders::availableMemory()))
{
}

OcrPool::~OcrPool()
{
    cancel();
    {
        const std::lock_guard<std::mutex> held(lock);
        // Set under the lock, so a worker between testing its condition and falling asleep cannot
        // miss the wake-up.
        ending = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

void OcrPool::cancel()
{
    std::deque<Job> dropped;
    {
        const std::lock_guard<std::mutex> held(lock);
        // Set in the same locked step that empties the queue: read() checks it under the lock, so
        // no job can slip in afterwards and be left behind. It is never reset, so the pool takes
        // no more pages.
        cancelled = true;
        dropped.swap(waiting);
    }
    for (Job& job : dropped) {
        Result result;
        result.outcome = OcrEngine::Outcome::Cancelled;
        job.result.set_value(std::move(result));
    }
}

std::future<OcrPool::Result> OcrPool::read(GreyImage image)
{
    Job job {std::move(image), {}};
    std::future<Result> future = job.result.get_future();
    {
        const std::lock_guard<std::mutex> held(lock);
        if (cancelled) {
            Result result;
            result.outcome = OcrEngine::Outcome::Cancelled;
            job.result.set_value(std::move(result));
            return future;
        }
        waiting.push_back(std::move(job));
        // A thread more while none is free and the most are not yet running.
        if (idle == 0 && static_cast<int>(threads.size()) < most) {
            threads.emplace_back(&OcrPool::work, this);
        }
    }
    wake.notify_one();
    return future;
}

void OcrPool::work()
{
    std::unique_ptr<OcrEngine> engine;
    std::string failure;
    bool unavailable = false;
    bool started = false;
    std::unique_lock<std::mutex> held(lock);
    while (true) {
        ++idle;
        // The condition is tested before sleeping, so a job queued before this thread got here is
        // found without a notification.
        wake.wait(held, [this] { return ending || !waiting.empty(); });
        --idle;
        if (waiting.empty()) {
            return; // ending
        }
        Job job = std::move(waiting.front());
        waiting.pop_front();
        held.unlock();

        Result result;
        // Tried once per thread, outside the lock so that other workers go on; a failure is kept
        // and answers each later page this thread takes.
        if (!started) {
            OcrEngine::Start start = OcrEngine::start(languages);
            engine = std::move(start.engine);
            failure = std::move(start.failure);
            unavailable = start.unavailable;
            started = true;
        }
        if (engine) {
            result.outcome = engine->read(job.image, cancelled, result.page);
        } else {
            result.outcome
                = unavailable ? OcrEngine::Outcome::Unavailable : OcrEngine::Outcome::Failed;
            result.failure = failure;
        }
        job.image = GreyImage(); // its pixels go before the next page's come
        job.result.set_value(std::move(result));
        held.lock();
    }
}

} // namespace sw
