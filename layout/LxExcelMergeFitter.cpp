/*
 * Cuts wanted merges down to rectangles that cover no other cell and no earlier range. The
 * constructor sorts the columns of each row, which the binary search in firstCellFrom relies on.
 * fit walks down the rows with a shrinking right limit and adds its result to ranges_, so the
 * order of the calls decides which range gets a contested cell.
 */
#include "layout/LxExcelMergeFitter.h"

#include <algorithm>

namespace sw {

LxExcelMergeFitter::LxExcelMergeFitter(const std::vector<Position>& cells)
{
    for (const Position& cell : cells) {
        columnsByRow_[cell.row].push_back(cell.column);
    }
    for (auto& [row, columns] : columnsByRow_) {
        std::sort(columns.begin(), columns.end());
    }
}

std::int32_t LxExcelMergeFitter::firstCellFrom(
    std::int32_t row, std::int32_t fromColumn, std::int32_t lastColumn) const
{
    const auto found = columnsByRow_.find(row);
    if (found == columnsByRow_.end()) {
        return lastColumn + 1;
    }
    const std::vector<std::int32_t>& columns = found->second;
    const auto next = std::lower_bound(columns.begin(), columns.end(), fromColumn);
    return next != columns.end() ? std::min(*next, lastColumn + 1) : lastColumn + 1;
}

LxCellRange LxExcelMergeFitter::fit(const LxCellRange& wanted)
{
    LxCellRange best {wanted.firstRow, wanted.firstColumn, wanted.firstRow, wanted.firstColumn};
    if (wanted.isSingleCell()) {
        return best;
    }
    std::vector<const LxCellRange*> meeting;
    for (const LxCellRange& kept : ranges_) {
        if (kept.overlaps(wanted)) {
            meeting.push_back(&kept);
        }
    }

    // Going down row by row, the widest the range may be is where the first cell or kept
    // range of any row so far begins; the best rectangle ends at one of those rows.
    std::int64_t bestArea = 1;
    std::int32_t limit = wanted.lastColumn;
    // Counted in 64 bits so that a lastRow at the 32-bit maximum still ends the loop.
    for (std::int64_t next = wanted.firstRow; next <= wanted.lastRow; ++next) {
        const auto row = static_cast<std::int32_t>(next);
        // In the first row the search starts one column later, because the range's own first cell
        // must not block it.
        const std::int32_t from
            = row == wanted.firstRow ? wanted.firstColumn + 1 : wanted.firstColumn;
        std::int32_t blocked = firstCellFrom(row, from, limit);
        for (const LxCellRange* kept : meeting) {
            if (kept->firstRow <= row && row <= kept->lastRow) {
                blocked = std::min(blocked, std::max(kept->firstColumn, wanted.firstColumn));
            }
        }
        // The limit never widens again. With rows 1 to 3 and columns 1 to 4 wanted and a cell at
        // row 2, column 3, the areas are 4, 4 and 6, so rows 1 to 3 of columns 1 to 2 win.
        limit = std::min(limit, blocked - 1);
        if (limit < wanted.firstColumn) {
            break;
        }
        const std::int64_t area = (static_cast<std::int64_t>(row) - wanted.firstRow + 1)
            * (static_cast<std::int64_t>(limit) - wanted.firstColumn + 1);
        if (area > bestArea) { // on a tie the earlier, wider rectangle stays
            bestArea = area;
            best.lastRow = row;
            best.lastColumn = limit;
        }
    }
    if (!best.isSingleCell()) {
        ranges_.push_back(best);
    }
    return best;
}

} // namespace sw
