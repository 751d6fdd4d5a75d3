#pragma once

// PartDeflater: deflates a part on a thread of its own while the part is being written, as
// the zip container would deflate it when the workbook is packed (raw deflate, the library's
// default level, a 32 KiB window, memory level 8, the default strategy), keeping the
// compressed bytes in a side file with the part's CRC-32 and size. The container copies
// them instead of deflating the part again (deflate gives the same bytes however its input
// is cut up), so compressing the largest part overlaps the conversion instead of following
// it.
//
// The writer hands over the part's bytes in file order (add); the thread takes them through a
// queue of a few chunks, so memory stays small: a writer that gets ahead waits. finish()
// ends the stream and gives the copy; anything that went wrong (the side file could not be
// written, the compression library failed) gives none, and the container deflates the part
// itself. The side file is removed when the object goes unless finish() gave it away
// (DeflatedPart).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace sw {

// A part deflated ahead of packing: its raw deflate stream in the file at path.
struct DeflatedPart {
    std::string path;
    std::uint32_t crc = 0;
    std::uint64_t size = 0; // of the part itself
    bool text = false; // deflate took the bytes for text (the entry's "text file" attribute)
    // The stream is the entry whatever the file of its name holds: the part was written
    // elsewhere (by the processes that wrote its pages) and the file only stands in its place.
    bool standsForFile = false;
};

class PartDeflater {
public:
    explicit PartDeflater(std::string sidePath);
    ~PartDeflater();
    PartDeflater(const PartDeflater&) = delete;
    PartDeflater& operator=(const PartDeflater&) = delete;

    // The next bytes of the part.
    void add(std::string_view bytes);
    // Waits until every byte is deflated and ends the stream; the copy, or nothing when it
    // cannot be used.
    std::optional<DeflatedPart> finish();

private:
    void run();
    void stopThread();

    const std::string sidePath;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::string> chunks;
    bool ending = false; // no more chunks come
    bool done = false; // the thread has ended the stream (or given up)
    bool failed = false;
    bool handedOver = false;
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
    bool text = false;
    std::thread thread; // last: starts once everything above is set up
};

} // namespace sw
