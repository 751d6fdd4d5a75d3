#pragma once

// LxExcelStackedLines: finds the lines of one cell that a page draws one under the other
// without their boxes touching (a column heading over two or three lines, a row label that
// wraps), which the band cutting would otherwise put into rows of their own, and joins them
// into one item.
//
// Two lines are one cell's when they look alike (size, colour, bold, italic), lie a line
// apart at most (kLeadingEms font sizes from baseline to baseline), line up (left, right or
// centre) and are each other's nearest text in their column, and the rows around them say
// they are not table rows: lines that both carry values (numbers standing in a column of
// numbers, or a short mark repeated in its column such as "NA") are rows; a line with values
// is continued by a line without values only when that line lies clearly closer to it than
// the row above; lines without values join when one of them stands alone on its line, or
// when they head the values right below them (a table's heading).
//
// Works on borrowed items; nothing here fails.

#include "foundation/LxArray.h"

#include <vector>

namespace sw {

class Lx_TextInfo;

class LxExcelStackedLines {
public:
    static constexpr double kLeadingEms = 1.35;
    static constexpr double kAlignEms = 0.5;
    static constexpr double kWrapShare = 0.85;

    // The items, in the given order, with every stack of lines replaced (at its first line's
    // place) by one new item: a copy of the first line whose text is the lines' texts joined
    // by line feeds and whose box covers all of them. A new list, retain count 1, owned by
    // the caller.
    static LxArray* joinStacks(const LxArray* items);

    // The stacks of items (indices into items, top line first), two lines or more each.
    static std::vector<std::vector<int>> findStacks(const std::vector<Lx_TextInfo*>& items);
};

} // namespace sw
