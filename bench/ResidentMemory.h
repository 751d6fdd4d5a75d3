#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

namespace sw::bench {

// The process's resident memory now (VmRSS), in KiB; -1 when /proc does not say.
inline long residentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

} // namespace sw::bench
