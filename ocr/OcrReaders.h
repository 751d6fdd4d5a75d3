#pragma once

// OcrReaders: how many pages may be read by OCR at once. Each reader (a thread with an
// engine of its own) holds its language models and the working data of the page it reads,
// measured at 107 MB a reader (letter pages at 300 dpi, eng with the orientation model), so
// the readers are bounded by the cores, by a share of the memory the system has available,
// and by kMost: past eight, more readers hardly shorten a scan (40 pages on 15 cores: 8
// readers 12.9 s and 1.0 GB at the peak, 15 readers 10.7 s and 1.7 GB). Needs no OCR
// library: the count is known before any engine starts.

#include <cstdint>

namespace sw {

class OcrReaders {
public:
    static constexpr int kMost = 8;
    static constexpr std::uint64_t kBytesEach = std::uint64_t {110} << 20;
    // The readers of a run may take this share of the memory available when it starts.
    static constexpr std::uint64_t kMemoryShare = 4; // a quarter

    // Readers for `cores` cores and availableBytes of memory (0: not known, no bound from
    // it); at least one.
    static int forBudget(int cores, std::uint64_t availableBytes);
    // The memory the system has available (MemAvailable of /proc/meminfo), 0 when unknown.
    static std::uint64_t availableMemory();
    // The machine's cores, at least one.
    static int coreCount();
};

} // namespace sw
