#pragma once

// LxNumberReader: the hand-written matcher that decides whether a whole text is a number as
// a reader sees one, and how it was written, so that the sheet can store its value and show
// it the same way. One pass over the bytes, no allocation.
//
// A number is, in this order: an optional sign or opening parenthesis, an optional currency
// (a sign such as "$" or a code such as "USD", before or after the amount, with or without a
// space), the digits, an optional per-cent sign (a space may stand before it), the closing
// parenthesis. The digits are a whole part, either plain (no leading zero unless it is "0")
// or in thousand groups (1 to 3 digits, then groups of exactly 3, all separated by the same
// mark: the syntax's group mark or a space, no-break space, narrow no-break space or thin
// space), then an optional decimal part ("." or "," as the syntax says, and at least one
// digit), or an exponent ("1.5E-3") instead of groups. ".5" is a number too.
//
// A minus is "-", U+2212 or the en dash U+2013, standing directly before the amount (or
// before its currency sign); "+" is an explicit plus; parentheses around the amount (or
// around the digits after a leading currency sign) make it negative.
//
// Never numbers: more than 15 significant digits (a spreadsheet number keeps 15), leading
// zeros ("007", "0123-456789"), ranges and references ("2013-2017", "5-3"), version numbers
// ("1.2.3"), a year in parentheses ("(1995)"), a value beyond the range of a double.

#include "foundation/LxNumberConventions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace sw {

// Which marks group thousands and mark decimals.
struct LxNumberSyntax {
    char group = ',';
    char decimal = '.';
    // Pages of the dot convention still write "12.50" or "0.125": a point that cannot group
    // thousands reads as a decimal point.
    bool pointMayBeDecimal = false;

    // The syntax of a mode (Automatic reads as Comma); strict leaves out pointMayBeDecimal.
    static constexpr LxNumberSyntax of(ThousandsMode mode, bool strict = false)
    {
        return mode == ThousandsMode::Dot ? LxNumberSyntax {'.', ',', !strict}
                                          : LxNumberSyntax {',', '.', false};
    }
};

// A currency the reader knows: the text on the page and the literal that a number format
// shows it with.
struct LxCurrency {
    std::string_view text;
    std::string_view formatLiteral;
};

// How a number was written, as far as showing it again needs.
struct LxNumberShape {
    enum class Sign : std::uint8_t { None, Minus, Plus, Parentheses };
    enum class Grouping : std::uint8_t { None, Separator, Space };
    enum class Place : std::uint8_t { None, Before, After };

    Sign sign = Sign::None;
    // A value of zero with a minus or parentheses ("(0.0)": a small loss rounded away). Its
    // value is stored as zero, which a sheet shows through the zero section of the format.
    bool negativeZero = false;
    // "$(12)": the parentheses stand after the leading currency sign, not around it.
    bool parenthesesAfterCurrency = false;
    Place currencyPlace = Place::None;
    std::uint8_t currency = 0; // index in LxNumberReader::currencies()
    bool currencySpaced = false;
    bool percent = false;
    bool percentSpaced = false;
    Grouping grouping = Grouping::None;
    std::uint8_t groups = 0; // thousand separators written
    bool wholeOmitted = false; // ".5"
    std::uint8_t wholeDigits = 0;
    std::uint8_t decimals = 0;
    // Written the dot way: a decimal comma or points between thousands.
    bool dotConvention = false;
    bool exponent = false;
    bool exponentPlus = false; // "E+05"
    std::uint8_t exponentDigits = 0;
};

// The result of reading a text: ok, the shape, and the value as the worksheet stores it
// (plain digits, a point as decimal mark, "-" for negatives, per cent already divided by 100).
struct LxNumberReading {
    static constexpr std::size_t kValueCapacity = 48;

    bool ok = false;
    LxNumberShape shape;
    std::array<char, kValueCapacity> valueBytes {};
    std::uint8_t valueLength = 0;

    std::string_view value() const { return {valueBytes.data(), valueLength}; }
};

class LxNumberReader {
public:
    // Texts longer than this are never numbers (nothing that long stays within 15 digits).
    static constexpr std::size_t kLongestNumberText = 64;
    static constexpr int kMaxSignificantDigits = 15;

    static LxNumberReading read(std::string_view text, const LxNumberSyntax& syntax);

    // text without the blanks around it (spaces of every width and tabs), which pages use to
    // pad numbers into place and a reader does not see.
    static std::string_view trimBlanks(std::string_view text);

    // The currencies known, in the order of LxNumberShape::currency (index 0 is unused): the
    // signs "$", the euro, pound and yen signs, the full-width yen sign and "?", then the
    // codes of widely traded currencies. Codes that are also words ("ALL", "TRY", "PEN") are
    // left out: "ALL 12" is not an amount.
    static std::span<const LxCurrency> currencies();
};

} // namespace sw
