/*
 * Builds names from one-based numbers, with rangeName() resting on cellName() and that on
 * columnLetters(); corners are taken in the order given.
 */
#include "layout/LxCellReference.h"

#include <algorithm>

namespace sw {

std::string LxCellReference::columnLetters(std::int32_t column)
{
    std::string letters;
    // Digits 1..26 from the lowest: a remainder of 0 is the digit 26 borrowed from above.
    while (column > 0) {
        // Column 28 gives digit 2 (B) and leaves (28 - 2) / 26 = 1 (A); the reversal below makes
        // it AB.
        const std::int32_t digit = (column - 1) % 26 + 1;
        letters.push_back(static_cast<char>('A' + digit - 1));
        column = (column - digit) / 26;
    }
    std::reverse(letters.begin(), letters.end());
    return letters;
}

std::string LxCellReference::cellName(std::int32_t row, std::int32_t column)
{
    return columnLetters(column) + std::to_string(row);
}

std::string LxCellReference::rangeName(
    std::int32_t firstRow, std::int32_t firstColumn, std::int32_t lastRow, std::int32_t lastColumn)
{
    return cellName(firstRow, firstColumn) + ":" + cellName(lastRow, lastColumn);
}

} // namespace sw
