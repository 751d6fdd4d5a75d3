#pragma once

// RgbColour: a colour as its red, green and blue components, 0..255 each, as the capture
// converts a PDF's fill colour and as the writer writes it.

#include <cstdint>

namespace sw {

struct RgbColour {
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;

    bool operator==(const RgbColour&) const = default;
};

} // namespace sw
