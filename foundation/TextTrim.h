#pragma once

// The text without the spaces (U+0020 only) at its two ends: the analysis compares what
// strings show, and producers pad cells and words with plain spaces.

#include <string_view>

namespace sw {

inline std::string_view trimmedSpaces(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace sw
