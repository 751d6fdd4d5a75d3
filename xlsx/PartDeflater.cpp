#include "xlsx/PartDeflater.h"

#include "foundation/FileStream.h"

#include <zlib.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace sw {

namespace {

// Chunks waiting before the writer waits: the writer hands over 64 KiB at a time.
constexpr std::size_t kQueuedChunks = 8;
constexpr std::size_t kOutputSize = std::size_t {64} * 1024;

} // namespace

PartDeflater::PartDeflater(std::string path)
    : sidePath(std::move(path))
    , thread(&PartDeflater::run, this)
{
}

PartDeflater::~PartDeflater()
{
    stopThread();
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
    if (!thread.joinable()) {
        return;
    }
    {
        const std::lock_guard<std::mutex> guard(lock);
        ending = true;
    }
    changed.notify_all();
    thread.join();
}

void PartDeflater::run()
{
    std::error_code cause;
    FileStream side = FileStream::open(sidePath, "wb", cause);
    z_stream stream {};
    bool ok = side.isOpen()
        && deflateInit2(
               &stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY)
            == Z_OK;
    const bool initialised = ok;
    std::vector<unsigned char> output(kOutputSize);
    // A CRC-32 fits 32 bits, whatever the width of zlib's uLong.
    std::uint32_t sum = static_cast<std::uint32_t>(crc32(0L, Z_NULL, 0));
    std::uint64_t total = 0;
    // Deflates what is in stream's input (all of it, or the end with Z_FINISH) into the file.
    const auto pump = [&](int flush) {
        int result = Z_OK;
        do {
            stream.next_out = output.data();
            stream.avail_out = static_cast<uInt>(output.size());
            result = deflate(&stream, flush);
            if (result == Z_STREAM_ERROR) {
                return false;
            }
            const std::size_t produced = output.size() - stream.avail_out;
            if (produced > 0 && FileStream::write(side.get(), output.data(), produced)) {
                return false;
            }
        } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
        return true;
    };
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
        if (!ok) {
            continue; // drain the queue so the writer never waits for nothing
        }
        sum = static_cast<std::uint32_t>(crc32(
            sum, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size())));
        total += chunk.size();
        stream.next_in = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_in = static_cast<uInt>(chunk.size());
        ok = pump(Z_NO_FLUSH);
    }
    if (ok) {
        stream.next_in = nullptr;
        stream.avail_in = 0;
        ok = pump(Z_FINISH);
    }
    const bool looksLikeText = stream.data_type == Z_TEXT;
    if (initialised) {
        deflateEnd(&stream);
    }
    if (side.isOpen() && side.close()) {
        ok = false;
    }
    {
        const std::lock_guard<std::mutex> guard(lock);
        failed = !ok;
        crc = sum;
        size = total;
        text = looksLikeText;
        done = true;
    }
    changed.notify_all();
}

} // namespace sw
