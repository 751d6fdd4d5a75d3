/*
 * Builds a number format code from the recorded shape of a number and looks up ids for finished
 * codes. Shapes that General already shows as written give an empty code. For the others a digits
 * part is made first, then wrapped with currency, sign and locale prefix into one to three
 * sections in the order positive, negative, zero. The functions keep no state. The currency index
 * in the shape refers to the reader's currency table, so the two must stay in step.
 */
#include "layout/LxNumberFormatCode.h"

#include "layout/LxNumberReader.h"

#include <array>
#include <utility>

namespace sw {

namespace {

using Shape = LxNumberShape;

// General switches to scientific notation for integers longer than this.
constexpr int kGeneralDigits = 11;

constexpr std::string_view kDotLocale = "[$-407]";

// The digits part: whole part with its groups, decimals, exponent, per-cent sign.
std::string digitsPart(const Shape& shape)
{
    std::string code;
    switch (shape.grouping) {
    // The comma pattern repeats by itself for larger numbers, so shape.groups is not needed here,
    // unlike in the Space case.
    case Shape::Grouping::Separator:
        code = "#,##0";
        break;
    case Shape::Grouping::Space:
        code = "#";
        for (int group = 1; group <= shape.groups; ++group) {
            code += group < shape.groups ? "\\ ###" : "\\ ##0";
        }
        break;
    case Shape::Grouping::None:
        // "#" shows nothing for a zero whole part: ".5" gives "#.0" and displays as .5, where
        // "0.0" would display 0.5.
        code = shape.wholeOmitted ? "#" : "0";
        break;
    }
    if (shape.decimals > 0) {
        code += '.';
        code.append(shape.decimals, '0');
    }
    // "E+" shows the sign of a positive exponent too, "E-" just that of a negative one: "1.5E+05"
    // gives "0.0E+00", "1.5E-3" gives "0.0E-0".
    if (shape.exponent) {
        code += shape.exponentPlus ? "E+" : "E-";
        code.append(shape.exponentDigits, '0');
    }
    if (shape.percent) {
        code += shape.percentSpaced ? "\\ %" : "%";
    }
    return code;
}

bool isGeneral(const Shape& shape)
{
    // 12345678901 has 11 digits and stays General, while one digit more gets the code "0". A
    // negative zero is excluded because it needs a zero section of its own.
    return shape.grouping == Shape::Grouping::None && shape.decimals == 0 && !shape.exponent
        && !shape.percent && !shape.wholeOmitted && shape.currencyPlace == Shape::Place::None
        && (shape.sign == Shape::Sign::None || shape.sign == Shape::Sign::Minus)
        && !shape.negativeZero && shape.wholeDigits <= kGeneralDigits;
}

} // namespace

std::string LxNumberFormatCode::forNumber(const LxNumberShape& shape)
{
    if (isGeneral(shape)) {
        return {};
    }
    const std::string digits = digitsPart(shape);
    std::string currency;
    if (shape.currencyPlace != Shape::Place::None) {
        const LxCurrency& sign = LxNumberReader::currencies()[shape.currency];
        currency = sign.formatLiteral;
        // One locale block per code: beside the dot locale the euro's own block "[$...-2]"
        // becomes the quoted sign.
        if (shape.dotConvention && currency.starts_with("[$")) {
            currency = '"' + std::string(sign.text) + '"';
        }
    }
    const std::string space = shape.currencySpaced ? "\\ " : "";
    // The amount with its currency; inner is what parentheses after the sign enclose.
    const auto amount = [&](const std::string& inner) {
        switch (shape.currencyPlace) {
        case Shape::Place::Before:
            return currency + space + inner;
        case Shape::Place::After:
            return inner + space + currency;
        case Shape::Place::None:
            break;
        }
        return inner;
    };

    std::string code(shape.dotConvention ? kDotLocale : "");
    std::string negative;
    switch (shape.sign) {
    case Shape::Sign::Parentheses:
        // "$(12)" gives "\$(0)" as its negative section, "($12)" gives "(\$0)".
        negative = shape.parenthesesAfterCurrency ? amount('(' + digits + ')')
                                                  : '(' + amount(digits) + ')';
        code += amount(digits) + ';' + negative;
        break;
    // With three sections, a plus is shown for positive values, a minus for negative ones and no
    // sign for zero: "+5" gives "+0;-0;0".
    case Shape::Sign::Plus:
        code += '+' + amount(digits) + ";-" + amount(digits) + ';' + amount(digits);
        break;
    case Shape::Sign::Minus:
        negative = '-' + amount(digits);
        // A single section is enough for a true negative, as the spreadsheet adds the minus
        // itself. A negative zero needs the negative section written out, so that the zero section
        // added below lands in third place: "-0.0" gives "0.0;-0.0;-0.0".
        code += shape.negativeZero ? amount(digits) + ';' + negative : amount(digits);
        break;
    case Shape::Sign::None:
        code += amount(digits);
        break;
    }
    // A zero written negative is stored as zero: the zero section shows it as written.
    if (shape.negativeZero) {
        code += ';' + negative;
    }
    return code;
}

std::int32_t LxNumberFormatCode::builtInId(std::string_view code)
{
    static constexpr std::array<std::pair<std::string_view, std::int32_t>, 8> kBuiltIn = {{
        {"", 0},
        {"0", 1},
        {"0.00", 2},
        {"#,##0", 3},
        {"#,##0.00", 4},
        {"0%", 9},
        {"0.00%", 10},
        {"0.00E+00", 11},
    }};
    // The comparison is by exact text, so a code with a locale prefix, a currency or extra
    // sections gives -1.
    for (const auto& [builtIn, id] : kBuiltIn) {
        if (code == builtIn) {
            return id;
        }
    }
    return -1;
}

} // namespace sw
