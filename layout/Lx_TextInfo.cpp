/*
 * Copies, describes and compares text items and replaces their two strings, which the setters
 * clear before filling.
 */
#include "layout/Lx_TextInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace sw {

Lx_TextInfo::Lx_TextInfo() = default;

Lx_TextInfo::Lx_TextInfo(const Lx_TextInfo& other) = default;

Lx_TextInfo::~Lx_TextInfo() = default;

// The caller must release the new item once it no longer needs its own reference.
Lx_TextInfo* Lx_TextInfo::copy() const
{
    return new Lx_TextInfo(*this);
}

const char* Lx_TextInfo::className() const
{
    return "Lx_TextInfo";
}

const char* Lx_TextInfo::descriptionWithIndent(int level)
{
    // Four spaces a level; a negative level gives none. The text is appended outside the fixed
    // buffer, so its length is not limited by it.
    std::string out(level > 0 ? static_cast<std::size_t>(level) * 4 : 0, ' ');
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "[r%d c%d +%d/+%d] (%g, %g, %g x %g) ", row, column,
        rowSpan, columnSpan, x, y, width, height);
    out += numbers;
    out += '"';
    out.append(text.view());
    out += '"';
    return setDescription(std::move(out));
}

bool Lx_TextInfo::sameSize(const Lx_TextInfo& a, const Lx_TextInfo& b)
{
    if (a.hasFont() || b.hasFont()) {
        return a.displayFontSize == b.displayFontSize;
    }
    // Sizes 10 and 12 match, as 2 is within 0.2 * 12 = 2.4; 10 and 13 do not, as 3 exceeds 2.6.
    const double larger = std::max(a.displayFontSize, b.displayFontSize);
    return std::fabs(a.displayFontSize - b.displayFontSize) <= kWordBoxSizeShare * larger;
}

void Lx_TextInfo::setText(std::string_view bytes)
{
    text.clear();
    text.appendBytes(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

void Lx_TextInfo::setFontName(std::string_view bytes)
{
    fontName.clear();
    fontName.appendBytes(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

} // namespace sw
