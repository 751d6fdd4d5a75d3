/*
 * Works out a reader count from cores and free memory, which OcrPool uses when given no thread
 * count.
 */
#include "ocr/OcrReaders.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace sw {

int OcrReaders::forBudget(int cores, std::uint64_t availableBytes)
{
    int readers = std::min(std::max(1, cores), kMost);
    if (availableBytes > 0) {
        // With 2 GiB available, a quarter is 512 MiB, enough for 4 readers of 110 MiB; with 300
        // MiB this gives 0, raised to 1 below.
        const std::uint64_t affordable = availableBytes / kMemoryShare / kBytesEach;
        readers = std::min(readers, static_cast<int>(std::min<std::uint64_t>(affordable, kMost)));
    }
    return std::max(1, readers);
}

std::uint64_t OcrReaders::availableMemory()
{
    std::ifstream info("/proc/meminfo");
    std::string line;
    while (std::getline(info, line)) {
        if (line.rfind("MemAvailable:", 0) == 0) {
            std::istringstream fields(line.substr(13));
            std::uint64_t kilobytes = 0;
            fields >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

int OcrReaders::coreCount()
{
    // hardware_concurrency may return 0 when the count is unknown.
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

} // namespace sw
