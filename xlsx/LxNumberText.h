#pragma once

// LxNumberText: numbers as part texts, independent of the process's locale (the C library's
// "%f" would write a decimal comma under some locales, which no reader accepts).

#include "foundation/RgbColour.h"

#include <cstdint>
#include <string>

namespace sw {

class LxNumberText {
public:
    enum class HexCase { lower, upper };

    // value with exactly `decimals` digits after a point, as "%.<decimals>f" in the C
    // locale. A value that is not finite is written as 0.
    static std::string fixed(double value, int decimals);
    static std::string decimal(std::int64_t value);
    // An opaque colour: "FF" and two hex digits per component, each clamped to 0..255 so the
    // text stays eight digits long.
    static std::string argb(const RgbColour& colour, HexCase letters);
};

} // namespace sw
