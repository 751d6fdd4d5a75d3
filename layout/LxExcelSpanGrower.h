#pragma once

// LxExcelSpanGrower: the last corrections of the grid after numbering: items that sit
// between two columns move to the next column (shiftColumns), and items that reach into
// following rows or columns get row and column spans over free cells (growSpans).
//
// Both work on the page's numbered items and change only column numbers and spans.

#include <vector>

namespace sw {

class LxArray;
class Lx_TextInfo;

class LxExcelSpanGrower {
public:
    using Group = std::vector<Lx_TextInfo*>;

    // The items (borrowed from items) grouped by equal column, after sorting a copy in
    // column order; groups come in the order of their first items.
    static std::vector<Group> groupsByColumn(const LxArray* items);
    // The same by equal row, after sorting a copy in reading order.
    static std::vector<Group> groupsByRow(const LxArray* items);

    // Moves to the next column every item that starts at its column's largest left edge,
    // right of where some member of its column ends, with its middle right of the next
    // column's left edge, when the cell it moves into is free or holds only words of its
    // line less than a word space away (WordGap::isWordApart); repeats until nothing moves.
    // The last column never moves.
    static void shiftColumns(const LxArray* items);

    // Grows rowSpan over the following row tops above the item's bottom and columnSpan over
    // the following column lefts left of its right edge, while the cell grown into is free.
    // Tops and lefts are compared in single precision. Items are visited in list order.
    static void growSpans(const LxArray* items);
};

} // namespace sw
