#pragma once

// LxNumberFormatCode: the number format code that shows a value the way its page wrote it:
// the decimals written, the thousand groups, the currency in its place, the per-cent sign,
// parentheses or an explicit plus, the exponent. Codes use the spreadsheet's own notation
// (comma groups, point decimals); a number the page wrote the dot way gets the locale prefix
// "[$-407]", under which readers that honour it show points between thousands and a decimal
// comma again. Groups separated by spaces are written out as literal spaces ("#\ ###\ ##0"
// for 1 234 567), as no locale prefix gives that in every reader.
//
// Codes the spreadsheet has built in are referred to by their id; the others are filed in
// the style sheet (LxExcelStyle::registerNumberFormat).

#include <cstdint>
#include <string>
#include <string_view>

namespace sw {

struct LxNumberShape;

class LxNumberFormatCode {
public:
    // The code for a number of this shape; "" means General, which shows plain integers (up
    // to 11 digits) and minus signs as written.
    static std::string forNumber(const LxNumberShape& shape);

    // The built-in id of code ("" is 0, General), or -1 when the code must be filed.
    static std::int32_t builtInId(std::string_view code);
};

} // namespace sw
