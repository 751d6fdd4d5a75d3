/*
 * Matches a whole text against one of three date shapes and builds the format code from the same
 * parts, so the cell can show the date as written. The first character picks the matcher: a digit
 * tries the numeric shape and then day with month name, anything else must begin with an English
 * month name. The small readers share an index that they advance as they match, and a text counts
 * only if that index reaches its end. Successful matches finish in dated(), which checks the
 * calendar and computes the serial.
 */
#include "layout/LxDateReader.h"

#include <array>

namespace sw {

namespace {

constexpr std::size_t kLongestDateText = 32;
// 1 March 1900: before it, spreadsheets count a 29 February 1900 that never was.
constexpr std::int32_t kFirstSerial = 61;

// Language prefixes for the format code: they fix the language of the month name, which would
// otherwise follow the settings of whoever opens the workbook.
constexpr std::string_view kEnglish = "[$-409]";
constexpr std::string_view kGerman = "[$-407]";

struct MonthName {
    std::string_view name;
    int month;
    bool full; // shown with "mmmm"
};

// May appears once, as a short name, because its full and short forms are the same word.
constexpr std::array<MonthName, 24> kEnglishMonths = {{
    {"January", 1, true},
    {"February", 2, true},
    {"March", 3, true},
    {"April", 4, true},
    {"June", 6, true},
    {"July", 7, true},
    {"August", 8, true},
    {"September", 9, true},
    {"October", 10, true},
    {"November", 11, true},
    {"December", 12, true},
    {"Jan", 1, false},
    {"Feb", 2, false},
    {"Mar", 3, false},
    {"Apr", 4, false},
    {"May", 5, false},
    {"Jun", 6, false},
    {"Jul", 7, false},
    {"Aug", 8, false},
    {"Sept", 9, false},
    {"Sep", 9, false},
    {"Oct", 10, false},
    {"Nov", 11, false},
    {"Dec", 12, false},
}};

// The escapes in the third name are the UTF-8 bytes of the a with umlaut; the last escape ends at
// the r, which is no hex digit.
constexpr std::array<MonthName, 12> kGermanMonths = {{
    {"Januar", 1, true},
    {"Februar", 2, true},
    {"M\xC3\xA4rz", 3, true},
    {"April", 4, true},
    {"Mai", 5, true},
    {"Juni", 6, true},
    {"Juli", 7, true},
    {"August", 8, true},
    {"September", 9, true},
    {"Oktober", 10, true},
    {"November", 11, true},
    {"Dezember", 12, true},
}};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isLetter(char c)
{
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters and count as letters, so a month
    // name does not end in front of an accented letter. The cast matters where char is signed.
    return (lower(c) >= 'a' && lower(c) <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

// A run of 1 to maxDigits digits at i.
struct Part {
    int value = 0;
    int digits = 0;
};

bool readPart(std::string_view t, std::size_t& i, int maxDigits, Part& part)
{
    part = {};
    while (i < t.size() && isDigit(t[i]) && part.digits < maxDigits) {
        part.value = part.value * 10 + (t[i] - '0');
        ++part.digits;
        ++i;
    }
    // A further digit makes the part fail instead of being cut short: with maxDigits 2, "15."
    // gives 15 and "150" fails. The index has moved even on failure, so callers give up rather
    // than retry from it.
    return part.digits > 0 && (i >= t.size() || !isDigit(t[i]));
}

bool skip(std::string_view t, std::size_t& i, char c)
{
    if (i < t.size() && t[i] == c) {
        ++i;
        return true;
    }
    return false;
}

// The month name at i, matched without regard to case and ending where a word ends.
template <std::size_t N>
const MonthName* monthAt(std::string_view t, std::size_t& i, const std::array<MonthName, N>& names)
{
    for (const MonthName& month : names) {
        const std::string_view name = month.name;
        // Needs i to be no greater than t.size(), or the unsigned subtraction wraps round.
        if (t.size() - i < name.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t k = 0; k < name.size() && same; ++k) {
            same = lower(t[i + k]) == lower(name[k]);
        }
        const std::size_t end = i + name.size();
        // The word-end test keeps "Mar" from matching the start of "March", so the result does not
        // hang on the order of the table. The index moves only on a match.
        if (same && (end >= t.size() || !isLetter(t[end]))) {
            i = end;
            return &month;
        }
    }
    return nullptr;
}

struct NumericDate {
    Part first;
    Part second;
    Part third;
    char separator = 0;
};

bool readNumericDate(std::string_view t, NumericDate& date)
{
    std::size_t i = 0;
    // The end test comes before the separator is read, since t[i] would otherwise lie past the
    // text.
    if (!readPart(t, i, 4, date.first) || i >= t.size()) {
        return false;
    }
    date.separator = t[i];
    if (date.separator != '-' && date.separator != '/' && date.separator != '.') {
        return false;
    }
    ++i;
    // The second separator must equal the first: "15.03/2026" is refused.
    if (!readPart(t, i, 2, date.second) || !skip(t, i, date.separator)
        || !readPart(t, i, 4, date.third) || i != t.size()) {
        return false;
    }
    if (date.first.digits == 4) {
        // "2020.1.1" is more often a version than a date.
        return date.third.digits <= 2
            && (date.separator != '.' || (date.second.digits == 2 && date.third.digits == 2));
    }
    // Three leading digits are neither a year nor a day or month.
    if (date.first.digits > 2) {
        return false;
    }
    // "3/15/26" passes, "15.03.26" does not.
    return date.third.digits == 4 || (date.third.digits == 2 && date.separator == '/');
}

int fullYear(const Part& year)
{
    // Two-digit years as spreadsheets read them: 00 to 29 in this century.
    if (year.digits == 2) {
        // 29 becomes 2029 and 30 becomes 1930.
        return year.value < 30 ? 2000 + year.value : 1900 + year.value;
    }
    return year.value;
}

void appendField(std::string& code, char letter, int digits)
{
    // One letter for one digit and two for two, so "3" stays "3" and "03" keeps its zero.
    code.append(static_cast<std::size_t>(digits >= 2 ? 2 : 1), letter);
}

void appendSeparator(std::string& code, char separator)
{
    if (separator == '/') {
        code += '\\'; // a bare slash is the reader's own date separator
    }
    code += separator;
}

void appendYear(std::string& code, const Part& year)
{
    code += year.digits == 4 ? "yyyy" : "yy";
}

LxDateReading dated(int year, int month, int day, std::string code)
{
    LxDateReading reading;
    // Validity is checked first because serialDay() expects a real date. The serial may be filled
    // in while ok is still false, so callers must go by ok.
    if (!LxDateReader::isValidDate(year, month, day)) {
        return reading;
    }
    reading.serial = LxDateReader::serialDay(year, month, day);
    if (reading.serial < kFirstSerial) {
        return reading;
    }
    reading.ok = true;
    reading.formatCode = std::move(code);
    return reading;
}

LxDateReader::Order orderOf(const NumericDate& date)
{
    using Order = LxDateReader::Order;
    if (date.first.digits == 4) {
        return Order::NotANumericDate;
    }
    const int year = fullYear(date.third);
    // Both readings are tried against the calendar, not just against 12. 15.03.2026 works only day
    // first, 03/04/2026 works both ways, and 29.02.2025 works neither way because 2025 is no leap
    // year.
    const bool dayFirst = LxDateReader::isValidDate(year, date.second.value, date.first.value);
    const bool monthFirst = LxDateReader::isValidDate(year, date.first.value, date.second.value);
    if (dayFirst && monthFirst) {
        return date.first.value == date.second.value ? Order::SameEitherWay : Order::Either;
    }
    return dayFirst ? Order::DayFirst : (monthFirst ? Order::MonthFirst : Order::Neither);
}

LxDateReading readNumeric(const NumericDate& date, DateOrder order)
{
    std::string code;
    // Year-first dates are read as year, month, day; the document's order plays no part.
    if (date.first.digits == 4) {
        code = "yyyy";
        appendSeparator(code, date.separator);
        appendField(code, 'm', date.second.digits);
        appendSeparator(code, date.separator);
        appendField(code, 'd', date.third.digits);
        return dated(date.first.value, date.second.value, date.third.value, std::move(code));
    }
    bool dayFirst = false;
    switch (orderOf(date)) {
    case LxDateReader::Order::DayFirst:
        dayFirst = true;
        break;
    case LxDateReader::Order::SameEitherWay:
        // Either reading gives this day; the format follows the document where it can.
        dayFirst = order != DateOrder::MonthFirst;
        break;
    case LxDateReader::Order::MonthFirst:
        break;
    case LxDateReader::Order::Either:
        // Without a known order, an ambiguous date is left unread rather than guessed.
        if (order == DateOrder::Unsettled) {
            return {};
        }
        dayFirst = order == DateOrder::DayFirst;
        break;
    default:
        return {};
    }
    const Part& day = dayFirst ? date.first : date.second;
    const Part& month = dayFirst ? date.second : date.first;
    // Fields are written in page order, whichever of them is the day. "3/15/26" can only be month
    // first and yields m\/dd\/yy, with the year taken as 2026.
    appendField(code, dayFirst ? 'd' : 'm', date.first.digits);
    appendSeparator(code, date.separator);
    appendField(code, dayFirst ? 'm' : 'd', date.second.digits);
    appendSeparator(code, date.separator);
    appendYear(code, date.third);
    return dated(fullYear(date.third), month.value, day.value, std::move(code));
}

void appendMonth(std::string& code, const MonthName& month, bool point)
{
    code += month.full ? "mmmm" : "mmm";
    if (point) {
        code += '.';
    }
}

// 14 Mar 2023, 14-Mar-23, 14 March 2023, 14. März 2023.
LxDateReading readDayMonthYear(std::string_view t)
{
    std::size_t i = 0;
    Part day;
    if (!readPart(t, i, 2, day)) {
        return {};
    }
    const bool german = skip(t, i, '.');
    // At the end of the text a blank stands in, so t[i] is not read there; the skip() below then
    // fails. A point after the day allows only a blank as separator.
    const char separator = german || i >= t.size() ? ' ' : t[i];
    if ((separator != ' ' && separator != '-') || !skip(t, i, separator)) {
        return {};
    }
    // German names are tried only after "14." and win over English ones spelt alike, such as
    // April. English names remain the fallback, so the language prefix depends on the name found,
    // not on the point.
    const MonthName* month = german ? monthAt(t, i, kGermanMonths) : nullptr;
    const bool germanName = month != nullptr;
    if (month == nullptr) {
        month = monthAt(t, i, kEnglishMonths);
    }
    if (month == nullptr) {
        return {};
    }
    // Only short names may carry a point, which is then repeated in the format code.
    const bool point = !month->full && skip(t, i, '.');
    Part year;
    // The separator must be the same on both sides of the month. A two-digit year needs hyphens:
    // "14-Mar-23" passes, "14 Mar 23" does not.
    if (!skip(t, i, separator) || !readPart(t, i, 4, year) || i != t.size()
        || (year.digits != 4 && !(year.digits == 2 && separator == '-'))) {
        return {};
    }
    std::string code(germanName ? kGerman : kEnglish);
    appendField(code, 'd', day.digits);
    // A German "14. März 2023" ends up as [$-407]dd. mmmm yyyy.
    if (german) {
        code += '.';
    }
    code += separator;
    appendMonth(code, *month, point);
    code += separator;
    appendYear(code, year);
    return dated(fullYear(year), month->month, day.value, std::move(code));
}

// March 14, 2023; Mar 14 2023; Mar. 14, 2023.
LxDateReading readMonthDayYear(std::string_view t)
{
    std::size_t i = 0;
    const MonthName* month = monthAt(t, i, kEnglishMonths);
    if (month == nullptr) {
        return {};
    }
    const bool point = !month->full && skip(t, i, '.');
    Part day;
    if (!skip(t, i, ' ') || !readPart(t, i, 2, day)) {
        return {};
    }
    // The comma is optional and is copied to the code only if present: "Mar. 14, 2023" gives
    // [$-409]mmm. dd, yyyy.
    const bool comma = skip(t, i, ',');
    Part year;
    if (!skip(t, i, ' ') || !readPart(t, i, 4, year) || year.digits != 4 || i != t.size()) {
        return {};
    }
    std::string code(kEnglish);
    appendMonth(code, *month, point);
    code += ' ';
    appendField(code, 'd', day.digits);
    if (comma) {
        code += ',';
    }
    code += " yyyy";
    return dated(year.value, month->month, day.value, std::move(code));
}

} // namespace

bool LxDateReader::isValidDate(int year, int month, int day)
{
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month range must be checked before the month indexes the table below.
    if (year < 1 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[static_cast<std::size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
}

std::int32_t LxDateReader::serialDay(int year, int month, int day)
{
    // Days from the civil date (H. Hinnant's algorithm), counted from 1899-12-30.
    const auto daysFromCivil = [](int y, int m, int d) {
        // January and February count as the end of the previous year, which puts the leap day last
        // in the shifted year.
        y -= m <= 2 ? 1 : 0;
        const int era = (y >= 0 ? y : y - 399) / 400;
        const int yearOfEra = y - era * 400;
        // With March as month 0, the term in 153 gives the days before the month: for April (153 +
        // 2) / 5 = 31.
        const int dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
        return era * 146097 + dayOfEra - 719468;
    };
    // The fixed offset inside the lambda cancels out in this difference. 1 March 1900 comes out as
    // 61, the value of kFirstSerial.
    return daysFromCivil(year, month, day) - daysFromCivil(1899, 12, 30);
}

LxDateReader::Order LxDateReader::orderShown(std::string_view text)
{
    NumericDate date;
    if (text.size() > kLongestDateText || !readNumericDate(text, date)) {
        return Order::NotANumericDate;
    }
    return orderOf(date);
}

LxDateReading LxDateReader::read(std::string_view text, DateOrder order)
{
    // Six characters is the shortest date matched, as in "3/1/26"; the test also makes front()
    // valid below.
    if (text.size() < 6 || text.size() > kLongestDateText) {
        return {};
    }
    if (isDigit(text.front())) {
        NumericDate date;
        // Once the text has the numeric shape, that result is final, even when the date is
        // ambiguous or impossible.
        if (readNumericDate(text, date)) {
            return readNumeric(date, order);
        }
        return readDayMonthYear(text);
    }
    return readMonthDayYear(text);
}

} // namespace sw
