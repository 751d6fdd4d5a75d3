/*
 * Deflates a part on a second thread while its bytes are still being produced. add puts copies of
 * the chunks in a bounded queue, run takes them out in order and feeds a StreamDeflater, and
 * finish waits for the thread and returns the result. One mutex and one condition variable serve
 * both sides.
 */
#include "xlsx/PartDeflater.h"

#include "xlsx/StreamDeflater.h"

#include <cstdio>

namespace sw {

namespace {

// Chunks waiting before the writer waits: the writer hands over 64 KiB at a time.
constexpr std::size_t kQueuedChunks = 8;

} // namespace

// The thread starts running at once, so the members run uses have to be initialized before it.
PartDeflater::PartDeflater(std::string path)
    : sidePath(std::move(path))
    , thread(&PartDeflater::run, this)
{
}

PartDeflater::~PartDeflater()
{
    stopThread();
    // Once finish has handed the stream over, the side file is the receiver's to delete.
    if (!handedOver) {
        std::remove(sidePath.c_str());
    }
}

void PartDeflater::add(std::string_view bytes)
{
    if (bytes.empty()) {
        return;
    }
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [this] { return chunks.size() < kQueuedChunks || done; });
    if (done) {
        return; // the thread gave up: the container deflates the part itself
    }
    chunks.emplace_back(bytes);
    guard.unlock();
    changed.notify_all();
}

std::optional<DeflatedPart> PartDeflater::finish()
{
    stopThread();
    if (failed) {
        return std::nullopt;
    }
    handedOver = true;
    return DeflatedPart {sidePath, crc, size, text};
}

void PartDeflater::stopThread()
{
    // Lets the destructor call this again after finish.
    if (!thread.joinable()) {
        return;
    }
    {
        const std::lock_guard<std::mutex> guard(lock);
        // Set under the lock, so the thread cannot miss it between testing its condition and going
        // to sleep.
        ending = true;
    }
    changed.notify_all();
    thread.join();
}

void PartDeflater::run()
{
    StreamDeflater deflater(sidePath);
    while (true) {
        std::string chunk;
        {
            std::unique_lock<std::mutex> guard(lock);
            changed.wait(guard, [this] { return !chunks.empty() || ending; });
            if (chunks.empty()) {
                break; // ending, and everything is deflated
            }
            chunk = std::move(chunks.front());
            chunks.pop_front();
        }
        changed.notify_all();
        // Deflating happens outside the lock, so add can queue more meanwhile.
        deflater.add(chunk); // after a failure, only drains the queue
    }
    const std::optional<DeflatedPart> part = deflater.finish();
    {
        const std::lock_guard<std::mutex> guard(lock);
        failed = !part;
        if (part) {
            crc = part->crc;
            size = part->size;
            text = part->text;
        }
        done = true;
    }
    changed.notify_all();
}

} // namespace sw
