#include "TestPage.h"

#include "foundation/LxArray.h"
#include "layout/LxExcelBandCutter.h"
#include "layout/LxExcelLineCompanions.h"
#include "layout/LxExcelSortUtilities.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

using namespace sw;
using sw::test::makeItem;
using sw::test::Piece;
using sw::test::TestPage;
using sw::test::treeText;

namespace {

using Texts = std::vector<std::string>;

LxRef<LxArray> listOf(const std::vector<Piece>& pieces)
{
    LxRef<LxArray> list = LxRef<LxArray>::adopt(new LxArray());
    for (const Piece& piece : pieces) {
        Lx_TextInfo* item = makeItem(piece);
        list->addObject(item);
        item->release();
    }
    return list;
}

} // namespace

TEST(BandCutting, BandsChainThroughTheRunningEdgeAndTouchingBoxesSplit)
{
    // b ends above c's top, but a's bottom (30) still reaches past it; d starts exactly at
    // the running bottom 35 (c ends there) and opens a new band, which e then joins.
    const std::vector<Piece> vertical = {{"a", 0, 0, 10, 30}, {"b", 50, 10, 10, 5},
        {"c", 100, 25, 10, 10}, {"d", 0, 35, 10, 5}, {"e", 50, 39, 10, 2}};
    LxRef<LxArray> items = listOf(vertical);
    LxExcelSortUtilities::sortInReadingOrder(items.get());
    LxRef<LxArray> rows = LxRef<LxArray>::adopt(LxExcelBandCutter::cutRowBands(items.get()));
    EXPECT_EQ(treeText(rows.get()), "(a|b|c)(d|e)");

    // The same on the other axis, with x and width in place of y and height.
    std::vector<Piece> horizontal;
    for (const Piece& piece : vertical) {
        horizontal.push_back({piece.text, piece.y, piece.x, piece.height, piece.width});
    }
    items = listOf(horizontal);
    LxExcelSortUtilities::sortInColumnOrder(items.get());
    LxRef<LxArray> columns = LxRef<LxArray>::adopt(LxExcelBandCutter::cutColumnBands(items.get()));
    EXPECT_EQ(treeText(columns.get()), "(a|b|c)(d|e)");
}

TEST(BandCutting, OneItemMakesBothTreesFourLevelsDeep)
{
    TestPage page({{"solo", 10, 10, 40, 12}});
    page.typeset();
    EXPECT_EQ(treeText(page.page()->allTempRowArray()), "[[[(solo)]]]");
    EXPECT_EQ(treeText(page.page()->allTempCellArray()), "[[[(solo)]]]");
    EXPECT_EQ(page.texts(), Texts {"solo"});
}

TEST(MergeAcross, JoinsPiecesThatContinueEachOtherOnALine)
{
    // "a" spans x 10..40 at y 100; "b" is 20 wide.
    struct Case {
        const char* what;
        Piece b;
        Texts texts;
    };
    const Case cases[] = {
        {"0.5 point gap", {"b", 40.5, 100, 20, 12}, {"ab"}},
        {"starts 0.9 before the end", {"b", 39.1, 100, 20, 12}, {"ab"}},
        {"gap of exactly 1 point", {"b", 41, 100, 20, 12}, {"a", "b"}},
        {"tops 0.9 apart", {"b", 40.5, 100.9, 20, 12}, {"ab"}},
        {"tops exactly 1 apart", {"b", 40.5, 101, 20, 12}, {"a", "b"}},
        {"other colour", {"b", 40.5, 100, 20, 12, 10.0, 0xFF0000}, {"a", "b"}},
        {"other size", {"b", 40.5, 100, 20, 12, 9.0}, {"a", "b"}},
        {"bold", {"b", 40.5, 100, 20, 12, 10.0, 0, true}, {"ab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPage page({c.b, {"a", 10, 100, 30, 12}});
        page.typeset();
        EXPECT_EQ(page.texts(), c.texts);
        EXPECT_EQ(page.page()->allTempRowArray()->count(), 1);
        if (c.texts.size() == 1) {
            EXPECT_EQ(page.item("ab").width, 50.0);
            EXPECT_EQ(page.item("ab").y, 100.0);
            EXPECT_EQ(page.item("ab").bold, 0); // the copy is of the first piece
        }
    }
}

TEST(MergeAcross, PiecesAWordSpaceApartInSmallPrintKeepASpace)
{
    // In 5-point text a gap counts from 0.75 points: a join of pieces less than a point
    // apart may join two words.
    struct Case {
        const char* what;
        Piece a;
        Piece b;
        const char* text;
    };
    const Case cases[] = {
        {"0.5 apart", {"are", 10, 100, 30, 6, 5.0}, {"pre", 40.5, 100, 20, 6, 5.0}, "arepre"},
        {"0.9 apart", {"are", 10, 100, 30, 6, 5.0}, {"pre", 40.9, 100, 20, 6, 5.0}, "are pre"},
        {"0.9 apart after a space", {"are ", 10, 100, 30, 6, 5.0}, {"pre", 40.9, 100, 20, 6, 5.0},
            "are pre"},
        {"overlapping", {"are", 10, 100, 30, 6, 5.0}, {"pre", 39.5, 100, 20, 6, 5.0}, "arepre"},
        {"0.9 apart in 10-point text", {"are", 10, 100, 30, 12}, {"pre", 40.9, 100, 20, 12},
            "arepre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPage page({c.a, c.b});
        page.typeset();
        EXPECT_EQ(page.texts(), Texts {c.text});
        EXPECT_EQ(page.item(c.text).width, 50.0); // still the sum of the widths
    }
}

TEST(MergeAcross, WordsDrawnOneByOneJoinAcrossAWordSpace)
{
    // 10-point words 2.5 points apart (a quarter of a font size), as TeX sets them.
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        Texts texts;
    };
    const Case cases[] = {
        {"words", {{"Household", 10, 0, 45, 10}, {"size", 57.5, 0, 20, 10}}, {"Household size"}},
        {"half a font size apart", {{"Household", 10, 0, 45, 10}, {"size", 60, 0, 20, 10}},
            {"Household", "size"}},
        {"a number", {{"Total", 10, 0, 25, 10}, {"12", 37.5, 0, 10, 10}}, {"Total", "12"}},
        {"single letters, a word's pieces", {{"P", 10, 0, 5, 10}, {"r", 17, 0, 4, 10}}, {"P", "r"}},
        {"a producer that draws its spaces",
            {{"Inver Grove", 10, 0, 50, 10}, {"Heights", 62.5, 0, 35, 10}, {"MN", 100, 0, 15, 10}},
            {"Inver Grove", "Heights", "MN"}},
        {"lines of such words, a paragraph's",
            {{"Most", 10, 100, 20, 10}, {"users", 33.5, 100, 25, 10}, {"like", 62, 100, 18, 10},
                {"some", 10, 111.5, 20, 10}, {"style", 33.5, 111.5, 20, 10},
                {"here", 57, 111.5, 18, 10}},
            {"Most users like\nsome style here"}},
        {"a piece of the line between",
            {{"Household", 10, 0, 45, 10}, {"(1)", 56, 0, 1.5, 10}, {"size", 59, 0, 20, 10}},
            {"Household", "(1)", "size"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPage page(c.pieces);
        page.typeset();
        EXPECT_EQ(page.texts(), c.texts);
    }
}

TEST(MergeAcross, DashesJoinOnlyWhereTheyTouch)
{
    // Marks of cells half a point apart stay apart; the pieces of a drawn rule touch.
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        Texts texts;
    };
    const Case cases[] = {
        {"cells", {{"-", 10, 0, 5, 10}, {"-", 15.5, 0, 5, 10}, {"-", 21, 0, 5, 10}},
            {"-", "-", "-"}},
        {"a rule", {{"-", 10, 0, 5, 10}, {"-", 15, 0, 5, 10}, {"--", 20.1, 0, 10, 10}}, {"----"}},
        {"a number and a dash", {{"12", 10, 0, 10, 10}, {"-", 20.5, 0, 5, 10}}, {"12-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPage page(c.pieces);
        page.typeset();
        EXPECT_EQ(page.texts(), c.texts);
    }
}

TEST(MergeAcross, ThreePieceLabelBecomesOneItemWithTheSumOfTheWidths)
{
    // The second piece starts where the first ends, the third 0.25 after the second's end;
    // the third is taller. Given out of order, as a producer may draw them.
    TestPage page({{"due", 36.75, 50, 16, 14}, {"Tot", 10, 50, 15, 12}, {"al ", 25, 50, 11.5, 12},
        {"42", 200, 50, 10, 12}});
    page.typeset();
    EXPECT_EQ(page.texts(), (Texts {"Total due", "42"}));
    const Lx_TextInfo& label = page.item("Total due");
    EXPECT_EQ(label.x, 10.0);
    EXPECT_EQ(label.width, 15.0 + 11.5 + 16.0); // not the extent 42.75
    EXPECT_EQ(label.height, 12.0);
    EXPECT_EQ(label.column, 1);
    EXPECT_EQ(page.item("42").column, 2);
}

TEST(MergeDown, JoinsParagraphLinesWithALineFeed)
{
    // Line one spans x 10..110, y 100..112. The tall note on the right keeps both lines in
    // one row band, as a neighbouring cell of a table row does.
    struct Case {
        const char* what;
        Piece two;
        Texts texts;
    };
    const Case cases[] = {
        {"1.5 points below", {"two", 10, 113.5, 120, 12}, {"one\ntwo", "note"}},
        {"overlapping by 1.5 points", {"two", 10, 110.5, 80, 12}, {"one\ntwo", "note"}},
        {"exactly 2 points below", {"two", 10, 114, 80, 12}, {"one", "two", "note"}},
        {"starting 1 point left of the end", {"two", 109, 113.5, 80, 12}, {"one", "two", "note"}},
        {"starting 1.1 points left of the end", {"two", 108.9, 113.5, 80, 12},
            {"one\ntwo", "note"}},
        {"other colour", {"two", 10, 113.5, 80, 12, 10.0, 0x0000FF}, {"one", "two", "note"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPage page({{"one", 10, 100, 100, 12}, c.two, {"note", 300, 100, 30, 40}});
        page.typeset();
        EXPECT_EQ(page.texts(), c.texts);
        if (c.texts.size() == 2) {
            const Lx_TextInfo& joined = page.item("one\ntwo");
            EXPECT_EQ(joined.height, 12.0);
            EXPECT_EQ(joined.width, std::max(100.0, c.two.width));
            EXPECT_EQ(joined.y, 100.0);
        }
    }
}

TEST(MergeDown, ChainsThreeLinesFromTheRunningBottom)
{
    // The third line is measured against the group's bottom after the second line joined.
    TestPage page({{"a", 10, 0, 100, 10}, {"b", 10, 11, 100, 10}, {"c", 10, 22, 100, 10},
        {"tall", 200, 0, 20, 40}});
    page.typeset();
    EXPECT_EQ(page.texts(), (Texts {"a\nb\nc", "tall"}));
}

namespace {

// Lines 11 points apart whose 12-point boxes overlap by a point, as a tight table or a
// paragraph's lines come from the capture: each line is a row of pieces (text, x, width).
std::vector<Piece> tightLines(
    const std::vector<std::vector<std::tuple<std::string, double, double>>>& lines)
{
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const auto& [text, x, width] : lines[i]) {
            pieces.push_back({text, x, 100.0 + 11.0 * static_cast<double>(i), width, 12});
        }
    }
    return pieces;
}

std::multiset<std::string> sorted(const Texts& texts)
{
    return {texts.begin(), texts.end()};
}

} // namespace

TEST(MergeDown, KeepsTheRowsOfATightTableApart)
{
    // Names, scores and grades: every line has a score beside it under the score of the line
    // above, and the scores themselves are numbers one under the other.
    TestPage page(tightLines({
        {{"Ann Lee", 10, 60}, {"81", 100, 20}, {"B", 150, 15}},
        {{"Bo Chen", 10, 60}, {"93.5", 100, 20}, {"A", 150, 15}},
        {{"Cy Diaz", 10, 55}, {"(7)", 100, 20}, {"F", 150, 15}},
        {{"Di Eng", 10, 50}, {"1,024", 100, 20}, {"A+", 150, 15}},
    }));
    page.typeset();
    EXPECT_EQ(sorted(page.texts()),
        sorted({"Ann Lee", "Bo Chen", "Cy Diaz", "Di Eng", "81", "93.5", "(7)", "1,024", "B", "A",
            "F", "A+"}));
    EXPECT_LT(page.item("Ann Lee").row, page.item("Bo Chen").row);
    EXPECT_LT(page.item("Cy Diaz").row, page.item("Di Eng").row);
}

TEST(MergeDown, KeepsAWrappedCellWhicheverLineItsValuesStandBeside)
{
    struct Case {
        const char* what;
        std::vector<std::vector<std::tuple<std::string, double, double>>> lines;
        Texts cells;
    };
    const Case cases[] = {
        {"values beside the first line",
            {{{"Widget deluxe with", 10, 80}, {"2", 100, 10}, {"10.00", 150, 25}},
                {{"long description", 10, 75}},
                {{"Gadget", 10, 40}, {"1", 100, 10}, {"5.00", 150, 20}}},
            {"Widget deluxe with\nlong description", "Gadget", "2", "1", "10.00", "5.00"}},
        {"values beside the last line",
            {{{"Widget deluxe with", 10, 80}},
                {{"long description", 10, 75}, {"2", 100, 10}, {"10.00", 150, 25}},
                {{"Gadget", 10, 40}, {"1", 100, 10}, {"5.00", 150, 20}}},
            {"Widget deluxe with\nlong description", "Gadget", "2", "1", "10.00", "5.00"}},
        {"headings whose last line is a year",
            {{{"Fiscal year", 10, 50}, {"Fiscal year", 100, 50}},
                {{"2019", 10, 20}, {"2020", 100, 20}}},
            {"Fiscal year\n2019", "Fiscal year\n2020"}},
        {"two paragraphs side by side",
            {{{"The first column", 10, 80}, {"The second one", 100, 80}},
                {{"goes on here", 10, 60}, {"goes on there", 100, 60}}},
            {"The first column\ngoes on here", "The second one\ngoes on there"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPage page(tightLines(c.lines));
        page.typeset();
        EXPECT_EQ(sorted(page.texts()), sorted(c.cells));
    }
}

TEST(MergeDown, NumberLikeTextsAreValuesWithMarksAndSigns)
{
    for (const char* text : {"0", "16", "5,261", "-14.3", "+2", "(2.5%)", "$830", "$ -1.50",
             "\xE2\x82\xAC"
             "12",
             "\xE2\x88\x92"
             "3",
             " 42 ", ".5", "1.", "100%"}) {
        EXPECT_TRUE(LxExcelLineCompanions::isNumberLike(text)) << text;
    }
    for (const char* text : {"", " ", "-", "$", "%", "()", "(12", "12)", "2013\xE2\x80\x93",
             "7/10/2017", "1 234", "12a", "A+", "N/A", "***.*", ",", "x1"}) {
        EXPECT_FALSE(LxExcelLineCompanions::isNumberLike(text)) << text;
    }
}

TEST(MergeDown, LinesWithCompanionsOnTheirOwnBaselinesAreRows)
{
    // Income bands: every line of the label column has its range beside it on its own
    // baseline, and every range its label. A line without a companion, or one that reads on
    // from the line above, continues a cell.
    struct Case {
        const char* what;
        std::vector<std::vector<std::tuple<std::string, double, double>>> lines;
        Texts cells;
    };
    const Case cases[] = {
        {"a table of text rows",
            {{{"Lowest", 10, 30}, {"$9,594 or less", 100, 60}},
                {{"Lower middle", 10, 55}, {"$9,595 to $25,000", 100, 80}},
                {{"Upper middle", 10, 55}, {"$25,001 to $75,000", 100, 85}},
                {{"Highest", 10, 35}, {"$75,001 or more", 100, 70}}},
            {"Lowest", "Lower middle", "Upper middle", "Highest", "$9,594 or less",
                "$9,595 to $25,000", "$25,001 to $75,000", "$75,001 or more"}},
        {"a label wrapped beside its single-line range",
            {{{"Lowest", 10, 30}, {"$9,594 or less", 100, 60}},
                {{"Lower middle", 10, 55}, {"$9,595 to $25,000", 100, 80}},
                {{"income bracket", 10, 60}}, {{"Highest", 10, 35}, {"$75,001 or more", 100, 70}}},
            {"Lowest", "Lower middle\nincome bracket", "Highest", "$9,594 or less",
                "$9,595 to $25,000", "$75,001 or more"}},
        {"paragraphs side by side whose lines read on",
            {{{"Households in the", 10, 80}, {"Incomes are taken", 100, 80}},
                {{"lowest band pay", 10, 75}, {"from the survey of", 100, 80}},
                {{"most of their", 10, 60}, {"Housing and", 100, 55}},
                {{"income in rent", 10, 65}, {"community needs", 100, 70}}},
            {"Households in the\nlowest band pay\nmost of their\nincome in rent",
                "Incomes are taken\nfrom the survey of\nHousing and\ncommunity needs"}},
        {"a heading of two lines over each column",
            {{{"Income", 10, 30}, {"Annual", 100, 30}}, {{"Band", 10, 25}, {"Range", 100, 30}}},
            {"Income\nBand", "Annual\nRange"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPage page(tightLines(c.lines));
        page.typeset();
        EXPECT_EQ(sorted(page.texts()), sorted(c.cells));
    }
}
