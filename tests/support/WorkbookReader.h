#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sw::test {

// What tests read back from an .xlsx file: every zip entry name, the shared strings, and per
// worksheet (in the workbook's order, from xl/worksheets/sheet<i>.xml) its cells by
// reference with the value shown (a shared string's text, or the number text), each cell's
// type attribute, its merged ranges, the edges its cell formats draw borders on, the cells
// whose formats wrap their text, and the heights of its rows.
struct WorkbookSheet {
    std::string name;
    std::map<std::string, std::string> values; // "B3" -> "Total"
    std::map<std::string, std::string> types; // "B3" -> "s"; "" when the cell has none
    std::vector<std::string> merged; // "A1:C1"
    // "B3" -> "LRTB": the edges (left, right, top, bottom) with a border, for every cell
    // whose format has one.
    std::map<std::string, std::string> borders;
    std::set<std::string> wrapped; // cells whose format has wrapText="1"
    std::map<int, double> rowHeights; // row number -> ht (points), for rows that give one
};

struct Workbook {
    bool ok = false;
    std::string error; // why ok is false
    std::vector<std::string> entries;
    std::vector<std::string> sharedStrings;
    std::vector<WorkbookSheet> sheets;

    // The cell of a sheet whose value is text; "" when there is none.
    std::string find(std::size_t sheet, const std::string& text) const;
};

Workbook readWorkbook(const std::string& path);

// Every entry of a zip file, in container order: its name and its bytes (CRC checked); empty
// when the file cannot be read whole.
std::vector<std::pair<std::string, std::string>> readEntries(const std::string& path);

} // namespace sw::test
