#include "TestPage.h"

#include "foundation/LxArray.h"
#include "foundation/LxRef.h"
#include "layout/FootnoteMarks.h"

#include <gtest/gtest.h>

#include <limits>

using namespace sw;
using sw::test::makeItem;
using sw::test::Piece;
using sw::test::TestPage;

namespace {

using Texts = std::vector<std::string>;

} // namespace

TEST(Numbering, SimpleTableGetsRowsAndColumnsInOrderWithoutSpans)
{
    std::vector<Piece> pieces;
    Texts expected;
    for (int c = 1; c <= 4; ++c) {
        for (int r = 1; r <= 3; ++r) {
            const std::string text = "r" + std::to_string(r) + "c" + std::to_string(c);
            pieces.push_back({text, 100.0 * c, 30.0 * r, 50, 12});
            expected.push_back(text + "@" + std::to_string(r) + "," + std::to_string(c));
        }
    }
    std::reverse(pieces.begin(), pieces.end());
    TestPage page(pieces);
    page.typeset();
    EXPECT_EQ(page.grid(), expected);
}

TEST(Numbering, NextRowStartsBelowTheTallerOfTwoColumns)
{
    // Three lines in one column, one tall item beside them: the tall item keeps them in one
    // row band. The item below both starts at row 4, and the tall one spans rows 1 to 3. The
    // lines stand 1.4 font sizes apart, as table rows do (closer, they are one cell's lines).
    for (const bool tallOnTheLeft : {false, true}) {
        SCOPED_TRACE(tallOnTheLeft ? "tall column left" : "tall column right");
        const double lines = tallOnTheLeft ? 100 : 0;
        const double tall = tallOnTheLeft ? 0 : 100;
        TestPage page({{"L1", lines, 0, 50, 10}, {"L2", lines, 14, 50, 10},
            {"L3", lines, 28, 50, 10}, {"T", tall, 0, 50, 38}, {"N", lines, 50, 50, 10}});
        page.typeset();
        const int linesColumn = tallOnTheLeft ? 2 : 1;
        const int tallColumn = tallOnTheLeft ? 1 : 2;
        for (int i = 1; i <= 3; ++i) {
            const Lx_TextInfo& line = page.item("L" + std::to_string(i));
            EXPECT_EQ(line.row, i);
            EXPECT_EQ(line.column, linesColumn);
            EXPECT_EQ(line.rowSpan + line.columnSpan, 0);
        }
        EXPECT_EQ(page.item("T").row, 1);
        EXPECT_EQ(page.item("T").column, tallColumn);
        EXPECT_EQ(page.item("T").rowSpan, 2);
        EXPECT_EQ(page.item("N").row, 4);
        EXPECT_EQ(page.item("N").column, linesColumn);
    }
}

TEST(Numbering, OverlappingItemsShareARowUnlessTheirTopsDifferByMoreThanOnePoint)
{
    // Two items overlapping both ways end in one leaf of either tree. A leaf gives its lines
    // rows from the top down, whatever the items' order across.
    struct Case {
        double secondX;
        double secondTopOffset;
        int firstRow;
        int secondRow;
    };
    const Case cases[] = {
        {110, 0.8, 1, 1}, {110, 1.0, 1, 1},
        {110, 1.5, 1, 2}, // the second comes later in column order
        {90, 1.5, 1, 2}, // the second comes first in column order
        {90, -1.5, 2, 1}, // the second is the upper one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.secondX << " / " << c.secondTopOffset);
        TestPage page(
            {{"first", 100, 100, 50, 10}, {"second", c.secondX, 100 + c.secondTopOffset, 50, 10}});
        page.typeset();
        EXPECT_EQ(page.item("first").row, c.firstRow);
        EXPECT_EQ(page.item("second").row, c.secondRow);
        // One above the other they share their column; side by side on one row the one
        // further left comes first.
        const bool oneRow = c.firstRow == c.secondRow;
        EXPECT_EQ(page.item("first").column, oneRow && c.secondX < 100 ? 2 : 1);
        EXPECT_EQ(page.item("second").column, oneRow && c.secondX > 100 ? 2 : 1);
    }
}

TEST(Numbering, LinesSetTighterThanTheirBoxesKeepOneColumn)
{
    // A block of lines whose boxes overlap (leading below the box height) ends in one leaf
    // of the column tree; each line takes its own row, all of them the block's column, so
    // the sheet does not step one column right on every line. The line beside the block
    // keeps the next column. Indented and ragged lines stay in the block's column too.
    std::vector<Piece> pieces;
    const double lefts[] = {100, 112, 100, 100, 104, 100, 100, 100};
    const double widths[] = {200, 150, 190, 210, 120, 200, 180, 60};
    for (int i = 0; i < 8; ++i) {
        pieces.push_back({"line" + std::to_string(i + 1), lefts[i], 100.0 + 9.0 * i, widths[i], 12,
            10.0, 0x0000FF * (i % 2)});
    }
    pieces.push_back({"beside", 340, 100, 60, 12});
    TestPage page(pieces);
    page.typeset();
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        const Lx_TextInfo& line = page.item("line" + std::to_string(i));
        EXPECT_EQ(line.row, i);
        EXPECT_EQ(line.column, 1);
    }
    EXPECT_EQ(page.item("beside").column, 2);
}

TEST(Numbering, RowSpanGrowsOnlyIntoAFreeCell)
{
    // T reaches past the top of row 2 (set by X2). W, in T's column on row 2, blocks it; W
    // is blue so that it does not join T as a paragraph line.
    const std::vector<Piece> base
        = {{"T", 0, 0, 50, 25}, {"X1", 100, 0, 50, 10}, {"X2", 100, 15, 50, 14}};
    TestPage free(base);
    free.typeset();
    EXPECT_EQ(free.grid(), (Texts {"T@1,1+1/+0", "X1@1,2", "X2@2,2"}));

    std::vector<Piece> blocked = base;
    blocked.push_back({"W", 0, 26, 50, 10, 10.0, 0x0000FF});
    TestPage occupied(blocked);
    occupied.typeset();
    EXPECT_EQ(occupied.grid(), (Texts {"T@1,1", "W@2,1", "X1@1,2", "X2@2,2"}));
}

TEST(Numbering, ColumnSpanGrowsOnlyIntoAFreeCell)
{
    // The heading's right edge (120) passes the left edge of column 2 (100).
    const std::vector<Piece> base
        = {{"Heading", 0, 0, 120, 10}, {"a", 0, 20, 50, 10}, {"b", 100, 20, 50, 10}};
    TestPage free(base);
    free.typeset();
    EXPECT_EQ(free.grid(), (Texts {"Heading@1,1+0/+1", "a@2,1", "b@2,2"}));

    std::vector<Piece> blocked = base;
    blocked.push_back({"X", 125, 0, 25, 10});
    TestPage occupied(blocked);
    occupied.typeset();
    EXPECT_EQ(occupied.grid(), (Texts {"Heading@1,1", "a@2,1", "b@2,2", "X@1,2"}));
}

TEST(Numbering, StrayItemsMoveToTheNextColumnUntilNothingMoves)
{
    // The wide title puts everything into one column band, so each row's lone item is
    // numbered column 1. C sits right of column 2's left edge (100): it moves. B moves only
    // once C has gone and only if its middle lies right of 100.
    struct Case {
        double bX;
        int bColumn;
    };
    for (const Case& c : {Case {60, 1}, Case {90, 2}}) {
        SCOPED_TRACE(c.bX);
        TestPage page({{"Title", 0, 0, 200, 10}, {"A", 0, 20, 40, 10}, {"B", c.bX, 40, 40, 10},
            {"C", 150, 60, 40, 10}, {"D1", 0, 80, 40, 10}, {"D2", 100, 80, 40, 10}});
        page.typeset();
        EXPECT_EQ(page.item("Title").column, 1);
        EXPECT_EQ(page.item("A").column, 1);
        EXPECT_EQ(page.item("B").column, c.bColumn);
        EXPECT_EQ(page.item("C").column, 2);
        EXPECT_EQ(page.item("D1").column, 1);
        EXPECT_EQ(page.item("D2").column, 2);
        EXPECT_EQ(page.item("C").row, 4);
    }
}

TEST(Numbering, AStrayItemMovesIntoAHeldCellOnlyBesideAWordOfItsLine)
{
    // As above, the last row's first item sits right of column 2's left edge, but its row's
    // column 2 holds another text: two columns 20 points apart must not be read as one text
    // ("EU Total990"), nor a text drawn over another ("EXECUTIVE SUMMARYAPPENDIX A"); two
    // words a space apart may ("HIGHLAND, IN"; 6 points, past the join of words drawn one by
    // one).
    struct Case {
        const char* first;
        const char* second;
        double secondX;
        int firstColumn;
    };
    for (const Case& c : {Case {"EU Total", "990", 143, 1}, Case {"HIGHLAND,", "IN", 129, 2},
             Case {"HIGHLAND,", "IN", 133.5, 1}, Case {"EXECUTIVE", "APPENDIX", 100, 1}}) {
        SCOPED_TRACE(c.second + std::to_string(c.secondX));
        TestPage page({{"Title", 0, 0, 250, 10}, {"Region", 0, 20, 30, 10},
            {"Austria", 0, 40, 35, 10}, {"47", 100, 40, 10, 10}, {c.first, 83, 60, 40, 10},
            {c.second, c.secondX, 60, 10, 10}});
        page.typeset();
        EXPECT_EQ(page.item(c.first).column, c.firstColumn);
        EXPECT_EQ(page.item(c.second).column, 2);
        EXPECT_EQ(page.item("47").column, 2);
    }
}

TEST(Numbering, SpansCompareRowTopsAndColumnLeftsInSinglePrecision)
{
    // The next row's top and the next column's left are 20.0000005 and 100.0000005, which
    // single precision holds as 20 and 100: the spans grow over edges that, in double
    // precision, lie 0.0000003 beyond the item. A clear half point stops them.
    struct Case {
        double past;
        int spans;
    };
    for (const Case& c : {Case {0.0000002, 1}, Case {-0.5, 0}}) {
        SCOPED_TRACE(c.past);
        TestPage page({{"T", 0, 0, 50, 20 + c.past}, {"X1", 100.0000005, 0, 50, 10},
            {"X2", 100.0000005, 20.0000005, 50, 10}, {"H", 0, 40, 100 + c.past, 10},
            {"a", 0, 60, 50, 10}, {"b", 100.0000005, 60, 50, 10}});
        page.typeset();
        EXPECT_EQ(page.item("T").row, 1);
        EXPECT_EQ(page.item("X2").row, 2);
        EXPECT_EQ(page.item("T").rowSpan, c.spans);
        EXPECT_EQ(page.item("H").column, 1);
        EXPECT_EQ(page.item("b").column, 2);
        EXPECT_EQ(page.item("H").columnSpan, c.spans);
    }
}

TEST(Numbering, BrokenGeometryIsNumberedWithoutUpsettingTheRest)
{
    // A damaged page can hand over NaN, infinite or negative sizes. Such items still get a
    // row and a column, and a table beside them keeps its grid.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<Piece> pieces
        = {{"n1", nan, nan, 10, 10}, {"n2", 300, nan, nan, 10}, {"n3", nan, 300, 10, nan},
            {"i1", inf, 300, -inf, 10}, {"i2", -inf, -inf, inf, inf}, {"neg", 400, 400, -50, 10}};
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 2; ++c) {
            pieces.push_back({"t" + std::to_string(r) + std::to_string(c), 1000.0 + 100 * c,
                1000.0 + 30 * r, 50, 12});
        }
    }
    TestPage page(pieces);
    page.typeset();
    const LxArray* items = page.page()->allRunText();
    ASSERT_EQ(items->count(), static_cast<int>(pieces.size()));
    for (std::int32_t i = 0; i < items->count(); ++i) {
        const auto* item = static_cast<const Lx_TextInfo*>(items->objectAtIndex(i));
        SCOPED_TRACE(std::string(item->text.view()));
        EXPECT_GE(item->row, 1);
        EXPECT_GE(item->column, 1);
        EXPECT_GE(item->rowSpan, 0);
        EXPECT_GE(item->columnSpan, 0);
    }
    const Lx_TextInfo& first = page.item("t11");
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 2; ++c) {
            const Lx_TextInfo& cell = page.item("t" + std::to_string(r) + std::to_string(c));
            EXPECT_EQ(cell.row, first.row + r - 1);
            EXPECT_EQ(cell.column, first.column + c - 1);
        }
    }
}

TEST(Numbering, ATableBandLinesUpItsRowsAcrossColumns)
{
    // A tight table (lines 11 points apart, 12-point boxes overlapping) in one row band: the
    // label column has no heading line, the heading "1st" has a 6-point "st" raised by three
    // points. Each label shares its row with its figures, and the "st" stays on its
    // heading's row.
    const auto line = [](double index) { return 100.0 + 11.0 * index; };
    TestPage page({{"1", 100, line(0), 6, 12}, {"st", 106, line(0) + 1, 6, 7, 6.0},
        {"2017", 150, line(0), 20, 12}, {"Murder", 10, line(1), 40, 12}, {"0", 100, line(1), 6, 12},
        {"3", 150, line(1), 6, 12}, {"Rape", 10, line(2), 30, 12}, {"7", 100, line(2), 6, 12},
        {"14", 150, line(2), 10, 12}});
    page.typeset();
    EXPECT_EQ(page.item("st").row, page.item("2017").row);
    EXPECT_EQ(page.item("Murder").row, page.item("0").row);
    EXPECT_EQ(page.item("Murder").row, page.item("3").row);
    EXPECT_EQ(page.item("Rape").row, page.item("14").row);
    EXPECT_EQ(page.item("Murder").row, page.item("2017").row + 1);
    EXPECT_EQ(page.item("Rape").row, page.item("Murder").row + 1);
}

TEST(FootnoteMarks, ARaisedSmallerMarkBesideANumberIsAPieceOfItsOwn)
{
    // The number: 10-point "12" at x 100..110, baseline 108 (TestPage puts baselines at 0.8
    // of the height). Marks are 6-point, raised 4 points unless a case says otherwise.
    struct Case {
        const char* what;
        Piece base;
        Piece mark;
        bool isMark;
    };
    const Piece number {"12", 100, 98, 10, 12.5};
    const Case cases[] = {
        {"a digit", number, {"2", 110, 96.5, 3, 7.5, 6.0}, true},
        {"a letter", number, {"a", 110.5, 96.5, 3, 7.5, 6.0}, true},
        {"a dagger", number, {"\xE2\x80\xA0", 110, 96.5, 3, 7.5, 6.0}, true},
        {"an ordinal's suffix", number, {"th", 110, 96.5, 5, 7.5, 6.0}, false},
        {"not raised", number, {"2", 110, 101.5, 3, 7.5, 6.0}, false},
        {"not smaller", number, {"2", 110, 94, 5, 10, 9.0}, false},
        {"apart", number, {"2", 114, 96.5, 3, 7.5, 6.0}, false},
        {"a word", number, {"note", 110, 96.5, 12, 7.5, 6.0}, false},
        {"beside a label", {"Defense", 60, 98, 40, 12.5}, {"3", 100, 96.5, 3, 7.5, 6.0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LxRef<Lx_TextInfo> base = LxRef<Lx_TextInfo>::adopt(makeItem(c.base));
        const LxRef<Lx_TextInfo> mark = LxRef<Lx_TextInfo>::adopt(makeItem(c.mark));
        EXPECT_EQ(FootnoteMarks::isMarkOf(*base, *mark), c.isMark);
    }

    // On a page: the mark takes the number's row and a column of its own after it, before
    // the next value, however the bands numbered it.
    TestPage page({{"Cars", 10, 98, 30, 12.5}, number, {"2", 110, 96.5, 3, 7.5, 6.0},
        {"14", 112, 98, 10, 12.5}, {"Vans", 10, 112, 30, 12.5}, {"7", 105, 112, 5, 12.5},
        {"9", 117, 112, 5, 12.5}});
    page.typeset();
    EXPECT_EQ(page.item("2").row, page.item("12").row);
    EXPECT_EQ(page.item("2").column, page.item("12").column + 1);
    EXPECT_EQ(page.item("14").column, page.item("2").column + 1);
}

TEST(IndentedLabels, GroupHeadingsShareTheColumnOfTheirIndentedItems)
{
    // Headings at x 10 that reach over none of their items at x 60, values at 200 and 250.
    struct Case {
        const char* what;
        double indent; // x of the items
        const char* heading;
        bool oneColumn;
    };
    const Case cases[] = {
        {"an indentation within the column", 60, "Quality", true},
        {"a heading reaching over its items", 30, "Effectiveness", true},
        {"a column of its own, farther than six font sizes", 75, "Quality", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPage page({{"Area", 10, 0, 20, 12}, {"2019", 200, 0, 20, 12}, {"2020", 250, 0, 20, 12},
            {c.heading, 10, 14, 35, 12}, {"Mortality rate", c.indent, 28, 60, 12},
            {"12.5", 200, 28, 20, 12}, {"11.9", 250, 28, 20, 12},
            {"Readmissions", c.indent, 42, 55, 12}, {"4.1", 200, 42, 15, 12},
            {"3.8", 250, 42, 15, 12}, {"Safety", 10, 56, 30, 12}, {"Falls", c.indent, 70, 25, 12},
            {"0.3", 200, 70, 15, 12}, {"0.2", 250, 70, 15, 12}});
        page.typeset();
        EXPECT_EQ(page.item("Falls").column == page.item("Safety").column, c.oneColumn);
        EXPECT_EQ(page.item(c.heading).column, page.item("Area").column);
        EXPECT_EQ(page.item("12.5").column, page.item("Falls").column + 1);
        EXPECT_EQ(page.item("0.2").column, page.item("0.3").column + 1);
    }

    // A label beside its description on the same rows keeps both columns.
    TestPage beside({{"Falls", 10, 0, 25, 12}, {"with injury", 50, 0, 50, 12},
        {"Infections", 10, 14, 35, 12}, {"in hospital", 70, 14, 50, 12}});
    beside.typeset();
    EXPECT_NE(beside.item("Falls").column, beside.item("with injury").column);
}
