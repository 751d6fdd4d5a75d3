/*
 * Turns a page's positioned text runs into worksheet cells, rows, columns and merged ranges.
 * buildGrid() clamps the positions, groups runs by position, measures them and fits their spans,
 * then copies each string item into a cell and derives rows and columns. The later passes share
 * its Grid, where string items and cells match index by index. typeCells() must run before
 * formatTextCells() and fitWrappedRows(), which skip cells not marked as shared strings.
 * placeGrid() hands the result to the page.
 */
#include "layout/LxExcelGridBuilder.h"

#include "foundation/LxArray.h"
#include "foundation/LxLog.h"
#include "foundation/LxString.h"
#include "layout/LxCellFormats.h"
#include "layout/LxCellReference.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelColumn.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelMergeFitter.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelRow.h"
#include "layout/LxExcelStringItem.h"
#include "layout/LxMergedCell.h"
#include "layout/LxValueTyping.h"
#include "layout/Lx_TextInfo.h"
#include "layout/WordGap.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace sw {

namespace {

Lx_TextInfo* runAt(const LxArray* list, std::int32_t index)
{
    return static_cast<Lx_TextInfo*>(list->objectAtIndex(index));
}

LxExcelStringItem* stringItemAt(const LxArray* list, std::int32_t index)
{
    return static_cast<LxExcelStringItem*>(list->objectAtIndex(index));
}

LxExcelColumn* columnAt(const LxArray* list, std::int32_t index)
{
    return static_cast<LxExcelColumn*>(list->objectAtIndex(index));
}

bool hasContent(const LxExcelStringItem& item)
{
    const LxArray* runs = item.runs();
    for (std::int32_t i = 0; i < runs->count(); ++i) {
        if (!LxExcelGridBuilder::isBlank(runAt(runs, i)->text.view())) {
            return true;
        }
    }
    return false;
}

// Runs that share a cell are read as one text: a run drawn apart from the one before it (a
// word space away, or on another line) starts with a space, so that "are" and "preserved"
// do not read "arepreserved", nor "Austria" and "47" "Austria47".
void separateFromPreviousRun(const LxExcelStringItem& cell, Lx_TextInfo& run)
{
    // The run must not be in the cell yet: the last run held is taken as the previous one, so the
    // cell needs at least one. The space goes into the run's own text, which the caller's item
    // list shares.
    const LxArray* runs = cell.runs();
    const Lx_TextInfo& previous = *runAt(runs, runs->count() - 1);
    if (WordGap::isVisible(previous, run)
        && WordGap::wantsSpace(previous.text.view(), run.text.view())) {
        std::string text = " ";
        text += run.text.view();
        run.setText(text);
    }
}

// The index in columns (ascending numbers) of the column with this number, or -1.
std::int32_t findColumn(const LxArray* columns, std::int32_t number)
{
    // Ends on the first column whose number is not below the wanted one. With columns 1, 3 and 7,
    // asking for 3 gives index 1; asking for 4 stops at index 2, where 7 does not match, so the
    // result is -1.
    std::int32_t low = 0;
    std::int32_t high = columns->count();
    while (low < high) {
        const std::int32_t middle = low + (high - low) / 2;
        if (columnAt(columns, middle)->number < number) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low < columns->count() && columnAt(columns, low)->number == number ? low : -1;
}

std::int32_t clampNumber(std::int32_t number, std::int32_t last)
{
    return std::clamp(number, std::int32_t {1}, last);
}

// Builds the rows of step 6: one per row number with cells, in ascending number.
LxArray* buildRows(const std::vector<LxExcelCell*>& cells, std::int32_t largestColumn)
{
    std::map<std::int32_t, std::vector<LxExcelCell*>> byRow;
    for (LxExcelCell* cell : cells) {
        byRow[cell->content()->row].push_back(cell);
    }
    const std::string spans = "1:" + std::to_string(largestColumn);
    auto* rows = new LxArray();
    for (auto& [number, members] : byRow) {
        // Readers want a row's cells from left to right.
        std::stable_sort(members.begin(), members.end(), [](LxExcelCell* a, LxExcelCell* b) {
            return a->content()->column < b->content()->column;
        });
        auto* row = new LxExcelRow();
        row->number = number;
        double top = LxExcelGridBuilder::kNoSmallestEdge;
        double bottom = LxExcelGridBuilder::kNoLargestEdge; // cells that all span down: none
        for (LxExcelCell* cell : members) {
            row->addCell(cell);
            const LxExcelStringItem& content = *cell->content();
            top = std::min(top, content.info.box.y);
            // A cell that spans down has a box reaching into further rows, so only its top counts
            // here; its height would stretch this row.
            if (content.rowSpan <= 0) {
                bottom = std::max(bottom, content.info.box.y + content.info.box.height);
            }
        }
        // The padding is added after the minimum is applied, so even the lowest row is
        // kMinRowHeight + kRowPadding high.
        const double height = std::max(LxExcelGridBuilder::kMinRowHeight, bottom - top)
            + LxExcelGridBuilder::kRowPadding;
        row->rect.set(0.0, top, 0.0, height);
        row->setSpans(spans);
        rows->addObject(row);
        row->release();
    }
    return rows;
}

// Builds the columns of step 7: one per column number with cells, in ascending number.
LxArray* buildColumns(const std::vector<LxExcelCell*>& cells)
{
    // The ordered map gives the list its ascending numbers, which the binary search in
    // findColumn() relies on.
    std::map<std::int32_t, std::vector<LxExcelCell*>> byColumn;
    for (LxExcelCell* cell : cells) {
        byColumn[cell->content()->column].push_back(cell);
    }
    auto* columns = new LxArray();
    for (const auto& [number, members] : byColumn) {
        auto* column = new LxExcelColumn();
        column->number = number;
        double left = LxExcelGridBuilder::kNoSmallestEdge;
        double right = LxExcelGridBuilder::kNoLargestEdge; // cells that all span right: none
        for (LxExcelCell* cell : members) {
            column->addCell(cell);
            const LxExcelStringItem& content = *cell->content();
            left = std::min(left, content.info.box.x);
            if (content.columnSpan <= 0) {
                right = std::max(right, content.info.box.x + content.info.box.width);
            }
        }
        column->rect.set(
            left, 0.0, std::max(LxExcelGridBuilder::kMinColumnWidth, right - left), 0.0);
        columns->addObject(column);
        column->release();
    }
    return columns;
}

} // namespace

bool LxExcelGridBuilder::isBlank(std::string_view text)
{
    // Only the space character is blank; a tab or line feed counts as content. Empty text is
    // blank, as all_of holds for an empty range.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

LxArray* LxExcelGridBuilder::groupCells(const LxArray* items)
{
    auto* grouped = new LxArray();
    if (items == nullptr) {
        return grouped;
    }
    std::unordered_map<std::uint64_t, LxExcelStringItem*> byPosition;
    for (std::int32_t i = 0; i < items->count(); ++i) {
        Lx_TextInfo* item = runAt(items, i);
        // Row in the high 32 bits, column in the low 32: row 2, column 3 gives 0x200000003. The
        // cast to unsigned 32 bits comes first so that a negative column cannot spread its sign
        // bits over the row half.
        const std::uint64_t key
            = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(item->row)) << 32)
            | static_cast<std::uint32_t>(item->column);
        auto [found, added] = byPosition.try_emplace(key, nullptr);
        if (added) {
            found->second = new LxExcelStringItem(item->row, item->column);
            grouped->addObject(found->second);
            found->second->release(); // the list holds it
        } else {
            separateFromPreviousRun(*found->second, *item);
        }
        found->second->addRun(item);
    }
    // Blank items are dropped only now, since a later run may still bring content to a position.
    // Going from the end keeps the indexes still to visit valid. byPosition may afterwards point
    // to items the list no longer holds.
    for (std::int32_t i = grouped->count() - 1; i >= 0; --i) {
        if (!hasContent(*stringItemAt(grouped, i))) {
            grouped->removeObjectAtIndex(i);
        }
    }
    return grouped;
}

void LxExcelGridBuilder::measureItem(LxExcelStringItem& item)
{
    const LxArray* runs = item.runs();
    if (runs->count() == 0) {
        return; // nothing to measure: the box stays as it is
    }
    double left = kNoSmallestEdge;
    double top = kNoSmallestEdge;
    double right = kNoLargestEdge;
    double bottom = kNoLargestEdge;
    std::int32_t rowSpan = 0;
    std::int32_t columnSpan = 0;
    for (std::int32_t i = 0; i < runs->count(); ++i) {
        const Lx_TextInfo& run = *runAt(runs, i);
        // std::min and std::max keep their first argument when the second is not a number, so one
        // unusable coordinate is passed over and the other runs still set the edge.
        left = std::min(left, run.x);
        top = std::min(top, run.y);
        right = std::max(right, run.x + run.width);
        bottom = std::max(bottom, run.y + run.height);
        // Spans count the extra rows or columns, so 0 means a single one; the widest run decides
        // for the whole cell.
        rowSpan = std::max(rowSpan, run.rowSpan);
        columnSpan = std::max(columnSpan, run.columnSpan);
    }
    // Runs whose coordinates are no numbers measure as an empty box at the origin.
    if (!std::isfinite(left) || !std::isfinite(right)) {
        // Both edges of an axis are reset together, so the width comes out as 0; the other axis
        // keeps its measure.
        left = right = 0.0;
    }
    if (!std::isfinite(top) || !std::isfinite(bottom)) {
        top = bottom = 0.0;
    }
    item.info.box.x = left;
    item.info.box.y = top;
    item.info.box.width = right - left;
    item.info.box.height = bottom - top;
    item.rowSpan = rowSpan;
    item.columnSpan = columnSpan;
}

LxExcelCell* LxExcelGridBuilder::makeCell(LxExcelPage& page, LxExcelStringItem* item)
{
    auto* cell = new LxExcelCell();
    // The cell gets a copy, while typeCell() may put item itself into the page's string list.
    // After the release the cell alone holds the copy.
    LxExcelStringItem* content = item->copy();
    cell->setContent(content);
    content->release();
    typeCell(page, item, *cell);
    return cell;
}

void LxExcelGridBuilder::typeCell(LxExcelPage& page, LxExcelStringItem* item, LxExcelCell& cell)
{
    LxExcelManager* manager = page.manager();
    // Only an item of a single run is offered to typeValue(), and on success the cell takes no
    // string index. Several runs, recognition switched off or no manager all lead to a shared
    // string.
    if (manager != nullptr && manager->recogniseNumbers != 0 && item->runs()->count() == 1
        && LxValueTyping::typeValue(*manager, *runAt(item->runs(), 0), cell)) {
        return;
    }
    // Each string cell gets its own entry and index, even when two texts are equal. The list is
    // the page's but the counter is the manager's, so indexes run on across pages: a count of 7
    // becomes 8 and the cell stores "7". List and counter must grow together, or later cells would
    // point to the wrong strings. Without a manager the index is 0.
    page.stringItems()->addObject(item);
    std::int32_t index = 0;
    if (manager != nullptr) {
        manager->sharedStringCount += 1;
        index = manager->sharedStringCount - 1;
    }
    cell.setValue(std::to_string(index));
    cell.isSharedString = 1;
}

LxRectangle LxExcelGridBuilder::cellArea(const LxExcelStringItem& content, const LxArray* columns)
{
    LxRectangle area;
    const std::int32_t first = findColumn(columns, content.column);
    if (first >= 0) {
        area.x = columnAt(columns, first)->rect.x;
        area.width = columnAt(columns, first)->rect.width;
    }
    if (content.columnSpan > 0) {
        area.width = 0.0;
        // Summed in 64 bits so that column plus span cannot overflow. For column 2 with span 2,
        // columns 2 to 4 of widths 50, 60 and 40 give 150; if column 3 holds no cells it is not in
        // the list, and the area is 90 wide.
        const std::int64_t last = static_cast<std::int64_t>(content.column) + content.columnSpan;
        for (std::int32_t i = 0; i < columns->count(); ++i) {
            const LxExcelColumn* column = columnAt(columns, i);
            if (column->number >= content.column && column->number <= last) {
                area.width += column->rect.width;
            }
        }
    }
    return area;
}

std::int32_t LxExcelGridBuilder::keepWithinSheet(const LxArray* items)
{
    std::int32_t beyond = 0;
    for (std::int32_t i = 0; i < items->count(); ++i) {
        Lx_TextInfo& item = *runAt(items, i);
        // Items past the limit move to the last row or column, where several can meet in one cell.
        // Numbers below 1 are raised to 1 without being counted.
        if (item.row > kMaxRows || item.column > kMaxColumns) {
            ++beyond;
        }
        item.row = clampNumber(item.row, kMaxRows);
        item.column = clampNumber(item.column, kMaxColumns);
        // Uses the row already clamped: it is at most kMaxRows, so the upper bound cannot be
        // negative, which std::clamp requires. An item in the last row ends with span 0.
        item.rowSpan = std::clamp(item.rowSpan, std::int32_t {0}, kMaxRows - item.row);
        item.columnSpan = std::clamp(item.columnSpan, std::int32_t {0}, kMaxColumns - item.column);
    }
    return beyond;
}

LxExcelGridBuilder::Grid LxExcelGridBuilder::buildGrid(LxExcelPage& page)
{
    Grid grid;
    // Clamping has to precede groupCells(), whose key is the row and column; items moved to the
    // same position then share a cell.
    page.itemsBeyondSheet = keepWithinSheet(page.allRunText());
    grid.stringItems = LxRef<LxArray>::adopt(groupCells(page.allRunText()));
    const LxArray* stringItems = grid.stringItems.get();

    std::vector<LxExcelMergeFitter::Position> positions;
    positions.reserve(static_cast<std::size_t>(stringItems->count()));
    for (std::int32_t i = 0; i < stringItems->count(); ++i) {
        LxExcelStringItem* item = stringItemAt(stringItems, i);
        measureItem(*item);
        grid.largestRow = std::max(grid.largestRow, item->row);
        grid.largestColumn = std::max(grid.largestColumn, item->column);
        positions.push_back({item->row, item->column});
    }
    // A span keeps only what hides no other cell; the cell then carries the range it got.
    LxExcelMergeFitter fitter(positions);
    for (std::int32_t i = 0; i < stringItems->count(); ++i) {
        LxExcelStringItem* item = stringItemAt(stringItems, i);
        if (item->rowSpan > 0 || item->columnSpan > 0) {
            // Row 4 with rowSpan 2 asks for rows 4 to 6; if the fitter grants 4 to 5, rowSpan
            // becomes 1. The copies below are taken afterwards, so items and cells carry the same
            // spans.
            const LxCellRange range = fitter.fit({item->row, item->column,
                item->row + item->rowSpan, item->column + item->columnSpan});
            item->rowSpan = range.lastRow - range.firstRow;
            item->columnSpan = range.lastColumn - range.firstColumn;
        }
    }
    grid.merged = fitter.ranges();
    // Plain pointers for the row and column builders; grid.cells owns the references and is filled
    // in the order of stringItems, which typeCells() depends on.
    std::vector<LxExcelCell*> cells;
    cells.reserve(static_cast<std::size_t>(stringItems->count()));
    grid.cells.reserve(cells.capacity());
    for (std::int32_t i = 0; i < stringItems->count(); ++i) {
        auto* cell = new LxExcelCell();
        LxExcelStringItem* content = stringItemAt(stringItems, i)->copy();
        cell->setContent(content);
        content->release();
        cells.push_back(cell);
        grid.cells.push_back(LxRef<LxExcelCell>::adopt(cell));
    }
    logMessage(kLogDebug, kLogRowsColumns, grid.largestRow, grid.largestColumn);
    if (!cells.empty()) {
        grid.rows = LxRef<LxArray>::adopt(buildRows(cells, grid.largestColumn));
        grid.columns = LxRef<LxArray>::adopt(buildColumns(cells));
    }
    return grid;
}

void LxExcelGridBuilder::typeCells(LxExcelPage& page, const Grid& grid)
{
    // The string item, not the cell's copy, goes to the page's list, and indexes are handed out in
    // this order.
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        typeCell(page, stringItemAt(grid.stringItems.get(), static_cast<std::int32_t>(i)),
            *grid.cells[i]);
    }
    logMessage(kLogDebug, kLogStringItems, page.stringItems()->count());
}

void LxExcelGridBuilder::formatTextCells(LxExcelPage& page, const Grid& grid)
{
    if (page.manager() == nullptr || !grid.columns) {
        return;
    }
    for (const LxRef<LxExcelCell>& cell : grid.cells) {
        // Cells holding a recognised value keep the style index they have.
        if (cell->isSharedString != 0) {
            const LxRectangle area = cellArea(*cell->content(), grid.columns.get());
            cell->styleIndex
                = LxCellFormats::textCellFormat(*page.manager(), *cell->content(), area);
        }
    }
}

void LxExcelGridBuilder::fitWrappedRows(LxExcelPage& page, const Grid& grid)
{
    const LxArray* rows = grid.rows.get();
    for (std::int32_t r = 0; rows != nullptr && r < rows->count(); ++r) {
        auto* row = static_cast<LxExcelRow*>(rows->objectAtIndex(r));
        double needed = 0.0;
        for (std::int32_t c = 0; c < row->cells()->count(); ++c) {
            const auto* cell = static_cast<const LxExcelCell*>(row->cells()->objectAtIndex(c));
            const LxExcelStringItem& content = *cell->content();
            if (cell->isSharedString == 0 || content.rowSpan > 0) {
                continue;
            }
            // One line plus one per line feed over all runs: "a\nb" followed by "c\nd" makes 3.
            // With a largest font size of 10 that needs 30 * kWrappedLinePitch + kRowPadding.
            std::int32_t lines = 1;
            double size = 0.0;
            for (std::int32_t i = 0; i < content.runs()->count(); ++i) {
                const Lx_TextInfo& run = *runAt(content.runs(), i);
                lines += static_cast<std::int32_t>(
                    std::count(run.text.view().begin(), run.text.view().end(), '\n'));
                size = std::max(size, run.displayFontSize);
            }
            if (lines == 1) {
                continue; // one line: the text's own height holds it
            }
            needed = std::max(needed, lines * size * kWrappedLinePitch + kRowPadding);
            // Reached only for a row with wrapped text; a row of single lines keeps its height
            // even where the rulings give a taller one.
            if (const auto ruled = page.rulings.ruledRowHeights.find(row->number);
                ruled != page.rulings.ruledRowHeights.end()) {
                needed = std::max(needed, ruled->second);
            }
        }
        // Rows only grow here, and a needed height that is not finite is ignored. The tops of the
        // rows below are not moved.
        if (std::isfinite(needed) && needed > row->rect.height) {
            row->rect.height = needed;
        }
    }
}

void LxExcelGridBuilder::placeGrid(LxExcelPage& page, const Grid& grid)
{
    logMessage(kLogDebug, kLogMergedItems, static_cast<int>(grid.merged.size()));
    if (grid.cells.empty()) {
        return; // no cells: the default column and row stay
    }
    page.setRows(grid.rows.get());
    page.setColumns(grid.columns.get());
    auto* ranges = new LxArray();
    for (const LxCellRange& range : grid.merged) {
        // Kept as the model's single-precision record, truncated when named.
        const LxMergedCell record(static_cast<float>(range.firstRow),
            static_cast<float>(range.firstColumn), static_cast<float>(range.lastRow),
            static_cast<float>(range.lastColumn));
        // A float holds whole numbers up to 16,777,216 exactly, so up to there the casts give back
        // the fitted range: rows 2 to 3, columns 27 to 28 become "AA2:AB3".
        const std::string name
            = LxCellReference::rangeName(static_cast<std::int32_t>(record.firstRow),
                static_cast<std::int32_t>(record.firstColumn),
                static_cast<std::int32_t>(record.lastRow),
                static_cast<std::int32_t>(record.lastColumn));
        ranges->addObject(name.c_str());
    }
    page.setMergedRanges(ranges);
    ranges->release();
    logMessage(kLogDebug, kLogCreateSheet, page.sheetNumber);
}

} // namespace sw
