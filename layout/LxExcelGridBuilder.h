#pragma once

// LxExcelGridBuilder: turns the numbered text items of a page (after
// PageAnalysis::numberItems) into the worksheet model: one cell per occupied (row, column)
// with all items there as its runs, merged ranges for cells that span, rows with heights and
// columns with widths (in points), and for each cell a number or a shared-string index. Its
// steps run in PageAnalysis::buildSheet's order: buildGrid, typeCells, formatTextCells,
// fitWrappedRows, placeGrid.
//
// Whatever the page holds, the model stays one that spreadsheet programs open as it is:
//  - an item numbered beyond the last row (1,048,576) or column (16,384) of a sheet goes into
//    that last row or column (its spans cut to fit), so its text still reaches the sheet;
//  - no merged range hides a cell: a span is cut down until its range covers no other cell
//    and no range recorded before it (LxExcelMergeFitter), and the cell keeps the spans of
//    the range it got;
//  - the cells of a row are kept in ascending column order.
//
// Ownership: groupCells returns a new list (the caller owns it); makeCell returns a new cell
// (the caller owns it). A Grid holds its lists and cells until it goes; typeCells and
// formatTextCells add to the page's string items and the manager's shared-string count and
// style sheet, placeGrid replaces the page's lists. Nothing here fails.

#include "foundation/LxArray.h"
#include "foundation/LxRef.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelMergeFitter.h"
#include "layout/LxRectangle.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace sw {

class LxExcelPage;
class LxExcelStringItem;

class LxExcelGridBuilder {
public:
    static constexpr std::int32_t kMaxRows = 1048576;
    static constexpr std::int32_t kMaxColumns = 16384;
    // Measured edges (of an item, a row, a column) start from nothing: the first box sets
    // them, so a page past 10,000 points or text above or left of it (negative coordinates)
    // measures what it draws.
    static constexpr double kNoSmallestEdge = std::numeric_limits<double>::infinity();
    static constexpr double kNoLargestEdge = -std::numeric_limits<double>::infinity();
    // A row is at least this tall (points) before its padding, and gets the padding added.
    static constexpr double kMinRowHeight = 13.5;
    static constexpr double kRowPadding = 6.0;
    // A column is at least this wide (points).
    static constexpr double kMinColumnWidth = 20.0;
    // The pitch (times the font size) a spreadsheet sets the lines of a wrapped cell apart
    // at, before the writer's room to spare.
    static constexpr double kWrappedLinePitch = 1.2;

    // True when text is empty or holds only spaces (byte 32); other white space is content.
    static bool isBlank(std::string_view text);

    // Groups items (Lx_TextInfo, in their list order) by equal row and column into string
    // items, in the order of each position's first item, and keeps those with a non-blank
    // run. A run drawn visibly apart from the run before it in its cell gets a leading
    // space (WordGap). Returns a new list of LxExcelStringItem, owned by the caller.
    static LxArray* groupCells(const LxArray* items);

    // Sets item's box to the union of its runs' boxes and its spans to the largest spans of
    // its runs.
    static void measureItem(LxExcelStringItem& item);

    // A new cell (owned by the caller) whose content is a copy of item, typed by typeCell.
    static LxExcelCell* makeCell(LxExcelPage& page, LxExcelStringItem* item);
    // Types cell, whose content is a copy of item: a number when the manager recognises
    // numbers and item has one run that typeValue takes, otherwise a shared string: item is
    // appended to the page's stringItems and the cell's value is its index in the workbook.
    static void typeCell(LxExcelPage& page, LxExcelStringItem* item, LxExcelCell& cell);

    // The horizontal extent (x, width) of the columns a content covers, from columns (a list
    // of LxExcelColumn in ascending number); a missing column adds nothing. y and height 0.
    static LxRectangle cellArea(const LxExcelStringItem& content, const LxArray* columns);

    // Moves every item numbered beyond the sheet's first or last row or column into it and
    // cuts its spans so that they end within the sheet. Returns how many were numbered past
    // the last row or column (their text is joined into it).
    static std::int32_t keepWithinSheet(const LxArray* items);

    // A page's grid on its way into the page: the string items in cell order and their cells
    // (each content a copy of its item), the merged ranges the spans kept, and the rows and
    // columns holding the cells (null when there are no cells).
    struct Grid {
        LxRef<LxArray> stringItems;
        std::vector<LxRef<LxExcelCell>> cells;
        std::vector<LxCellRange> merged;
        LxRef<LxArray> rows;
        LxRef<LxArray> columns;
        std::int32_t largestRow = 0;
        std::int32_t largestColumn = 0;
    };

    // The grid of the page's numbered items (see the header comment), its cells untyped;
    // counts the items numbered beyond the sheet in page.itemsBeyondSheet.
    static Grid buildGrid(LxExcelPage& page);
    // typeCell for every cell of grid, in order.
    static void typeCells(LxExcelPage& page, const Grid& grid);
    // The cell format of every shared-string cell: its alignment within the columns it covers
    // and its fonts (LxCellFormats::textCellFormat); nothing without a manager.
    static void formatTextCells(LxExcelPage& page, const Grid& grid);
    // A row that holds a cell of several lines (and does not only span down) is made tall
    // enough for them: each line kWrappedLinePitch times the cell's largest font size, plus
    // the padding, and at least the height the page rules the row with. The page draws such
    // a cell's lines closer than a spreadsheet sets them; other rows keep their heights.
    static void fitWrappedRows(LxExcelPage& page, const Grid& grid);
    // Gives the page grid's rows, columns and merged ranges; a grid without cells leaves the
    // page's default column and row.
    static void placeGrid(LxExcelPage& page, const Grid& grid);
};

} // namespace sw
