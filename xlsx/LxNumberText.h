#pragma once

// LxNumberText: numbers as part texts, independent of the process's locale (the C library's
// "%f" would write a decimal comma under some locales, which no reader accepts).

#include <cstdint>
#include <string>

namespace sw {

class LxNumberText {
public:
    // value with exactly `decimals` digits after a point, as "%.<decimals>f" in the C
    // locale. A value that is not finite is written as 0.
    static std::string fixed(double value, int decimals);
    static std::string decimal(std::int64_t value);
};

} // namespace sw
