#pragma once

// SheetCells: the cells of one analysed page (LxExcelPage after PageAnalysis::buildSheet) as plain
// records, for the outputs that are not workbooks (UTF-8 CSV, JSON Lines). A record says what
// a spreadsheet program shows in the worksheet's cell: the same text, value, number format
// and merged range.
//
// Reads the page and the manager's style sheet, changes nothing. Nothing here fails.

#include <cstdint>
#include <string>
#include <vector>

namespace sw {

class LxExcelManager;
class LxExcelPage;

struct SheetCell {
    enum class Kind { Text, Number, Date };

    // 1-based position; the spans count the rows and columns a merged range covers (1 for a
    // cell of its own).
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t rowSpan = 1;
    std::int32_t columnSpan = 1;
    // The text as the page draws it (every run of the cell, in order), without the control
    // characters a workbook cannot hold.
    std::string text;
    Kind kind = Kind::Text;
    // Numbers: the stored decimal text ("1234.5", "0.05" for 5%). Dates: the day as
    // YYYY-MM-DD. Text: empty.
    std::string value;
    // The number format that shows the value as the page writes it ("" for General).
    std::string numberFormat;
    // Bold and italic when every run of the cell is; the colour of its first run.
    bool bold = false;
    bool italic = false;
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    // A word of the cell was read by OCR with low confidence.
    bool lowConfidence = false;
};

// The page's cells that hold something, row by row and in column order within a row.
std::vector<SheetCell> sheetCells(const LxExcelPage& page, const LxExcelManager& manager);

// "YYYY-MM-DD" of a serial day number (days since 30 December 1899).
std::string isoDate(std::int64_t serialDay);

} // namespace sw
