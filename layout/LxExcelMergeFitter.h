#pragma once

// LxExcelMergeFitter: fits the merged ranges of one sheet so that none hides a cell. A
// spreadsheet shows only the first cell of a merged range: a cell with text inside another
// cell's range is invisible, and readers refuse ranges that overlap. Each wanted range is cut
// down to the largest rectangle from its own first cell that covers no other cell and no
// range fitted before it (of two with the same area, the wider), or to its first cell alone.
//
// Built from the positions of all cells of the sheet; ranges are fitted in the order they
// are asked for, so an earlier range keeps its cells. Nothing here fails.

#include <cstdint>
#include <map>
#include <vector>

namespace sw {

struct LxCellRange {
    std::int32_t firstRow = 0;
    std::int32_t firstColumn = 0;
    std::int32_t lastRow = 0;
    std::int32_t lastColumn = 0;

    bool overlaps(const LxCellRange& other) const
    {
        return firstRow <= other.lastRow && other.firstRow <= lastRow
            && firstColumn <= other.lastColumn && other.firstColumn <= lastColumn;
    }
    bool isSingleCell() const { return lastRow <= firstRow && lastColumn <= firstColumn; }
    bool operator==(const LxCellRange&) const = default;
};

class LxExcelMergeFitter {
public:
    struct Position {
        std::int32_t row;
        std::int32_t column;
    };

    explicit LxExcelMergeFitter(const std::vector<Position>& cells);

    // The largest part of wanted, from its first cell, that hides no other cell and meets no
    // range kept before; kept when it is more than one cell. wanted's first cell is one of
    // the sheet's cells or a free one, never one inside a kept range.
    LxCellRange fit(const LxCellRange& wanted);

    // The ranges kept, in the order they were fitted.
    const std::vector<LxCellRange>& ranges() const { return ranges_; }

private:
    // The leftmost column at or after fromColumn (up to lastColumn) that holds a cell in
    // this row, or lastColumn + 1 when none does.
    std::int32_t firstCellFrom(
        std::int32_t row, std::int32_t fromColumn, std::int32_t lastColumn) const;

    std::map<std::int32_t, std::vector<std::int32_t>> columnsByRow_; // ascending columns
    std::vector<LxCellRange> ranges_;
};

} // namespace sw
