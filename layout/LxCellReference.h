#pragma once

// LxCellReference: the A1 names of worksheet cells and ranges. Column letters are the
// spreadsheet's bijective base 26 (1 = A, 26 = Z, 27 = AA, 702 = ZZ, 703 = AAA); a cell name
// is the letters followed by the row number in decimal. Stateless; nothing here fails: a
// column below 1 has no letters (the name is then the row number alone).

#include <cstdint>
#include <string>

namespace sw {

class LxCellReference {
public:
    // Letters of a 1-based column number; "" for 0 or less.
    static std::string columnLetters(std::int32_t column);
    // "AB3" for row 3, column 28.
    static std::string cellName(std::int32_t row, std::int32_t column);
    // "AA2:AB3": the first cell's name, a colon, the last cell's name.
    static std::string rangeName(std::int32_t firstRow, std::int32_t firstColumn,
        std::int32_t lastRow, std::int32_t lastColumn);
};

} // namespace sw
