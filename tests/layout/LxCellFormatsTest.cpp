/*
 * Checks how cells come to share formats in a style sheet, and which font and alignment a text
 * cell gets. Number cells start as text, which numberCell types before asking for a format; text
 * cells start as pieces, which content turns into one measured item for textCellFormat. A style
 * keeps what earlier requests added, so within a test that reuses one style the order of requests
 * decides the indexes and ids expected later.
 */
#include "layout/LxCellFormats.h"

#include "TestPage.h"
#include "layout/ExcelFonts.h"
#include "layout/ExcelStyleNumFmt.h"
#include "layout/Excelxf.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelStringItem.h"
#include "layout/LxExcelStyle.h"
#include "layout/LxRectangle.h"
#include "tests/foundation/TraceRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace sw {
namespace {

// Kept as a string of its own because a hex escape takes in all hex digits that follow it: written
// in one literal with 12,50, the last escape would swallow the 12.
const std::string kEuro = "\xE2\x82\xAC";

// Only the size is set, so size alone tells one test font from another, such as f1 at 10 and f2 at
// 11.
std::int32_t addFont(LxExcelStyle& style, double size)
{
    auto* font = new ExcelFonts();
    font->size = size;
    return style.findOrAddFont(font);
}

// A number cell's format as the grid builder asks for it: typed in mode, in font fontId.
std::int32_t numberCell(LxExcelStyle& style, std::int32_t fontId, const std::string& text,
    ThousandsMode mode = ThousandsMode::Comma)
{
    const LxTypedValue typed = LxValueTyping::recognise(text, {mode, DateOrder::Unsettled});
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_NE(typed.kind, LxTypedValue::NotANumber) << text;
    return LxCellFormats::numberCellFormat(style, fontId, typed);
}

TEST(LxCellFormats, ReusesACellFormatOnlyWhenItsKeysMatch)
{
    test::TraceRecorder quiet(false);
    const auto style = LxRef<LxExcelStyle>::adopt(new LxExcelStyle());
    const std::int32_t f1 = addFont(*style, 10);
    const std::int32_t f2 = addFont(*style, 11);

    // The call is stored, not made, while the table is built. The loop below then makes the calls
    // one at a time and checks each result before the next call can add a format.
    struct Request {
        const char* what;
        std::function<std::int32_t()> ask;
        std::int32_t index;
        std::int32_t numFmtId;
        std::int32_t fontId;
        const char* horizontal;
    };
    // Rows must stay in this order, since a new format takes the next free index. Index 0 is there
    // from the start with font 0, so the first request, in font f1, gets 1, and the last, back in
    // font 0, gets 0. Number formats behave alike: 12% and 12.50% use the built-in ids 9 and 10,
    // while 12.5% needs a code of its own and gets 164, the first custom id. 7.5% leads to the
    // same code and so shares both 164 and index 5. Inserting a row that adds a format shifts the
    // numbers after it.
    const std::vector<Request> requests = {
        {"plain number", [&] { return numberCell(*style, f1, "12"); }, 1, 0, f1, "left"},
        {"text, left",
            [&] {
                // Has the same font, number format and alignment as the number cell before it, so
                // text and number cells share index 1.
                return LxCellFormats::findOrAddCellFormat(
                    *style, f1, 0, "left", "center", true, false);
            },
            1, 0, f1, "left"},
        {"text, centred",
            [&] {
                // Differs from the request above in horizontal alignment only, which is enough for
                // a new format.
                return LxCellFormats::findOrAddCellFormat(
                    *style, f1, 0, "center", "center", true, false);
            },
            2, 0, f1, "center"},
        {"whole percentage", [&] { return numberCell(*style, f1, "12%"); }, 3, 9, f1, "left"},
        {"percentage with two decimals", [&] { return numberCell(*style, f1, "12.50%"); }, 4, 10,
            f1, "left"},
        {"another whole percentage", [&] { return numberCell(*style, f1, "45%"); }, 3, 9, f1,
            "left"},
        {"percentage with one decimal", [&] { return numberCell(*style, f1, "12.5%"); }, 5, 164, f1,
            "left"},
        {"another one with one decimal", [&] { return numberCell(*style, f1, "7.5%"); }, 5, 164, f1,
            "left"},
        {"grouped number", [&] { return numberCell(*style, f1, "1,234"); }, 6, 3, f1, "left"},
        {"grouped the dot way", [&] { return numberCell(*style, f1, "1.234", ThousandsMode::Dot); },
            7, 165, f1, "left"},
        {"dollars and cents", [&] { return numberCell(*style, f1, "$12.50"); }, 8, 166, f1, "left"},
        {"whole dollars", [&] { return numberCell(*style, f1, "$12"); }, 9, 167, f1, "left"},
        {"other dollars and cents",
            [&] { return numberCell(*style, f1, "$99.99", ThousandsMode::Dot); }, 8, 166, f1,
            "left"},
        {"grouped dollars, other font", [&] { return numberCell(*style, f2, "$1,000.00"); }, 10,
            168, f2, "left"},
        {"euros and cents", [&] { return numberCell(*style, f1, kEuro + "12,50"); }, 11, 169, f1,
            "left"},
        {"plain number, default font", [&] { return numberCell(*style, 0, "7"); }, 0, 0, 0, "left"},
    };
    for (const Request& each : requests) {
        const std::int32_t index = each.ask();
        EXPECT_EQ(index, each.index) << each.what;
        const Excelxf* format = style->cellFormatAt(index);
        // Stops the test here, as the checks below read through the pointer.
        ASSERT_NE(format, nullptr) << each.what;
        EXPECT_EQ(format->numFmtId, each.numFmtId) << each.what;
        EXPECT_EQ(format->fontId, each.fontId) << each.what;
        EXPECT_STREQ(format->alignment.horizontal()->text(), each.horizontal) << each.what;
        EXPECT_STREQ(format->alignment.vertical()->text(), "center") << each.what;
    }
    // Of the 16 requests, 11 add a format and 5 reuse one; with the format at index 0 that makes
    // 12.
    EXPECT_EQ(style->cellFormats()->count(), 12);
    // New cell formats apply their alignment and nothing else.
    const Excelxf* added = style->cellFormatAt(11);
    // Index 11 is the euro format. It names number format 169 and font f1, yet the flags for both
    // stay 0.
    EXPECT_EQ(added->applyAlignment, 1);
    EXPECT_EQ(added->applyNumberFormat + added->applyFill + added->applyBorder
            + added->applyProtection + added->applyFont,
        0);
    // Each cell format refers to the number format holding its own code; built-in codes are
    // not filed.
    const std::vector<std::pair<std::int32_t, std::string>> codes
        = {{164, "0.0%"}, {165, "[$-407]#,##0"}, {166, "\\$0.00"}, {167, "\\$0"},
            {168, "\\$#,##0.00"}, {169, "[$-407]\"" + kEuro + "\"0.00"}};
    // The loop reads exactly six entries, so a different count has to end the test first.
    ASSERT_EQ(style->numberFormats()->count(), 6);
    for (std::int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(style->numberFormatAt(i)->numFmtId, codes[i].first);
        EXPECT_EQ(style->numberFormatAt(i)->formatCode()->view(), codes[i].second);
    }
}

TEST(LxCellFormats, GroupedAndCurrencyCellsReuseAFormatWhateverItsAlignment)
{
    test::TraceRecorder quiet(false);
    const auto style = LxRef<LxExcelStyle>::adopt(new LxExcelStyle());
    // Both formats are filed with an alignment other than the left that a new number cell gets.
    // Getting their indexes back therefore shows that the lookup passed over the alignment.
    const std::int32_t grouped
        = LxCellFormats::findOrAddCellFormat(*style, 0, 3, "center", "center", true, false);
    // The code has to be the one $1,234 leads to, grouped and without decimals, or the later
    // request would find nothing to reuse.
    const std::int32_t dollars = LxCellFormats::findOrAddCellFormat(
        *style, 0, style->registerNumberFormat(164, "\\$#,##0"), "right", "center", true, false);
    EXPECT_EQ(numberCell(*style, 0, "1,234"), grouped);
    EXPECT_EQ(numberCell(*style, 0, "$1,234"), dollars);
    // A percentage compares the alignment too.
    const std::int32_t centred
        = LxCellFormats::findOrAddCellFormat(*style, 0, 9, "center", "center", true, false);
    EXPECT_NE(numberCell(*style, 0, "5%"), centred);
}

TEST(LxCellFormats, AlignsTextWithinItsMergedArea)
{
    struct Case {
        const char* what;
        double x, width, areaX, areaWidth;
        // Counts the columns after the first, so an area of three columns has 2. With 0 the
        // position within the area no longer matters.
        std::int32_t columnSpan;
        bool forceLeft;
        const char* expected;
    };
    // An area of three columns from 100 to 400 points.
    const std::vector<Case> cases = {
        {"no span: always left", 200, 50, 100, 300, 0, false, "left"},
        {"centred heading", 220, 60, 100, 300, 2, false, "center"},
        {"starts within 3 points of the left edge", 102.9, 60, 100, 300, 2, false, "left"},
        {"starts 3 points in", 103, 60, 100, 300, 2, false, "center"},
        {"starts left of the area", 97.5, 60, 100, 300, 2, false, "left"},
        {"ends within 3 points of the right edge", 337.5, 60, 100, 300, 2, false, "right"},
        {"ends 3 points short", 337, 60, 100, 300, 2, false, "center"},
        {"touches both edges", 101, 298, 100, 300, 2, false, "left"},
        {"forced left", 220, 60, 100, 300, 2, true, "left"},
        {"forced left, at the right edge", 338, 60, 100, 300, 2, true, "left"},
    };
    for (const Case& each : cases) {
        // Compares the characters, not the pointers.
        EXPECT_STREQ(LxCellFormats::horizontalAlignment(each.x, each.width, each.areaX,
                         each.areaWidth, each.columnSpan, each.forceLeft),
            each.expected)
            << each.what;
    }
}

// A text cell's content made of pieces, measured as the grid builder measures it.
LxRef<LxExcelStringItem> content(const std::vector<test::Piece>& pieces, std::int32_t columnSpan)
{
    auto item = LxRef<LxExcelStringItem>::adopt(new LxExcelStringItem(1, 1));
    // The starting values lie outside the pieces used here, so the first piece replaces both.
    // Pieces at 120 to 160 and 170 to 200 give left 120, right 200 and width 80. At least one
    // piece is needed, or the width comes out negative.
    double left = 100000;
    double right = 0;
    for (const test::Piece& piece : pieces) {
        Lx_TextInfo* run = test::makeItem(piece);
        item->addRun(run);
        // Gives up the reference held here; the run is still read through the item later, so the
        // item must keep its own.
        run->release();
        left = std::min(left, piece.x);
        right = std::max(right, piece.x + piece.width);
    }
    item->columnSpan = columnSpan;
    // Only the horizontal extent is filled in, just as the test's area has a height of 0, because
    // only horizontal alignment depends on position.
    item->info.box.x = left;
    item->info.box.width = right - left;
    return item;
}

TEST(LxCellFormats, ChoosesFontAndAlignmentOfTextCells)
{
    test::TraceRecorder quiet(false);
    struct Case {
        const char* what;
        std::vector<test::Piece> pieces;
        std::int32_t columnSpan;
        bool forceLeft;
        bool defaultFont; // else the first run's font
        const char* horizontal;
    };
    const test::Piece bold10 = {"Total", 120, 0, 40, 12, 10, 0x000000, true};
    const LxRectangle area(100, 0, 300, 0); // three columns, 100 to 400 points
    // Runs that differ in colour or size send the cell to the default font, while a difference in
    // boldness leaves the first run's font in place. The headings repeat the edge rule on measured
    // content: 220 to 280 leaves 120 points on both sides, 101 starts 1 point in, and 339 + 60
    // ends 1 point short of 400.
    const std::vector<Case> cases = {
        {"one bold 10-point run", {bold10}, 0, false, false, "left"},
        {"two runs differing in colour", {bold10, {"due", 170, 0, 30, 12, 10, 0xFF0000}}, 0, false,
            true, "left"},
        {"two runs differing in size", {bold10, {"due", 170, 0, 30, 12, 11}}, 0, false, true,
            "left"},
        {"two runs differing only in boldness", {bold10, {"due", 170, 0, 30, 12}}, 0, false, false,
            "left"},
        {"heading centred over three columns", {{"Heading", 220, 0, 60, 12, 10, 0x000000, true}}, 2,
            false, false, "center"},
        {"heading at the left edge", {{"Heading", 101, 0, 60, 12, 10, 0x000000, true}}, 2, false,
            false, "left"},
        {"heading at the right edge", {{"Heading", 339, 0, 60, 12, 10, 0x000000, true}}, 2, false,
            false, "right"},
        {"centred heading, forced left", {{"Heading", 220, 0, 60, 12, 10, 0x000000, true}}, 2, true,
            false, "left"},
    };
    for (const Case& each : cases) {
        // A new manager for each case keeps font ids and counts independent of the cases before
        // it.
        const auto manager = LxRef<LxExcelManager>::adopt(new LxExcelManager());
        manager->forceLeft = each.forceLeft ? 1 : 0;
        LxExcelStyle& style = *manager->styleSheet();
        const auto item = content(each.pieces, each.columnSpan);
        const std::int32_t index = LxCellFormats::textCellFormat(*manager, *item, area);
        const Excelxf* format = style.cellFormatAt(index);
        ASSERT_NE(format, nullptr) << each.what;
        EXPECT_EQ(format->numFmtId, 0) << each.what;
        EXPECT_STREQ(format->alignment.horizontal()->text(), each.horizontal) << each.what;
        EXPECT_STREQ(format->alignment.vertical()->text(), "center") << each.what;
        if (each.defaultFont) {
            EXPECT_EQ(format->fontId, 0) << each.what;
            // The default font is still the only one, so a mixed cell adds none to the style.
            EXPECT_EQ(style.fonts()->count(), 1) << each.what;
            continue;
        }
        const ExcelFonts* font = style.fontAt(format->fontId);
        ASSERT_NE(font, nullptr) << each.what;
        // Id 0 is the default font, so the first font added gets 1.
        EXPECT_EQ(format->fontId, 1) << each.what;
        EXPECT_EQ(font->name()->view(), "Arial") << each.what;
        EXPECT_EQ(font->size, 10.0) << each.what;
        // Holds for the mixed-boldness case too, where the second run is not bold: the first run
        // decides.
        EXPECT_EQ(font->bold, 1) << each.what;
        EXPECT_EQ(font->charset, 134) << each.what;
        EXPECT_EQ(font->family, 3) << each.what;
        EXPECT_EQ(font->scheme, 2) << each.what;
        // Asking again for the same cell reuses the cell format.
        EXPECT_EQ(LxCellFormats::textCellFormat(*manager, *item, area), index) << each.what;
    }
}

} // namespace
} // namespace sw
