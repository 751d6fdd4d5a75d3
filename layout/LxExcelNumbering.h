#pragma once

// LxExcelNumbering: gives every text item its row number from the row band trees and its
// column number from the column band trees.
//
// The trees are first turned into nested lists: a band without children becomes the list of
// its items, a band with children the list of its children's lists. A list is a leaf when its
// first element is a text item. Numbering walks the lists with one running counter (the next
// free number): bands that follow one another continue where the tallest (widest) neighbour
// ended; bands side by side start from the same number.

#include "foundation/LxArray.h"

#include <cstdint>

namespace sw {

class LxExcelTempBand;

class LxExcelNumbering {
public:
    static constexpr double kLineStep = 1.0;

    // The nested list of one band, or of a list of bands (a forest). New lists, retain count
    // 1, owned by the caller; the leaves hold the items themselves.
    static LxArray* nestedList(const LxExcelTempBand* band);
    static LxArray* nestedForest(const LxArray* bands);

    // Row numbers over the nested row forest. A leaf's items get rows line by line from the
    // top: in reading order, an item whose top lies more than kLineStep below the top of the
    // item before it starts the next row. A leaf on one line thus takes one row.
    static void numberRows(const LxArray* forest);
    // Column numbers over the nested column forest: every item of a leaf gets its own
    // column, in the leaf's order.
    static void numberColumns(const LxArray* forest);

private:
    static void rowsInSequence(const LxArray* list, std::int32_t start, std::int32_t& next);
    static void rowsInParallel(const LxArray* list, std::int32_t start, std::int32_t& next);
    static void columnsInSequence(const LxArray* list, std::int32_t start, std::int32_t& next);
    static void columnsInParallel(const LxArray* list, std::int32_t start, std::int32_t& next);
};

} // namespace sw
