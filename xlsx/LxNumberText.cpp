#include "xlsx/LxNumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace sw {

std::string LxNumberText::fixed(double value, int decimals)
{
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    char text[400]; // the longest double written in full, with room for decimals
    const auto result
        = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

std::string LxNumberText::decimal(std::int64_t value)
{
    return std::to_string(value);
}

std::string LxNumberText::argb(const RgbColour& colour, HexCase letters)
{
    char text[16];
    std::snprintf(text, sizeof text,
        letters == HexCase::upper ? "FF%02X%02X%02X" : "FF%02x%02x%02x",
        std::clamp(colour.red, 0, 255), std::clamp(colour.green, 0, 255),
        std::clamp(colour.blue, 0, 255));
    return text;
}

} // namespace sw
