#pragma once

// LxValueTyping: decides whether the text of a one-run cell is a number or a date, what the
// worksheet stores for it and which number format shows it as the page did.
//
// Numbers are read by LxNumberReader under the document's thousands mode: comma (1,234.56)
// or dot (1.234,56, where a point that cannot group thousands, as in 12.50, is still a
// decimal point). A currency amount that does not read in the mode's form is read in the
// other form too ("12,50 €" on a comma page is twelve euros fifty). Dates are read by
// LxDateReader under the document's date order.
//
// The kinds (for the cell format's reuse rules): a plain number, a percentage, a grouped
// number (thousand groups), a currency amount, a number in scientific notation, a date.
//
// The blanks around a text (spaces of any width, tabs) are not part of it: pages pad numbers
// into place with them. Nothing here fails; a text that is not a number costs no allocation.

#include "foundation/LxNumberConventions.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sw {

class LxExcelCell;
class LxExcelManager;
class Lx_TextInfo;

// What recognise() found in a text.
struct LxTypedValue {
    enum Kind { NotANumber, PlainNumber, Percentage, GroupedNumber, Currency, Scientific, Date };
    Kind kind = NotANumber;
    // The number text the worksheet stores: digits, a point, "-", "E"; a date's serial day.
    std::string value;
    // Digits after the decimal mark.
    std::int32_t decimals = 0;
    // The number format that shows the value as written ("" for General).
    std::string formatCode;
};

class LxValueTyping {
public:
    // The kind, stored value and format of text under the conventions; no side effects.
    static LxTypedValue recognise(std::string_view text, const LxNumberConventions& conventions);

    // The grid builder's question for a cell whose content is the single run: when the run's
    // text is a number or a date under the manager's conventions (its thousands setting and
    // the evidence of the document so far), sets the cell's value to the stored text, its
    // type to "n" and its styleIndex to the cell format of that number in the run's font
    // (adding font, number format and cell format to the manager's style sheet as needed),
    // and returns true. Otherwise changes nothing and returns false.
    static bool typeValue(LxExcelManager& manager, const Lx_TextInfo& run, LxExcelCell& cell);
};

} // namespace sw
