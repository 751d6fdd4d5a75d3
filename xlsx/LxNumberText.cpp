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
    // Written by hand: every rich-text run of a workbook has one.
    const char* digits = letters == HexCase::upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text = "FF";
    for (const int channel : {colour.red, colour.green, colour.blue}) {
        const int value = std::clamp(channel, 0, 255);
        text += digits[value >> 4];
        text += digits[value & 15];
    }
    return text;
}

} // namespace sw
