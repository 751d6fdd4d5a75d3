#include "xlsx/LxNumberText.h"

#include <charconv>
#include <cmath>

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

} // namespace sw
