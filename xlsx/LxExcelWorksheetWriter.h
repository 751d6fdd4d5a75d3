#pragma once

// LxExcelWorksheetWriter: writes one page's worksheet part (xl/worksheets/sheet<n>.xml, the
// page's sheetPartPath) from its sheet model, or the fixed empty worksheet of a page on which
// nothing was captured. One private function per element.
//
// Units: a column's width in points is written as width / 5 * 1.1 with two decimals, a
// row's height as height * 1.1 with two decimals; both are kept within what spreadsheet
// programs take (column width 0 to 255, row height 0 to 409; a size that is not a number
// counts as 0). A cell's reference is its column letters and row number.
//
// Only the workbook's first sheet is marked selected: with more than one sheet selected a
// spreadsheet program opens them grouped, and what the user types goes into all of them.
//
// Reads the page, changes nothing in it. Fails when the file cannot be created or a write
// fails.

#include "foundation/IoResult.h"

#include <functional>
#include <string>
#include <string_view>

namespace sw {

class LxExcelCell;
class LxExcelPage;
class LxExcelRow;
class LxXMLFileWriter;

class LxExcelWorksheetWriter {
public:
    // The largest column width (characters) and row height (points) a sheet holds.
    static constexpr double kMaxColumnWidth = 255.0;
    static constexpr double kMaxRowHeight = 409.0;
    // A column's width is written in characters of the default font, about this many points
    // wide each.
    static constexpr double kPointsPerCharacter = 5.0;
    // Widths and heights are written this much larger than the page measured, so that the
    // text keeps room for the cell's padding.
    static constexpr double kRoomFactor = 1.1;

    static IoStatus writeWorksheet(const LxExcelPage& page);
    // The same part, to sink instead of the page's part file.
    static void writeWorksheet(const LxExcelPage& page, std::function<void(std::string_view)> sink);
    static IoStatus writeEmptyWorksheet(const LxExcelPage& page);

    // The unit conversions, as written.
    static std::string columnWidthText(double points);
    static std::string rowHeightText(double points);

private:
    static void writeWorksheetElements(LxXMLFileWriter& writer, const LxExcelPage& page);
    static void writeRoot(LxXMLFileWriter& writer);
    static void writeSheetViews(LxXMLFileWriter& writer, const LxExcelPage& page);
    static void writeSheetFormat(LxXMLFileWriter& writer, const char* defaultColumnWidth);
    static void writeColumns(LxXMLFileWriter& writer, const LxExcelPage& page);
    static void writeSheetData(LxXMLFileWriter& writer, const LxExcelPage& page);
    static void writeRow(LxXMLFileWriter& writer, const LxExcelRow& row);
    static void writeCell(LxXMLFileWriter& writer, const LxExcelCell& cell);
    static void writeMergeCells(LxXMLFileWriter& writer, const LxExcelPage& page);
    static void writePageMargins(LxXMLFileWriter& writer, double left, double right, double top,
        double bottom, double header, double footer);
};

} // namespace sw
