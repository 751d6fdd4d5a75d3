/*
 * Checks how a piece of text becomes a typed number, percentage, amount or date, and how a cell
 * then takes it over. Tables of texts go through LxValueTyping::recognise with the conventions
 * given by hand, and the kind, the stored value and the number format code are compared as
 * strings. The last test goes one level up: it feeds texts into a manager's evidence, lets
 * typeValue settle the conventions from that and the manager's setting, and then looks at the cell
 * and the style sheet. The expected codes describe how the text looked, so a change in recognition
 * often shows in the code while the value stays the same.
 */
#include "layout/LxValueTyping.h"

#include "TestPage.h"
#include "foundation/LxRef.h"
#include "layout/ExcelFonts.h"
#include "layout/ExcelStyleNumFmt.h"
#include "layout/Excelxf.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelStyle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace sw {
namespace {

using Kind = LxTypedValue::Kind;

// What a text gives under one set of conventions: its kind, stored value and format code.
struct Outcome {
    Kind kind;
    // Compared character by character, so trailing zeros count: "12.50" and "12.5" are different
    // outcomes although they are the same number.
    std::string value;
    // Empty for text and for whole numbers that need no format of their own, such as "1234".
    std::string code;
};

// Text must come back with an empty value and an empty code as well, so a rejected text may not
// leave half a result behind.
const Outcome kText = {LxTypedValue::NotANumber, "", ""};

// The code may be left out only where the number needs none. Fifteen digits, a bracket or a sign
// on a zero all call for one.
Outcome plain(const std::string& value, const std::string& code = "")
{
    return {LxTypedValue::PlainNumber, value, code};
}
// The value is the fraction, not the figure before the sign: the decimal point moves two places
// left and no digit is dropped, so "12.50%" is stored as 0.1250 and "100%" as 1.00.
Outcome percent(const std::string& value, const std::string& code)
{
    return {LxTypedValue::Percentage, value, code};
}
// The value holds no separators; the grouping lives in the code alone.
Outcome grouped(const std::string& value, const std::string& code)
{
    return {LxTypedValue::GroupedNumber, value, code};
}
Outcome currency(const std::string& value, const std::string& code)
{
    return {LxTypedValue::Currency, value, code};
}
// The value keeps the exponent as written, with its sign and leading zeros ("1E+05"), but a small
// e becomes a capital one.
Outcome scientific(const std::string& value, const std::string& code)
{
    return {LxTypedValue::Scientific, value, code};
}

// These are UTF-8 bytes. A hex escape swallows every hex digit after it, so a digit written
// straight behind one in the same literal would change the byte. The tables therefore join the
// pieces with +.
const std::string kEuro = "\xE2\x82\xAC";
const std::string kPound = "\xC2\xA3";
const std::string kYen = "\xC2\xA5";
// Both this and the en dash below count as a minus directly before the digits. Between two years
// the en dash makes a range, which stays text.
const std::string kMinus = "\xE2\x88\x92"; // U+2212
const std::string kEnDash = "\xE2\x80\x93";
// The no-break, narrow no-break and thin spaces can separate thousand groups just as an ordinary
// space does, but one number may use only one kind.
const std::string kNoBreak = "\xC2\xA0";
const std::string kNarrowNoBreak = "\xE2\x80\xAF";
const std::string kThin = "\xE2\x80\x89";

// The third member is left out here. The test of chosen modes sets it to true, and the same dollar
// amount then gives a different result.
constexpr LxNumberConventions kComma = {ThousandsMode::Comma, DateOrder::Unsettled};
constexpr LxNumberConventions kDot = {ThousandsMode::Dot, DateOrder::Unsettled};

// Uses EXPECT rather than ASSERT, so one wrong text reports its kind, value and code together and
// the rest of the table still runs. The quotes in the message make blanks at either end visible.
void expectOutcome(const std::string& text, const LxNumberConventions& conventions,
    const Outcome& want, const char* mode)
{
    const LxTypedValue got = LxValueTyping::recognise(text, conventions);
    EXPECT_EQ(got.kind, want.kind) << "'" << text << "' in the " << mode << " mode";
    EXPECT_EQ(got.value, want.value) << "'" << text << "' in the " << mode << " mode";
    EXPECT_EQ(got.formatCode, want.code) << "'" << text << "' in the " << mode << " mode";
}

// One text with its outcome under each convention. Both are always spelled out, since a text that
// is valid in both modes can mean two numbers a thousand times apart.
struct Case {
    std::string text;
    Outcome comma; // 1,234.56
    Outcome dot; // 1.234,56
};

void expectCases(const std::vector<Case>& cases)
{
    for (const Case& each : cases) {
        expectOutcome(each.text, kComma, each.comma, "comma");
        expectOutcome(each.text, kDot, each.dot, "dot");
    }
}

// The code repeats the decimals as written: "12.50" gives 0.00, and ".5" gives #.0 so that no zero
// appears before the point. In the dot mode a point is still a decimal mark when it cannot be a
// thousand mark: "12.50" has only two digits after it, and "0.125" would start its groups with a
// zero. "7.125" can be grouped, so it becomes 7125 there. The limit of 15 counts significant
// digits only, so the long fraction ending in a single 1 passes.
TEST(LxValueTyping, PlainNumbersKeepTheirDecimalsAndCodesStayText)
{
    expectCases({
        {"1234", plain("1234"), plain("1234")},
        {"0", plain("0"), plain("0")},
        {"2013", plain("2013"), plain("2013")}, // a year alone is a number, not a date
        {"12.50", plain("12.50", "0.00"), plain("12.50", "0.00")},
        {"0.5", plain("0.5", "0.0"), plain("0.5", "0.0")},
        {".5", plain("0.5", "#.0"), plain("0.5", "#.0")},
        // Three decimals are a thousand group in the dot mode.
        {"7.125", plain("7.125", "0.000"), grouped("7125", "[$-407]#,##0")},
        {"0.125", plain("0.125", "0.000"), plain("0.125", "0.000")},
        {"1234.5678", plain("1234.5678", "0.0000"), plain("1234.5678", "0.0000")},
        // General would show twelve digits in scientific notation.
        {"123456789012", plain("123456789012", "0"), plain("123456789012", "0")},
        {"123456789012345", plain("123456789012345", "0"), plain("123456789012345", "0")},
        // More than 15 significant digits would not survive as a number.
        {"1234567890123456", kText, kText},
        {"1,234,567,890,123,456", kText, kText},
        {"0.0000000000000001", plain("0.0000000000000001", "0.0000000000000000"),
            plain("0.0000000000000001", "0.0000000000000000")},
        // Codes, references, ranges, versions, phone numbers.
        {"007", kText, kText},
        {"00.5", kText, kText},
        {"0123-456789", kText, kText},
        {"2013" + kEnDash + "2017", kText, kText},
        {"2013-2017", kText, kText},
        {"5-3", kText, kText},
        {"1.2.3", kText, kText},
        {"+49 30 1234567", kText, kText},
        {"555 123 4567", kText, kText},
        {"(555) 123-4567", kText, kText},
        {"12 34", kText, kText},
        {"1e5x", kText, kText},
        {"12.", kText, kText},
        {".", kText, kText},
        {"", kText, kText},
        // Blanks around a number only place it.
        {" 12", plain("12"), plain("12")},
        {"         100.00 ", plain("100.00", "0.00"), plain("100.00", "0.00")},
        {"1,586  ", grouped("1586", "#,##0"), plain("1.586", "[$-407]0.000")},
        {"7\t", plain("7"), plain("7")},
        {kNoBreak + "12" + kThin, plain("12"), plain("12")},
        {" ", kText, kText},
        {"Total", kText, kText},
    });
}

// A format code has sections for positive, negative and zero values, split by semicolons. "(12)"
// needs two of them, 0;(0), to show its brackets again. A zero written negative is stored without
// its sign and so needs the third section, as in 0;(0);(0). A leading plus goes into the first
// section, and the other two keep a plain look: +0;-0;0. The [$-407] prefix stands once, before
// the first section.
TEST(LxValueTyping, NegativesAndPlusSignsAreNumbersInEveryForm)
{
    expectCases({
        {"-5", plain("-5"), plain("-5")},
        {"-0.25", plain("-0.25", "0.00"), plain("-0.25", "0.00")},
        {"-12.50", plain("-12.50", "0.00"), plain("-12.50", "0.00")},
        {kMinus + "38", plain("-38"), plain("-38")},
        {kEnDash + "38", plain("-38"), plain("-38")},
        {kMinus + "1,234.50", grouped("-1234.50", "#,##0.00"), kText},
        {"-1,234", grouped("-1234", "#,##0"), plain("-1.234", "[$-407]0.000")},
        {"-3.5%", percent("-0.035", "0.0%"), percent("-0.035", "0.0%")},
        {"(1,234.56)", grouped("-1234.56", "#,##0.00;(#,##0.00)"), kText},
        {"(1.234,56)", kText, grouped("-1234.56", "[$-407]#,##0.00;(#,##0.00)")},
        {"(12)", plain("-12", "0;(0)"), plain("-12", "0;(0)")},
        {"(1995)", kText, kText}, // a year, as citations write it
        {"(1,995)", grouped("-1995", "#,##0;(#,##0)"), plain("-1.995", "[$-407]0.000;(0.000)")},
        {"(2500)", plain("-2500", "0;(0)"), plain("-2500", "0;(0)")},
        {"($1995)", currency("-1995", "\\$0;(\\$0)"), currency("-1995", "\\$0;(\\$0)")},
        {"(5.2%)", percent("-0.052", "0.0%;(0.0%)"), percent("-0.052", "0.0%;(0.0%)")},
        // A zero written negative is stored as zero; the zero section shows it as written.
        {"(0.0)", plain("0.0", "0.0;(0.0);(0.0)"), plain("0.0", "0.0;(0.0);(0.0)")},
        {"(0)", plain("0", "0;(0);(0)"), plain("0", "0;(0);(0)")},
        {"-0", plain("0", "0;-0;-0"), plain("0", "0;-0;-0")},
        {kMinus + "0.00", plain("0.00", "0.00;-0.00;-0.00"), plain("0.00", "0.00;-0.00;-0.00")},
        {"$(0.00)", currency("0.00", "\\$0.00;\\$(0.00);\\$(0.00)"),
            currency("0.00", "\\$0.00;\\$(0.00);\\$(0.00)")},
        {"(0.0%)", percent("0.000", "0.0%;(0.0%);(0.0%)"), percent("0.000", "0.0%;(0.0%);(0.0%)")},
        {"(0.01)", plain("-0.01", "0.00;(0.00)"), plain("-0.01", "0.00;(0.00)")},
        {"+12", plain("12", "+0;-0;0"), plain("12", "+0;-0;0")},
        {"+3.5%", percent("0.035", "+0.0%;-0.0%;0.0%"), percent("0.035", "+0.0%;-0.0%;0.0%")},
        // The sign stands directly before the digits, once.
        {"- 5", kText, kText},
        {kEnDash + " 5", kText, kText},
        {"--5", kText, kText},
        {"+-5", kText, kText},
        {"(-5)", kText, kText},
        {"-(5)", kText, kText},
        {"(5", kText, kText},
        {"()", kText, kText},
        {"5-", kText, kText},
    });
}

TEST(LxValueTyping, ThousandGroupsAndDecimalMarksFollowTheMode)
{
    expectCases({
        {"2,753,438", grouped("2753438", "#,##0"), kText},
        {"1,234.56", grouped("1234.56", "#,##0.00"), kText},
        {"1,234.5", grouped("1234.5", "#,##0.0"), kText},
        {"1.234,56", kText, grouped("1234.56", "[$-407]#,##0.00")},
        {"12.345.678", kText, grouped("12345678", "[$-407]#,##0")},
        {"1,234", grouped("1234", "#,##0"), plain("1.234", "[$-407]0.000")},
        {"1.234", plain("1.234", "0.000"), grouped("1234", "[$-407]#,##0")},
        {"0,5", kText, plain("0.5", "[$-407]0.0")},
        {"123,45", kText, plain("123.45", "[$-407]0.00")},
        {"-7,25", kText, plain("-7.25", "[$-407]0.00")},
        {",5", kText, plain("0.5", "[$-407]#.0")},
        {"12,34", kText, plain("12.34", "[$-407]0.00")},
        {"1234,567", kText, plain("1234.567", "[$-407]0.000")},
        {"1,23,456", kText, kText},
        {"1,234,56", kText, kText},
        {"1.234.5", kText, kText},
        {"1,2345", kText, plain("1.2345", "[$-407]0.0000")},
        {"0,123", kText, plain("0.123", "[$-407]0.000")},
        {"01,234", kText, kText},
        // Spaces of every width group thousands in both modes.
        {"10 000", grouped("10000", "#\\ ##0"), grouped("10000", "#\\ ##0")},
        {"1" + kNoBreak + "234" + kNoBreak + "567", grouped("1234567", "#\\ ###\\ ##0"),
            grouped("1234567", "#\\ ###\\ ##0")},
        {"1" + kNarrowNoBreak + "234", grouped("1234", "#\\ ##0"), grouped("1234", "#\\ ##0")},
        {"1" + kThin + "234.5", grouped("1234.5", "#\\ ##0.0"), kText},
        {"1 234,56", kText, grouped("1234.56", "[$-407]#\\ ##0.00")},
        {"1 234" + kNoBreak + "567", kText, kText}, // one kind of space in a number
        {"1 234,567.8", kText, kText},
        {"1234 567", kText, kText},
    });
}

// "1,250%" shows the order of the steps: the mode settles the number first, then the point moves.
// The comma mode reads 1250 and stores 12.50; the dot mode reads 1.250 and stores 0.01250. A blank
// before the sign is kept in the code as an escaped space, whichever blank it was.
TEST(LxValueTyping, PercentagesKeepEveryDigit)
{
    expectCases({
        {"45%", percent("0.45", "0%"), percent("0.45", "0%")},
        {"12.5%", percent("0.125", "0.0%"), percent("0.125", "0.0%")},
        {"12.50%", percent("0.1250", "0.00%"), percent("0.1250", "0.00%")},
        {"0.5%", percent("0.005", "0.0%"), percent("0.005", "0.0%")},
        {"0.0001%", percent("0.000001", "0.0000%"), percent("0.000001", "0.0000%")},
        {"100%", percent("1.00", "0%"), percent("1.00", "0%")},
        {"1,250%", percent("12.50", "#,##0%"), percent("0.01250", "[$-407]0.000%")},
        {"12,5%", kText, percent("0.125", "[$-407]0.0%")},
        {"12,5 %", kText, percent("0.125", "[$-407]0.0\\ %")},
        {"45 %", percent("0.45", "0\\ %"), percent("0.45", "0\\ %")},
        {"45" + kNoBreak + "%", percent("0.45", "0\\ %"), percent("0.45", "0\\ %")},
        {"%45", kText, kText},
        {"45%%", kText, kText},
        {"45%x", kText, kText},
        {"$5%", kText, kText},
    });
}

// The code has as many zeros after the E as the exponent has digits, and a plus only if one was
// written: "1.5E-3" gives 0.0E-0 and "1E+05" gives 0E+00. Thousand groups do not mix with an
// exponent, so "1,234E5" is text in the comma mode and 1.234E5 in the dot mode.
TEST(LxValueTyping, ScientificNotationKeepsItsExponent)
{
    expectCases({
        {"1.5E-3", scientific("1.5E-3", "0.0E-0"), scientific("1.5E-3", "0.0E-0")},
        {"6.02e23", scientific("6.02E23", "0.00E-00"), scientific("6.02E23", "0.00E-00")},
        {"1E+05", scientific("1E+05", "0E+00"), scientific("1E+05", "0E+00")},
        {"-2.5E-10", scientific("-2.5E-10", "0.0E-00"), scientific("-2.5E-10", "0.0E-00")},
        {"1,5E-3", kText, scientific("1.5E-3", "[$-407]0.0E-0")},
        {"1.5E999", kText, kText}, // beyond a double
        {"1.5E1000", kText, kText},
        {"1,234E5", kText, scientific("1.234E5", "[$-407]0.000E-0")},
        {"1.5E", kText, kText},
        {"E5", kText, kText},
        {"$1E5", kText, kText},
    });
}

// The given mode is tried first, and the other one only if that fails. "-$1,234" therefore becomes
// -1.234 in the dot mode, while "$1,234.50", which cannot be read that way, falls back to 1234.50.
// The dollar sign is escaped with a backslash and other signs are quoted; a bare question mark
// would be a digit placeholder in a code. Three capital letters are not enough for a currency:
// "NET 30" stays text. The 15-digit limit holds here too, with cents counted.
TEST(LxValueTyping, CurrencyAmountsKeepTheirSignInItsPlace)
{
    expectCases({
        {"$1,234.50", currency("1234.50", "\\$#,##0.00"), currency("1234.50", "\\$#,##0.00")},
        {"1,234.50$", currency("1234.50", "#,##0.00\\$"), currency("1234.50", "#,##0.00\\$")},
        {"-$1,234", currency("-1234", "\\$#,##0"), currency("-1.234", "[$-407]\\$0.000")},
        {"$-12", currency("-12", "\\$0"), currency("-12", "\\$0")},
        {"$ 12", currency("12", "\\$\\ 0"), currency("12", "\\$\\ 0")},
        {"12.50$", currency("12.50", "0.00\\$"), currency("12.50", "0.00\\$")},
        {"12.5 $", currency("12.5", "0.0\\ \\$"), currency("12.5", "0.0\\ \\$")},
        {"$1.234", currency("1.234", "\\$0.000"), currency("1234", "[$-407]\\$#,##0")},
        {"?12", currency("12", "\"?\"0"), currency("12", "\"?\"0")},
        // An amount that reads only the other way is still read: the sign says it is money.
        {kEuro + "12,50", currency("12.50", "[$-407]\"" + kEuro + "\"0.00"),
            currency("12.50", "[$-407]\"" + kEuro + "\"0.00")},
        {"1.234,56 " + kEuro, currency("1234.56", "[$-407]#,##0.00\\ \"" + kEuro + "\""),
            currency("1234.56", "[$-407]#,##0.00\\ \"" + kEuro + "\"")},
        {kEuro + " 12.50", currency("12.50", "[$" + kEuro + "-2]\\ 0.00"),
            currency("12.50", "[$" + kEuro + "-2]\\ 0.00")},
        {kPound + "1,200", currency("1200", "\"" + kPound + "\"#,##0"),
            currency("1.200", "[$-407]\"" + kPound + "\"0.000")},
        {kYen + "12", currency("12", "\"" + kYen + "\"0"), currency("12", "\"" + kYen + "\"0")},
        {"USD 1,234.00", currency("1234.00", "\"USD\"\\ #,##0.00"),
            currency("1234.00", "\"USD\"\\ #,##0.00")},
        {"1.234,00 EUR", currency("1234.00", "[$-407]#,##0.00\\ \"EUR\""),
            currency("1234.00", "[$-407]#,##0.00\\ \"EUR\"")},
        {"CHF12", currency("12", "\"CHF\"0"), currency("12", "\"CHF\"0")},
        {"($1,234.56)", currency("-1234.56", "\\$#,##0.00;(\\$#,##0.00)"),
            currency("-1234.56", "\\$#,##0.00;(\\$#,##0.00)")},
        {"$(1,234)", currency("-1234", "\\$#,##0;\\$(#,##0)"),
            currency("-1.234", "[$-407]\\$0.000;\\$(0.000)")},
        {"+$5", currency("5", "+\\$0;-\\$0;\\$0"), currency("5", "+\\$0;-\\$0;\\$0")},
        // Not amounts: a sign twice or inside, a word that is no currency code.
        {"$12$", kText, kText},
        {"1$2", kText, kText},
        {"$", kText, kText},
        {"$$12", kText, kText},
        {"USDX 5", kText, kText},
        {"USD", kText, kText},
        {"NET 30", kText, kText},
        {"ALL 12", kText, kText},
        {"usd 12", kText, kText},
        {"12 USD 3", kText, kText},
        {"$99,999,999,999,999.99", kText, kText},
        {"$9,999,999,999,999.99", currency("9999999999999.99", "\\$#,##0.00"),
            currency("9999999999999.99", "\\$#,##0.00")},
    });
}

// A mode the user chose reads every number by itself alone: a currency amount written the
// other way is text, as a plain number written the other way is. A mode the document decided
// lets a foreign currency amount through.
TEST(LxValueTyping, AChosenModeReadsAmountsAndPlainNumbersByOneRule)
{
    // The third member, true, marks the mode as chosen by the user, which turns off the fallback
    // to the other reading.
    const LxNumberConventions chosenDot = {ThousandsMode::Dot, DateOrder::Unsettled, true};
    const LxNumberConventions chosenComma = {ThousandsMode::Comma, DateOrder::Unsettled, true};
    for (const char* text : {"5,200.00", "$13,650.20", "USD 1,234.00"}) {
        expectOutcome(text, chosenDot, kText, "chosen dot");
    }
    for (const char* text : {"5.200,00", "1.234,00 EUR"}) {
        expectOutcome(text, chosenComma, kText, "chosen comma");
    }
    // An amount written the way of the chosen mode is still read; only the fallback is gone.
    expectOutcome(
        "$13.650,20", chosenDot, currency("13650.20", "[$-407]\\$#,##0.00"), "chosen dot");
    // The counterpart without the flag: the currency sign lets "$13,650.20" through, while the
    // bare "5,200.00" on the next line has nothing to justify the other reading and stays text.
    expectOutcome("$13,650.20", kDot, currency("13650.20", "\\$#,##0.00"), "decided dot");
    expectOutcome("5,200.00", kDot, kText, "decided dot");
}

// Gives the day number a spreadsheet stores for a date. The arguments must form a real date,
// because nothing here checks them.
std::string serial(int year, unsigned month, unsigned day)
{
    using namespace std::chrono;
    // The parameter hides the chrono type of the same name, hence the full qualification despite
    // the using directive.
    const sys_days date = ::std::chrono::year(year) / month / day;
    // Spreadsheets count a 29 February 1900 that never existed. Starting from 30 December 1899
    // makes up for it from 1 March 1900 on: 2 days to the new year plus 31 and 28 give 61, the
    // literal in the table below. Earlier dates would be one off, and the table expects them to
    // stay text.
    const sys_days epoch = ::std::chrono::year(1899) / 12 / 30;
    return std::to_string((date - epoch).count());
}

// A part above 12 settles day and month whatever the given order says: "15/03/2026" is 15 March
// even with the month first. If both could be months, an unsettled order leaves the text alone,
// unless they are equal, as in "03/03/2026".
TEST(LxValueTyping, DatesShowAsWrittenWhereTheOrderIsKnown)
{
    struct DateCase {
        std::string text;
        // The order handed to recognise, used only where the text itself leaves day and month
        // open.
        DateOrder order;
        std::string value; // "" when the text stays text
        std::string code;
    };
    const std::string english = "[$-409]";
    // Each code copies the digits and marks as written: "15-3-2026" gives dd-m-yyyy, and slashes
    // are escaped so that they stay slashes. Month names choose a language prefix and mmm or mmmm
    // by their length; "May", which is both short and full, counts as short. With points, a date
    // that starts with the year needs two digits for month and day, so "2020.1.1" is text.
    const std::vector<DateCase> cases = {
        {"2026-03-01", DateOrder::Unsettled, serial(2026, 3, 1), "yyyy-mm-dd"},
        {"2026/3/1", DateOrder::DayFirst, serial(2026, 3, 1), "yyyy\\/m\\/d"},
        {"2014.05.28", DateOrder::Unsettled, serial(2014, 5, 28), "yyyy.mm.dd"},
        {"2020.1.1", DateOrder::DayFirst, "", ""},
        {"03/15/2026", DateOrder::Unsettled, serial(2026, 3, 15), "mm\\/dd\\/yyyy"},
        {"03/15/2026", DateOrder::DayFirst, serial(2026, 3, 15), "mm\\/dd\\/yyyy"},
        {"15.03.2026", DateOrder::Unsettled, serial(2026, 3, 15), "dd.mm.yyyy"},
        {"15/03/2026", DateOrder::MonthFirst, serial(2026, 3, 15), "dd\\/mm\\/yyyy"},
        {"15-3-2026", DateOrder::Unsettled, serial(2026, 3, 15), "dd-m-yyyy"},
        {"03/04/2026", DateOrder::Unsettled, "", ""},
        {"03/04/2026", DateOrder::DayFirst, serial(2026, 4, 3), "dd\\/mm\\/yyyy"},
        {"03/04/2026", DateOrder::MonthFirst, serial(2026, 3, 4), "mm\\/dd\\/yyyy"},
        {"03/03/2026", DateOrder::Unsettled, serial(2026, 3, 3), "dd\\/mm\\/yyyy"},
        {"3/5/26", DateOrder::MonthFirst, serial(2026, 3, 5), "m\\/d\\/yy"},
        {"3/5/99", DateOrder::MonthFirst, serial(1999, 3, 5), "m\\/d\\/yy"},
        {"29.02.2024", DateOrder::Unsettled, serial(2024, 2, 29), "dd.mm.yyyy"},
        {"1900-03-01", DateOrder::Unsettled, "61", "yyyy-mm-dd"},
        {"14 Mar 2023", DateOrder::Unsettled, serial(2023, 3, 14), english + "dd mmm yyyy"},
        {"14-Mar-23", DateOrder::Unsettled, serial(2023, 3, 14), english + "dd-mmm-yy"},
        {"04 Sept 2023", DateOrder::Unsettled, serial(2023, 9, 4), english + "dd mmm yyyy"},
        {"14 March 2023", DateOrder::Unsettled, serial(2023, 3, 14), english + "dd mmmm yyyy"},
        {"March 14, 2023", DateOrder::Unsettled, serial(2023, 3, 14), english + "mmmm dd, yyyy"},
        {"MARCH 14, 2023", DateOrder::Unsettled, serial(2023, 3, 14), english + "mmmm dd, yyyy"},
        {"Mar. 4 2023", DateOrder::Unsettled, serial(2023, 3, 4), english + "mmm. d yyyy"},
        {"May 1, 2023", DateOrder::Unsettled, serial(2023, 5, 1), english + "mmm d, yyyy"},
        {"14. M\xC3\xA4rz 2023", DateOrder::Unsettled, serial(2023, 3, 14), "[$-407]dd. mmmm yyyy"},
        {"1. Oktober 2023", DateOrder::Unsettled, serial(2023, 10, 1), "[$-407]d. mmmm yyyy"},
        // Not dates: impossible days, both parts above 12, before March 1900, two-digit
        // years after points or dashes, pieces of dates, words that merely begin like months.
        {"31.04.2026", DateOrder::DayFirst, "", ""},
        {"29.02.2025", DateOrder::DayFirst, "", ""},
        {"13/13/2026", DateOrder::DayFirst, "", ""},
        {"1900-02-28", DateOrder::Unsettled, "", ""},
        {"1899-12-31", DateOrder::Unsettled, "", ""},
        {"15.03.26", DateOrder::DayFirst, "", ""},
        {"15-03-26", DateOrder::DayFirst, "", ""},
        {"2026-03", DateOrder::Unsettled, "", ""},
        {"2026-03-01-02", DateOrder::Unsettled, "", ""},
        {"2026-03/01", DateOrder::Unsettled, "", ""},
        {"123/4/2026", DateOrder::DayFirst, "", ""},
        {"March 2026", DateOrder::Unsettled, "", ""},
        {"Mar 14", DateOrder::Unsettled, "", ""},
        {"14 Marsh 2023", DateOrder::Unsettled, "", ""},
        {"Marching 14, 2023", DateOrder::Unsettled, "", ""},
        {"14 Mar 23", DateOrder::Unsettled, "", ""},
        {"32 Mar 2023", DateOrder::Unsettled, "", ""},
        {"14 Mar-2023", DateOrder::Unsettled, "", ""},
    };
    for (const DateCase& each : cases) {
        const LxTypedValue got
            = LxValueTyping::recognise(each.text, {ThousandsMode::Comma, each.order});
        // An empty expected value doubles as the sign that the text is no date, so a date case
        // must always name its serial.
        const Kind kind = each.value.empty() ? LxTypedValue::NotANumber : LxTypedValue::Date;
        EXPECT_EQ(got.kind, kind) << each.text;
        EXPECT_EQ(got.value, each.value) << each.text;
        EXPECT_EQ(got.formatCode, each.code) << each.text;
    }
}

// Also guards what happens to a cell that is not typed: it keeps the string type, and the style
// sheet gains no font and no format.
TEST(LxValueTyping, TypesACellInTheRunsFontUnderTheDocumentsConventions)
{
    struct Case {
        std::string text;
        ThousandsMode setting;
        // Becomes the manager's evidence, which matters only when the setting is Automatic.
        std::vector<std::string> seen; // texts of the document so far
        bool typed;
        // Cells that are not typed are expected to read "-1".
        std::string value;
        // Codes such as 0% or #,##0.00 have a built-in id (9 and 4) and are not listed in the
        // style sheet. Others get an entry and a custom id.
        std::int32_t numFmtId; // -1: the first custom id
    };
    const std::vector<Case> cases = {
        {"1234", ThousandsMode::Comma, {}, true, "1234", 0},
        {"45%", ThousandsMode::Dot, {}, true, "0.45", 9},
        {"12.50%", ThousandsMode::Comma, {}, true, "0.1250", 10},
        {"1,234.56", ThousandsMode::Comma, {}, true, "1234.56", 4},
        {"2,753,438", ThousandsMode::Automatic, {}, true, "2753438", 3},
        {"$1,234.50", ThousandsMode::Comma, {}, true, "1234.50", -1},
        // Automatic reads "1.234" by what the document showed so far: comma with nothing.
        {"1.234", ThousandsMode::Automatic, {}, true, "1.234", -1},
        {"1.234", ThousandsMode::Automatic, {"12,50", "1.234,56"}, true, "1234", -1},
        {"1.234", ThousandsMode::Automatic, {"12,50", "1,234.56", "0.5"}, true, "1.234", -1},
        // An explicit mode wins over the evidence.
        {"1.234", ThousandsMode::Comma, {"12,50", "1.234,56"}, true, "1.234", -1},
        // Dates follow the document's order, or the dot mode's region.
        {"03/04/2026", ThousandsMode::Automatic, {}, false, "-1", 0},
        {"03/04/2026", ThousandsMode::Automatic, {"03/25/2026"}, true, serial(2026, 3, 4), -1},
        {"03.04.2026", ThousandsMode::Dot, {}, true, serial(2026, 4, 3), -1},
        {"03.04.2026", ThousandsMode::Automatic, {"0,5"}, true, serial(2026, 4, 3), -1},
        {"12,34", ThousandsMode::Comma, {}, false, "-1", 0},
        {"Total", ThousandsMode::Dot, {}, false, "-1", 0},
    };
    for (const Case& each : cases) {
        // A new manager for each case keeps evidence, fonts and formats apart. The exact counts
        // and ids below depend on it.
        const auto manager = LxRef<LxExcelManager>::adopt(new LxExcelManager());
        manager->thousandSeparator = each.setting;
        for (const std::string& text : each.seen) {
            // The clues must be in before typeValue runs, since it reads the conventions from
            // them. With "12,50" and "1.234,56" seen, "1.234" becomes 1234; with "12,50" against
            // "1,234.56" and "0.5" it stays 1.234.
            manager->evidence.add(LxDocumentEvidence::clueOf(text));
        }
        // Size 9.5, colour 0x336699 and the bold flag are the parts of this run that the font
        // checks at the end look for.
        const auto run = LxRef<Lx_TextInfo>::adopt(
            test::makeItem({each.text, 10, 20, 30, 12, 9.5, 0x336699, true}));
        const auto cell = LxRef<LxExcelCell>::adopt(new LxExcelCell());
        EXPECT_EQ(LxValueTyping::typeValue(*manager, *run, *cell), each.typed) << each.text;
        EXPECT_EQ(cell->value.view(), each.value) << each.text;
        LxExcelStyle& style = *manager->styleSheet();
        if (!each.typed) {
            EXPECT_EQ(cell->type.view(), "s") << each.text;
            EXPECT_EQ(cell->styleIndex, -1) << each.text;
            // One font and one cell format are there even when nothing was typed, so a count of 1
            // means nothing was added.
            EXPECT_EQ(style.fonts()->count(), 1) << each.text;
            EXPECT_EQ(style.cellFormats()->count(), 1) << each.text;
            // There is no style index to follow for such a cell, so the format checks are skipped.
            continue;
        }
        EXPECT_EQ(cell->type.view(), "n") << each.text;
        // The new format comes second, after the one that is always there. ASSERT ends the whole
        // test here, because the lookup below needs a valid index.
        ASSERT_EQ(cell->styleIndex, 1) << each.text;
        const Excelxf* format = style.cellFormatAt(cell->styleIndex);
        // The sheet is new, so the first code without a built-in id gets the first custom one.
        const std::int32_t wanted
            = each.numFmtId < 0 ? LxExcelStyle::kFirstCustomNumFmtId : each.numFmtId;
        EXPECT_EQ(format->numFmtId, wanted) << each.text;
        EXPECT_EQ(style.numberFormats()->count(), each.numFmtId < 0 ? 1 : 0) << each.text;
        const ExcelFonts* font = style.fontAt(format->fontId);
        // The font is dereferenced on the next lines, so a null pointer has to stop the test.
        ASSERT_NE(font, nullptr) << each.text;
        EXPECT_EQ(font->name()->view(), "Arial") << each.text;
        EXPECT_EQ(font->size, 9.5) << each.text;
        EXPECT_EQ(font->bold, 1) << each.text;
        // Puts the three channels back into one number, red highest: 0x33 * 65536 + 0x66 * 256 +
        // 0x99 is 0x336699.
        EXPECT_EQ(font->red * 65536 + font->green * 256 + font->blue, 0x336699) << each.text;
    }
}

} // namespace
} // namespace sw
