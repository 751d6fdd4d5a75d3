#pragma once

// LxValueTyping: decides whether the text of a one-run cell is a number, and which kind:
// plain digits, a percentage, a number with thousand groups, or a currency amount. The
// workbook's thousand-separator mode says which form is expected: mode 0 groups with commas
// and marks decimals with a point, mode 1 the other way round (any other mode counts as 0).
//
// The tests run in a fixed order and the first that applies wins: plain number, percentage
// (of the mode), grouped number (of the mode), currency with comma groups, currency with
// point groups (both in either mode). Patterns are ECMAScript expressions matched against the
// whole text, compiled once per process. The currency signs are "?", "$" and the euro sign,
// matched as whole UTF-8 characters; the full-width yuan sign is removed from values too.
//
// Never typed, whatever their form: a text with more than 15 significant digits (a
// spreadsheet number keeps 15, so account and card numbers stay text), and, unless it is
// plain digits, a text longer than kLongestNumberText bytes (only runs of zeros or spaces
// could make a number that long; the bound keeps the regular-expression engine's recursion,
// one level per character, shallow).
//
// Nothing here allocates objects of the foundation except typeValue's value string; nothing
// fails: a pattern that cannot be compiled writes one "regex_x:" error line and never matches.

#include <cstdint>
#include <string>
#include <string_view>

namespace sw {

class LxExcelCell;
class LxExcelManager;
class Lx_TextInfo;

// What recognise() found in a text.
struct LxTypedValue {
    enum Kind { NotANumber, PlainNumber, Percentage, GroupedNumber, Currency };
    Kind kind = NotANumber;
    // The number text the worksheet stores.
    std::string value;
    // Digits after the decimal mark (percentages and currency amounts).
    std::int32_t decimals = 0;
};

class LxValueTyping {
public:
    static constexpr std::size_t kLongestNumberText = 256;
    static constexpr int kMaxSignificantDigits = 15;

    // The kind and stored value of text under the thousand-separator mode; no side effects.
    static LxTypedValue recognise(std::string_view text, std::int32_t thousandSeparator);

    // The grid builder's question for a cell whose content is the single run: when the run's
    // text (exactly as captured) is a number under the manager's thousandSeparator mode, sets
    // the cell's value to the number text, its type to "n" and its styleIndex to the cell
    // format of that kind of number in the run's font (adding font, number format and cell
    // format to the manager's style sheet as needed), and returns true. Otherwise changes
    // nothing and returns false.
    static bool typeValue(LxExcelManager& manager, const Lx_TextInfo& run, LxExcelCell& cell);
};

} // namespace sw
