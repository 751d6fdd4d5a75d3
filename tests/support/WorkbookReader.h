#pragma once

#include <map>
#include <string>
#include <vector>

namespace sw::test {

// What tests read back from an .xlsx file: every zip entry name, the shared strings, and per
// worksheet (in the workbook's order, from xl/worksheets/sheet<i>.xml) its cells by
// reference with the value shown (a shared string's text, or the number text), each cell's
// type attribute, and its merged ranges.
struct WorkbookSheet {
    std::string name;
    std::map<std::string, std::string> values; // "B3" -> "Total"
    std::map<std::string, std::string> types; // "B3" -> "s"; "" when the cell has none
    std::vector<std::string> merged; // "A1:C1"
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

} // namespace sw::test
