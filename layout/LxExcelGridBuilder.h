#pragma once

// LxExcelGridBuilder: turns the numbered text items of a page (after typesetRunTexts) into
// the worksheet model: one cell per occupied (row, column) with all items there as its runs,
// merged ranges for cells that span, rows with heights and columns with widths (in points),
// and for each cell a number or a shared-string index.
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
// (the caller owns it). createSheet replaces the page's lists and adds to the manager's
// shared-string count, style sheet and number evidence (the merged texts, before the cells
// are typed); its intermediate lists are released before it returns. Nothing here fails; a page
// that was never set up is left alone.

#include "layout/LxRectangle.h"

#include <cstdint>
#include <string_view>

namespace sw {

class LxArray;
class LxExcelCell;
class LxExcelPage;
class LxExcelStringItem;

class LxExcelGridBuilder {
public:
    static constexpr std::int32_t kMaxRows = 1048576;
    static constexpr std::int32_t kMaxColumns = 16384;
    // Measuring starts from these: smallest edges at kMeasureStart, largest at 0.
    static constexpr double kMeasureStart = 100000.0;
    // Rows and columns start their smallest top or left edge here.
    static constexpr double kEdgeStart = 10000.0;
    static constexpr double kMinRowHeight = 13.5;
    static constexpr double kRowPadding = 6.0;
    static constexpr double kMinColumnWidth = 20.0;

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

    // A new cell (owned by the caller) whose content is a copy of item: a number when the
    // manager recognises numbers and item has one run that typeValue takes, otherwise a
    // shared string: item is appended to the page's stringItems and the cell's value is its
    // index in the workbook.
    static LxExcelCell* makeCell(LxExcelPage& page, LxExcelStringItem* item);

    // The horizontal extent (x, width) of the columns a content covers, from columns (a list
    // of LxExcelColumn in ascending number); a missing column adds nothing. y and height 0.
    static LxRectangle cellArea(const LxExcelStringItem& content, const LxArray* columns);

    // Moves every item numbered beyond the sheet's first or last row or column into it and
    // cuts its spans so that they end within the sheet. Returns how many were numbered past
    // the last row or column (their text is joined into it).
    static std::int32_t keepWithinSheet(const LxArray* items);

    // The page operation: typesetRunTexts, then the grid (see the header comment), with its
    // log lines. A page without a non-blank item keeps its default column and row.
    static void createSheet(LxExcelPage& page);
};

} // namespace sw
