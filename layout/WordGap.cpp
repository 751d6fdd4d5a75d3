#include "layout/WordGap.h"

#include "layout/FootnoteMarks.h"
#include "layout/Lx_TextInfo.h"

#include <algorithm>

namespace sw {

namespace {

bool isBlankAt(char c)
{
    return c == ' ' || c == '\n' || c == '\t';
}

// The item's lowest point; an item measured without height (a font without ascent and
// descent) counts as one font size tall.
double lineBottom(const Lx_TextInfo& item)
{
    return item.y + (item.height > 0 ? item.height : item.displayFontSize);
}

} // namespace

bool WordGap::isVisibleGap(double gap, double fontSize)
{
    return gap > visibleEms * fontSize;
}

bool WordGap::isVisible(const Lx_TextInfo& left, const Lx_TextInfo& right)
{
    const bool sameLine
        = right.y == left.y || (right.y < lineBottom(left) && left.y < lineBottom(right));
    return !sameLine || isVisibleGap(right.x - left.right(), left.displayFontSize);
}

bool WordGap::isDashMark(std::string_view text)
{
    std::size_t dashes = 0;
    for (std::size_t k = 0; k < text.size();) {
        if (text[k] == ' ') {
            ++k;
        } else if (text[k] == '-') {
            ++k;
            ++dashes;
        } else if (text.substr(k, 3) == "\xE2\x80\x93" || text.substr(k, 3) == "\xE2\x80\x94") {
            k += 3; // en dash, em dash
            ++dashes;
        } else {
            return false;
        }
    }
    return dashes > 0;
}

bool WordGap::isWordApart(const Lx_TextInfo& a, const Lx_TextInfo& b)
{
    // A footnote mark is no word of its number, nor one mark for "none" of the next.
    if (FootnoteMarks::isMarkOf(a, b) || FootnoteMarks::isMarkOf(b, a)
        || (isDashMark(a.text.view()) && isDashMark(b.text.view()))) {
        return false;
    }
    const bool sameLine = a.y == b.y || (a.y < lineBottom(b) && b.y < lineBottom(a));
    const double gap = std::max(b.x - a.right(), a.x - b.right());
    const double wordSpace = wordSpaceEms * a.displayFontSize;
    return sameLine && gap < wordSpace && gap > -wordSpace;
}

bool WordGap::wantsSpace(std::string_view before, std::string_view after)
{
    return !before.empty() && !after.empty() && !isBlankAt(before.back())
        && !isBlankAt(after.front());
}

} // namespace sw
