/*
 * Matches a whole text against the grammar of a written number and produces its stored value.
 * read() takes parentheses, sign and leading currency off the front, lets readCore consume the
 * digits, then looks for a per-cent sign or a trailing currency, and accepts the text just when
 * the index has reached its end. The small matchers report how many bytes they recognise at a
 * position, 0 for no match, and the caller advances the index. readCore records where the digits
 * lie, and writeValue turns those positions into text. The shape is filled in along the way, so it
 * can be partly set although ok is false.
 */
#include "layout/LxNumberReader.h"

#include <charconv>

namespace sw {

namespace {

using Shape = LxNumberShape;

// This sign and the en dash both take three bytes in UTF-8, which lets minusAt return one length
// for either.
constexpr std::string_view kMinusSign = "\xE2\x88\x92"; // U+2212
constexpr std::string_view kEnDash = "\xE2\x80\x93"; // U+2013
// No-break space, narrow no-break space, thin space.
constexpr std::array<std::string_view, 3> kWideSpaces
    = {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"};

// The position in this table is what LxNumberShape::currency stores, so reordering it changes what
// an index means. Entry 0 stands for no currency. The literals are escaped or quoted because
// format codes give characters such as "?", "D" or "M" a meaning of their own.
constexpr std::array<LxCurrency, 29> kCurrencies = {{
    {"", ""},
    {"$", "\\$"},
    {"\xE2\x82\xAC", "[$\xE2\x82\xAC-2]"},
    {"\xC2\xA3", "\"\xC2\xA3\""},
    {"\xC2\xA5", "\"\xC2\xA5\""},
    {"\xEF\xBF\xA5", "\"\xEF\xBF\xA5\""},
    {"?", "\"?\""},
    {"USD", "\"USD\""},
    {"EUR", "\"EUR\""},
    {"GBP", "\"GBP\""},
    {"JPY", "\"JPY\""},
    {"CHF", "\"CHF\""},
    {"CNY", "\"CNY\""},
    {"CAD", "\"CAD\""},
    {"AUD", "\"AUD\""},
    {"NZD", "\"NZD\""},
    {"SEK", "\"SEK\""},
    {"NOK", "\"NOK\""},
    {"DKK", "\"DKK\""},
    {"PLN", "\"PLN\""},
    {"CZK", "\"CZK\""},
    {"HUF", "\"HUF\""},
    {"INR", "\"INR\""},
    {"HKD", "\"HKD\""},
    {"SGD", "\"SGD\""},
    {"ZAR", "\"ZAR\""},
    {"BRL", "\"BRL\""},
    {"MXN", "\"MXN\""},
    {"RUB", "\"RUB\""},
}};

bool isDigit(char c)
{
    // Comparing against the ASCII range keeps this independent of the locale, and bytes of
    // multi-byte characters give false.
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::size_t digitsAt(std::string_view t, std::size_t i)
{
    std::size_t count = 0;
    // A position at or past the end gives 0, so callers need not check the index first.
    while (i + count < t.size() && isDigit(t[i + count])) {
        ++count;
    }
    return count;
}

// Length of the space-like character at i; 0 when there is none.
std::size_t spaceAt(std::string_view t, std::size_t i)
{
    if (i >= t.size()) {
        return 0;
    }
    if (t[i] == ' ') {
        return 1;
    }
    // The wide spaces start with one of these two bytes.
    if (t[i] != '\xC2' && t[i] != '\xE2') {
        return 0;
    }
    for (const std::string_view space : kWideSpaces) {
        // substr shortens itself at the end of the text, so a sequence cut off there does not
        // match.
        if (t.substr(i, space.size()) == space) {
            return space.size();
        }
    }
    return 0;
}

std::size_t spacesAt(std::string_view t, std::size_t i)
{
    std::size_t length = 0;
    // Spaces of different widths may be mixed in one run; the sum is in bytes, not characters.
    while (const std::size_t one = spaceAt(t, i + length)) {
        length += one;
    }
    return length;
}

std::size_t minusAt(std::string_view t, std::size_t i)
{
    if (i < t.size() && t[i] == '-') {
        return 1;
    }
    // substr throws when its start lies beyond the end, hence the clamp.
    const std::string_view rest = t.substr(std::min(i, t.size()));
    return rest.starts_with(kMinusSign) || rest.starts_with(kEnDash) ? kMinusSign.size() : 0;
}

// An index of 0 means that no currency was found.
struct Found {
    std::uint8_t index = 0;
    std::size_t length = 0;
};

Found currencyAt(std::string_view t, std::size_t i)
{
    if (i >= t.size()) {
        return {};
    }
    const std::string_view rest = t.substr(i);
    // Most texts start with something no currency starts with: leave at once.
    const char first = rest.front();
    const bool code = first >= 'A' && first <= 'Z';
    // Bytes from 0x80 on go through, since the euro, pound and yen signs start with one.
    if (!code && first != '$' && first != '?' && static_cast<unsigned char>(first) < 0x80) {
        return {};
    }
    // Codes are three capitals, so a shorter or mixed-case word leaves before the table is
    // searched.
    if (code
        && (rest.size() < 3 || rest[1] < 'A' || rest[1] > 'Z' || rest[2] < 'A' || rest[2] > 'Z')) {
        return {};
    }
    // The search starts at 1: the empty text of entry 0 is a prefix of any text and would match at
    // once.
    for (std::size_t k = 1; k < kCurrencies.size(); ++k) {
        const std::string_view sign = kCurrencies[k].text;
        if (!rest.starts_with(sign)) {
            continue;
        }
        // A code is a word of its own: "USDX" is not "USD".
        if (isLetter(sign.front()) && rest.size() > sign.size() && isLetter(rest[sign.size()])) {
            return {};
        }
        return {static_cast<std::uint8_t>(k), sign.size()};
    }
    return {};
}

// Where the digits of an amount lie in the text.
struct Core {
    // Byte positions, with end one past the last byte read. npos marks an absent part, and being
    // larger than any index it lets writeValue compare against these fields without a special
    // case.
    std::size_t begin = 0;
    std::size_t decimalAt = std::string_view::npos;
    std::size_t exponentAt = std::string_view::npos;
    std::size_t end = 0;
};

bool isDecimalMark(std::string_view t, std::size_t i, char mark)
{
    // The digit after the mark is required: in "12." the point stays unread, and read() then
    // rejects the text for its leftover.
    return i + 1 < t.size() && t[i] == mark && isDigit(t[i + 1]);
}

// Reads the digits of an amount from i on (whole part, groups, decimals, exponent); false
// when no amount starts there. i ends after what was read.
bool readCore(
    std::string_view t, std::size_t& i, const LxNumberSyntax& syntax, Shape& shape, Core& core)
{
    core.begin = i;
    const std::size_t whole = digitsAt(t, i);
    if (whole == 0) {
        // With no whole part, a decimal mark and a digit must follow, as in ".5" or, in the dot
        // syntax, ",5".
        const bool point = syntax.pointMayBeDecimal && isDecimalMark(t, i, '.');
        if (!isDecimalMark(t, i, syntax.decimal) && !point) {
            return false;
        }
        shape.wholeOmitted = true;
    } else {
        if (whole > 1 && t[i] == '0') {
            return false; // "007" and "0123-456789" are codes, not amounts
        }
        // For a grouped number this counts the first group alone: "1,234,567" gives wholeDigits 1
        // and groups 2.
        shape.wholeDigits = static_cast<std::uint8_t>(whole);
        i += whole;
        // A group follows one to three digits, and a leading 0 cannot be grouped, so "0,125" does
        // not become 125.
        if (whole <= 3 && t[core.begin] != '0') {
            // The first separator fixes the mark for the rest, so "1,234 567" stops after 1,234.
            // Exactly three digits must follow each mark: "1,234,567" moves i from 1 to 5 to 9,
            // while "1,2345" forms no group.
            const std::size_t length = i < t.size() && t[i] == syntax.group ? 1 : spaceAt(t, i);
            const std::string_view mark = t.substr(i, length);
            while (length > 0 && t.substr(i, length) == mark && digitsAt(t, i + length) == 3) {
                i += length + 3;
                ++shape.groups;
            }
            if (shape.groups > 0) {
                shape.grouping = length == 1 && mark[0] == syntax.group ? Shape::Grouping::Separator
                                                                        : Shape::Grouping::Space;
            }
        }
    }
    // In the dot syntax "1.234" has been taken as a group by now and means 1234, but "12.50" has
    // not, so its point can be the decimal mark. After a group the point is no longer accepted
    // this way.
    const bool lenientPoint = shape.grouping == Shape::Grouping::None && syntax.pointMayBeDecimal
        && isDecimalMark(t, i, '.');
    if (isDecimalMark(t, i, syntax.decimal) || lenientPoint) {
        core.decimalAt = i;
        ++i;
        const std::size_t decimals = digitsAt(t, i);
        shape.decimals = static_cast<std::uint8_t>(decimals);
        i += decimals;
    }
    // i moves past the "E" just when one to three digits follow. Otherwise it stays there, so
    // "12EUR" can still be read as an amount with a trailing currency.
    if (shape.grouping == Shape::Grouping::None && !shape.wholeOmitted && i < t.size()
        && (t[i] == 'E' || t[i] == 'e')) {
        std::size_t at = i + 1;
        const bool signed_ = at < t.size() && (t[at] == '+' || t[at] == '-');
        const bool plus = signed_ && t[at] == '+';
        at += signed_ ? 1 : 0;
        const std::size_t digits = digitsAt(t, at);
        if (digits >= 1 && digits <= 3) {
            core.exponentAt = i;
            shape.exponent = true;
            shape.exponentPlus = plus;
            shape.exponentDigits = static_cast<std::uint8_t>(digits);
            i = at + digits;
        }
    }
    core.end = i;
    // The marks actually written decide, not the syntax: "12.50" read leniently in the dot syntax
    // leaves this false.
    shape.dotConvention = (core.decimalAt != std::string_view::npos && t[core.decimalAt] == ',')
        || (shape.grouping == Shape::Grouping::Separator && syntax.group == '.');
    return true;
}

// "(1995)" in a text is a year, as citations and captions write it, not minus 1995: an
// amount that size would carry a thousands separator or a currency.
bool isYearInParentheses(std::string_view t, const Core& core, const Shape& shape)
{
    // Four whole digits in a core of four bytes leave no room for separators or decimals, so
    // "(1,995)" and "(1995.5)" remain amounts. "(2500)" does too, being outside the range of years
    // below.
    if (shape.sign != Shape::Sign::Parentheses || shape.wholeDigits != 4
        || core.end - core.begin != 4 || shape.currencyPlace != Shape::Place::None
        || shape.percent) {
        return false;
    }
    int year = 0;
    std::from_chars(t.data() + core.begin, t.data() + core.end, year);
    return year >= 1800 && year <= 2199;
}

// Writes the stored value: sign, whole digits, decimals (per cent moves the point two places
// to the left), exponent. False when it does not fit or has too many significant digits.
bool writeValue(std::string_view t, const Core& core, const Shape& shape, LxNumberReading& reading)
{
    // The buffer cannot overflow because read() has already refused texts longer than
    // kLongestNumberText.
    std::array<char, LxNumberReader::kLongestNumberText + 1> digits {};
    std::size_t count = 0;
    std::size_t wholeCount = 0;
    // Without an exponent exponentAt is npos, and the minimum is the end of the core.
    const std::size_t mantissaEnd = std::min(core.exponentAt, core.end);
    for (std::size_t i = core.begin; i < mantissaEnd; ++i) {
        // Group and decimal marks are dropped here; wholeCount remembers where the point belongs.
        // "1,234.5" gives the digits 12345 and wholeCount 4.
        if (isDigit(t[i])) {
            digits[count++] = t[i];
            wholeCount += i < core.decimalAt ? 1 : 0;
        }
    }
    // Counting starts at the first digit that is not 0 and includes trailing zeros: "0.0012" has
    // 2, "1200" has 4.
    int significant = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (significant > 0 || digits[i] != '0') {
            ++significant;
        }
    }
    if (significant > LxNumberReader::kMaxSignificantDigits) {
        return false;
    }

    // The decimal point lies after `point` digits; negative means zeros come first.
    const std::ptrdiff_t point = static_cast<std::ptrdiff_t>(wholeCount) - (shape.percent ? 2 : 0);
    // For "12.5%" the digits are 125 and point is 2 - 2 = 0, which gives 0.125. For "5%" point is
    // 1 - 2 = -1, which gives 0.05.
    std::array<char, LxNumberReading::kValueCapacity>& out = reading.valueBytes;
    std::size_t length = 0;
    bool fits = true;
    // Characters beyond the capacity are dropped and noted in fits, which is checked once after
    // the last put.
    const auto put = [&](char c) {
        if (length < out.size()) {
            out[length++] = c;
        } else {
            fits = false;
        }
    };
    // A zero written negative ("(0.0)", "-0") is stored as zero: the format shows the sign.
    const bool negative
        = shape.sign == Shape::Sign::Minus || shape.sign == Shape::Sign::Parentheses;
    // shape refers to the same object as reading.shape when called from read(), but is const here,
    // so the flag is set through reading.
    reading.shape.negativeZero = negative && significant == 0;
    if (negative && significant > 0) {
        put('-');
    }
    // Whole part without leading zeros (one "0" when empty).
    std::size_t first = 0;
    while (point > 0 && first + 1 < static_cast<std::size_t>(point) && digits[first] == '0') {
        ++first;
    }
    if (point <= 0) {
        put('0');
    } else {
        for (std::size_t i = first; i < static_cast<std::size_t>(point); ++i) {
            put(digits[i]);
        }
    }
    const std::size_t fractionStart = point > 0 ? static_cast<std::size_t>(point) : 0;
    // A whole number has no digits left at this position and gets no point. When point is
    // negative, the loop adds one zero for each place missing before the first digit.
    if (fractionStart < count) {
        put('.');
        for (std::ptrdiff_t zero = point; zero < 0; ++zero) {
            put('0');
        }
        for (std::size_t i = fractionStart; i < count; ++i) {
            put(digits[i]);
        }
    }
    if (shape.exponent) {
        put('E');
        // The exponent is copied with its sign as written. It cannot meet a per-cent shift, as
        // read() does not look for "%" after an exponent.
        for (std::size_t i = core.exponentAt + 1; i < core.end; ++i) {
            put(t[i]);
        }
    }
    if (!fits) {
        return false;
    }
    reading.valueLength = static_cast<std::uint8_t>(length);
    if (shape.exponent) {
        // 1E999 is beyond a double: not a value a sheet can hold.
        double parsed = 0;
        const auto [end, error] = std::from_chars(out.data(), out.data() + length, parsed);
        // Both conditions matter: no range error, and the whole text consumed.
        return error == std::errc {} && end == out.data() + length;
    }
    return true;
}

} // namespace

std::string_view LxNumberReader::trimBlanks(std::string_view text)
{
    // Length of the blank at the start of text; 0 when there is none.
    const auto leading = [](std::string_view t) -> std::size_t {
        // A tab counts as a blank around the text but not inside a number, because spaceAt does
        // not accept it.
        return !t.empty() && t.front() == '\t' ? 1 : spaceAt(t, 0);
    };
    const auto trailing = [](std::string_view t) -> std::size_t {
        if (!t.empty() && (t.back() == ' ' || t.back() == '\t')) {
            return 1;
        }
        // The whole sequence is compared, since its last byte alone could equally end some other
        // character.
        for (const std::string_view space : kWideSpaces) {
            if (t.ends_with(space)) {
                return space.size();
            }
        }
        return 0;
    };
    // The result is a view into the caller's text, which must outlive it; a text of nothing but
    // blanks ends up empty.
    while (const std::size_t blank = leading(text)) {
        text.remove_prefix(blank);
    }
    while (const std::size_t blank = trailing(text)) {
        text.remove_suffix(blank);
    }
    return text;
}

std::span<const LxCurrency> LxNumberReader::currencies()
{
    return kCurrencies;
}

LxNumberReading LxNumberReader::read(std::string_view text, const LxNumberSyntax& syntax)
{
    LxNumberReading reading;
    // This limit also keeps the digit counts within their 8-bit fields and the digits within
    // writeValue's buffer.
    if (text.empty() || text.size() > kLongestNumberText) {
        return reading;
    }
    Shape& shape = reading.shape;
    std::string_view t = text;
    // Once the parentheses have set the sign, readSign does nothing, so "(-5)" fails at its minus.
    if (t.size() > 2 && t.front() == '(' && t.back() == ')') {
        shape.sign = Shape::Sign::Parentheses;
        t = t.substr(1, t.size() - 2);
    }
    std::size_t i = 0;
    // Called before and after a leading currency, so "-$5" and "$-5" both read as negative, while
    // the second minus of "-$-5" is left over and fails.
    const auto readSign = [&] {
        if (shape.sign != Shape::Sign::None) {
            return;
        }
        if (const std::size_t minus = minusAt(t, i)) {
            shape.sign = Shape::Sign::Minus;
            i += minus;
        } else if (i < t.size() && t[i] == '+') {
            shape.sign = Shape::Sign::Plus;
            ++i;
        }
    };
    readSign();
    if (const Found lead = currencyAt(t, i); lead.index != 0) {
        shape.currencyPlace = Shape::Place::Before;
        shape.currency = lead.index;
        i += lead.length;
        const std::size_t spaces = spacesAt(t, i);
        shape.currencySpaced = spaces > 0;
        i += spaces;
        // For "$(12)" the opening parenthesis is skipped and the closing one cut off t, so that
        // the check for the end of the text still holds.
        if (shape.sign == Shape::Sign::None && i + 2 < t.size() && t[i] == '(' && t.back() == ')') {
            shape.sign = Shape::Sign::Parentheses;
            shape.parenthesesAfterCurrency = true;
            ++i;
            t.remove_suffix(1);
        } else {
            readSign();
        }
    }

    Core core;
    if (!readCore(t, i, syntax, shape, core)) {
        return reading;
    }
    // A currency in front excludes both a per-cent sign and a second currency.
    if (shape.currencyPlace == Shape::Place::None && !shape.exponent) {
        // These spaces are consumed just when a "%" or a currency follows; otherwise i stays
        // before them and the text is rejected.
        const std::size_t spaces = spacesAt(t, i);
        if (i + spaces < t.size() && t[i + spaces] == '%') {
            shape.percent = true;
            shape.percentSpaced = spaces > 0;
            i += spaces + 1;
        } else if (const Found trail = currencyAt(t, i + spaces); trail.index != 0) {
            shape.currencyPlace = Shape::Place::After;
            shape.currency = trail.index;
            shape.currencySpaced = spaces > 0;
            i += spaces + trail.length;
        }
    }
    // Reaching the end is what rules out "2013-2017", which stops at the minus, and "1.2.3", which
    // stops at the second point.
    if (i != t.size() || (shape.exponent && shape.currencyPlace != Shape::Place::None)
        || isYearInParentheses(t, core, shape)) {
        return reading;
    }
    reading.ok = writeValue(t, core, shape, reading);
    return reading;
}

} // namespace sw
