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

#include <string>
#include <vector>

namespace sw {
namespace {

using Kind = LxTypedValue::Kind;

// What a text gives in one mode: its kind, stored value and decimals.
struct Outcome {
    Kind kind;
    std::string value;
    std::int32_t decimals;
};

const Outcome kText = {LxTypedValue::NotANumber, "", 0};

Outcome plain(const std::string& value)
{
    return {LxTypedValue::PlainNumber, value, 0};
}
Outcome percent(const std::string& value, std::int32_t decimals)
{
    return {LxTypedValue::Percentage, value, decimals};
}
Outcome grouped(const std::string& value)
{
    return {LxTypedValue::GroupedNumber, value, 0};
}
Outcome currency(const std::string& value, std::int32_t decimals)
{
    return {LxTypedValue::Currency, value, decimals};
}

struct Case {
    std::string text;
    Outcome commaGroups; // mode 0: 1,234.56
    Outcome pointGroups; // mode 1: 1.234,56
};

const std::string kEuro = "\xE2\x82\xAC";
const std::string kFullWidthYuan = "\xEF\xBF\xA5";
const std::string kYen = "\xC2\xA5";

TEST(LxValueTyping, RecognisesNumbersInBothSeparatorModes)
{
    const std::vector<Case> cases = {
        // Plain numbers: digits and at most one point, the text kept as it is.
        {"1234", plain("1234"), plain("1234")},
        {"0.5", plain("0.5"), plain("0.5")},
        {".5", plain(".5"), plain(".5")},
        {"007", plain("007"), plain("007")},
        {"1.2.3", kText, kText},
        {"-5", kText, kText},
        {"+5", kText, kText},
        {" 12", kText, kText},
        {"1e5", kText, kText},
        {".", kText, kText},
        {"", kText, kText},
        // Percentages: the number times 0.01 with six decimals.
        {"45%", percent("0.450000", 0), percent("0.450000", 0)},
        {"-3.5%", percent("-0.035000", 1), kText},
        {"12,5%", kText, percent("0.125000", 1)},
        {"0%", percent("0.000000", 0), percent("0.000000", 0)},
        {"45 %", kText, kText},
        {"%45", kText, kText},
        {"45%%", kText, kText},
        // Grouped numbers: separators out, decimal mark a point.
        {"1,234", grouped("1234"), kText},
        {"1,234.56", grouped("1234.56"), kText},
        {"-12,345,678", grouped("-12345678"), kText},
        {"12,34", kText, kText},
        {"1,5", kText, kText},
        {"1234,567", kText, kText},
        {"1.234", plain("1.234"), grouped("1234")},
        {"1.234,56", kText, grouped("1234.56")},
        {"12.345.678", kText, grouped("12345678")},
        {"1.23", plain("1.23"), plain("1.23")},
        // Currency, comma form first in either mode; the signs go, spaces stay.
        {"$1,234.50", currency("1234.50", 2), currency("1234.50", 2)},
        {"1,234.50$", currency("1234.50", 2), currency("1234.50", 2)},
        {"-$1,234", currency("-1234", 0), currency("-1234", 0)},
        {"$ 12", currency(" 12", 0), currency(" 12", 0)},
        {"12.5 $", currency("12.5 ", 1), currency("12.5 ", 1)},
        {"$1.234", currency("1.234", 3), currency("1.234", 3)},
        {"?12", currency("12", 0), currency("12", 0)},
        // Currency, point form: points out, the comma becomes the decimal point.
        {kEuro + "12,50", currency("12.50", 2), currency("12.50", 2)},
        {"1.234,56 " + kEuro, currency("1234.56 ", 2), currency("1234.56 ", 2)},
        {"$1.234.567,8", currency("1234567.8", 1), currency("1234567.8", 1)},
        // Not currency signs; signs in the middle or twice.
        {kYen + "12", kText, kText},
        {kFullWidthYuan + "12", kText, kText},
        {"$12$", kText, kText},
        {"1$2", kText, kText},
        {"$-12", kText, kText},
        // More than 15 significant digits would not survive as a number.
        {"123456789012345", plain("123456789012345"), plain("123456789012345")},
        {"1234567890123456", kText, kText},
        {"0000000000000000001", plain("0000000000000000001"), plain("0000000000000000001")},
        {"1,234,567,890,123,456", kText, kText},
        {"$99,999,999,999,999.99", kText, kText},
        {"$9,999,999,999,999.99", currency("9999999999999.99", 2), currency("9999999999999.99", 2)},
        {"12345678901234.56%", kText, kText},
    };
    for (const Case& each : cases) {
        for (const std::int32_t mode : {0, 1}) {
            const Outcome& want = mode == 0 ? each.commaGroups : each.pointGroups;
            const LxTypedValue got = LxValueTyping::recognise(each.text, mode);
            EXPECT_EQ(got.kind, want.kind) << "'" << each.text << "' in mode " << mode;
            EXPECT_EQ(got.value, want.value) << "'" << each.text << "' in mode " << mode;
            EXPECT_EQ(got.decimals, want.decimals) << "'" << each.text << "' in mode " << mode;
        }
    }
}

TEST(LxValueTyping, LongTextsStayTextWithoutDeepRecursion)
{
    const std::vector<std::string> texts = {
        std::string(200000, '0') + "%",
        "$" + std::string(200000, ' ') + "12",
        std::string(200000, '0') + ",000",
        std::string(200000, '9'),
        "$" + std::string(LxValueTyping::kLongestNumberText, ' ') + "1",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(LxValueTyping::recognise(text, 0).kind, LxTypedValue::NotANumber);
        EXPECT_EQ(LxValueTyping::recognise(text, 1).kind, LxTypedValue::NotANumber);
    }
    // Zeros do not count as significant digits: a long plain number is still a number.
    const std::string zeros = std::string(1000, '0') + "1";
    EXPECT_EQ(LxValueTyping::recognise(zeros, 0).value, zeros);
    // The longest text the patterns still see.
    const std::string spaced = "$" + std::string(LxValueTyping::kLongestNumberText - 3, ' ') + "12";
    EXPECT_EQ(LxValueTyping::recognise(spaced, 0).value, spaced.substr(1));
}

TEST(LxValueTyping, TypesACellInTheRunsFontOrLeavesItAlone)
{
    struct Case {
        std::string text;
        std::int32_t mode;
        bool typed;
        std::string value;
        std::int32_t numFmtId; // -1: the first custom id
    };
    const std::vector<Case> cases = {
        {"1234", 0, true, "1234", 0},
        {"45%", 1, true, "0.450000", 9},
        {"12.5%", 0, true, "0.125000", 10},
        {"1.234,56", 1, true, "1234.56", 40},
        {"$1,234.50", 0, true, "1234.50", LxExcelStyle::kFirstCustomNumFmtId},
        {"12,34", 0, false, "-1", 0},
        {"Total", 1, false, "-1", 0},
    };
    for (const Case& each : cases) {
        const auto manager = LxRef<LxExcelManager>::adopt(new LxExcelManager());
        manager->thousandSeparator = each.mode;
        const auto run = LxRef<Lx_TextInfo>::adopt(
            test::makeItem({each.text, 10, 20, 30, 12, 9.5, 0x336699, true}));
        const auto cell = LxRef<LxExcelCell>::adopt(new LxExcelCell());
        EXPECT_EQ(LxValueTyping::typeValue(*manager, *run, *cell), each.typed) << each.text;
        EXPECT_EQ(cell->value.view(), each.value) << each.text;
        LxExcelStyle& style = *manager->styleSheet();
        if (!each.typed) {
            EXPECT_EQ(cell->type.view(), "s") << each.text;
            EXPECT_EQ(cell->styleIndex, -1) << each.text;
            EXPECT_EQ(style.fonts()->count(), 1) << each.text;
            EXPECT_EQ(style.cellFormats()->count(), 1) << each.text;
            continue;
        }
        EXPECT_EQ(cell->type.view(), "n") << each.text;
        ASSERT_EQ(cell->styleIndex, 1) << each.text;
        const Excelxf* format = style.cellFormatAt(cell->styleIndex);
        EXPECT_EQ(format->numFmtId, each.numFmtId) << each.text;
        const ExcelFonts* font = style.fontAt(format->fontId);
        ASSERT_NE(font, nullptr) << each.text;
        EXPECT_EQ(font->name()->view(), "Arial") << each.text;
        EXPECT_EQ(font->size, 9.5) << each.text;
        EXPECT_EQ(font->bold, 1) << each.text;
        EXPECT_EQ(font->red * 65536 + font->green * 256 + font->blue, 0x336699) << each.text;
    }
}

} // namespace
} // namespace sw
