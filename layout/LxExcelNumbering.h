#pragma once

// LxExcelNumbering: gives every text item its row number from the row band trees and its
// column number from the column band trees.
//
// The trees are first turned into nested lists: a band without children becomes the list of
// its items, a band with children the list of its children's lists. A list is a leaf when its
// first element is a text item. Numbering walks the lists with one running counter (the next
// free number): bands that follow one another continue where the tallest (widest) neighbour
// ended; bands side by side start from the same number. A row band that holds a table is
// numbered by its lines instead.

#include "foundation/LxArray.h"

#include <cstdint>
#include <vector>

namespace sw {

class LxExcelTempBand;
class Lx_TextInfo;

class LxExcelNumbering {
public:
    // Tops or baselines no more than this many points apart are one line.
    static constexpr double kLineStep = 1.0;
    // Baselines within this share of the larger font size are one line too (a raised mark).
    static constexpr double kSameLineShare = 0.5;

    // The nested list of one band, or of a list of bands (a forest). New lists, retain count
    // 1, owned by the caller; the leaves hold the items themselves.
    static LxArray* nestedList(const LxExcelTempBand* band);
    static LxArray* nestedForest(const LxArray* bands);

    // Row numbers over the nested row forest. The top-level row bands follow one another.
    // A band that holds a table (isTableBand) takes its rows from its lines (lineRows), so
    // that the cells of one table row line up across columns even where one column has a
    // heading line the others lack. Any other band is numbered through its tree, and there
    // a leaf's items get rows line by line from the top: in reading order, an item whose top
    // lies more than kLineStep below the top of the item before it starts the next row.
    static void numberRows(const LxArray* forest);
    // Whether items hold a number under a number: two number-like texts that overlap across
    // and whose baselines are farther apart than sameLine allows.
    static bool isTableBand(const std::vector<Lx_TextInfo*>& items);
    // Rows from start, one per line top down: the items sorted by baseline (items without a
    // finite baseline last), each starting a new line unless sameLine with the one before.
    // Returns the row after the last.
    static std::int32_t lineRows(std::vector<Lx_TextInfo*> items, std::int32_t start);
    // Whether two baselines belong to one line: no farther apart than kLineStep or than
    // kSameLineShare of the larger font size (a raised "st" or a smaller figure beside
    // a label stays on its line; a table's next row is a whole line height further).
    static bool sameLine(const Lx_TextInfo& upper, const Lx_TextInfo& lower);
    // Column numbers over the nested column forest (after the rows are numbered): a leaf's
    // items take columns by leafColumns.
    static void numberColumns(const LxArray* forest);
    // Columns from start for the items of one leaf: from left to right (columnOrder), an item
    // joins the column under way when it starts left of that column's right edge and no item
    // already in the column has its row; otherwise it starts the next column. Returns the
    // column after the last.
    static std::int32_t leafColumns(std::vector<Lx_TextInfo*> items, std::int32_t start);

private:
    static void rowsInSequence(const LxArray* list, std::int32_t start, std::int32_t& next);
    static void rowsInParallel(const LxArray* list, std::int32_t start, std::int32_t& next);
    static void columnsInSequence(const LxArray* list, std::int32_t start, std::int32_t& next);
    static void columnsInParallel(const LxArray* list, std::int32_t start, std::int32_t& next);
};

} // namespace sw
