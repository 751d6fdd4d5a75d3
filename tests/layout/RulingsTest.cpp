// The rulings of a page: which drawn shapes become lines (RulingLines), which lines form a
// grid (RuledGrid), and how a grid decides the cells of the text inside it (RuledTables, as
// PageAnalysis runs it).

#include "TestPage.h"

#include "layout/Excelborders.h"
#include "layout/Excelxf.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelRow.h"
#include "layout/LxExcelStyle.h"
#include "layout/RuledCellText.h"
#include "layout/RuledGrid.h"
#include "layout/RuledTables.h"
#include "layout/RulingLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace sw;
using sw::test::Piece;
using sw::test::TestPage;

namespace {

constexpr RgbColour kBlack {0, 0, 0};
constexpr RgbColour kGrey {200, 200, 200};
constexpr RgbColour kWhite {255, 255, 255};

PageShape across(double y, double left, double right, RgbColour colour = kBlack)
{
    return {PageShape::Kind::StrokedSegment, left, y - 0.25, right, y + 0.25, colour};
}

PageShape down(double x, double top, double bottom)
{
    return {PageShape::Kind::StrokedSegment, x - 0.25, top, x + 0.25, bottom, kBlack};
}

PageShape fill(double left, double top, double right, double bottom, RgbColour colour = kGrey)
{
    return {PageShape::Kind::FilledBox, left, top, right, bottom, colour};
}

// The lines of a grid: across at each y from left to right, down at each x from top to
// bottom.
std::vector<PageShape> gridLines(const std::vector<double>& xs, const std::vector<double>& ys)
{
    std::vector<PageShape> shapes;
    for (const double y : ys) {
        shapes.push_back(across(y, xs.front(), xs.back()));
    }
    for (const double x : xs) {
        shapes.push_back(down(x, ys.front(), ys.back()));
    }
    return shapes;
}

// n lines across and n lines down over one another, five points apart.
std::vector<PageShape> mesh(int n)
{
    std::vector<double> at;
    for (int i = 0; i < n; ++i) {
        at.push_back(50.0 + 5.0 * i);
    }
    return gridLines(at, at);
}

std::vector<std::string> described(const RulingLines& lines)
{
    std::vector<std::string> out;
    char text[96];
    for (const RulingLine& l : lines.across) {
        std::snprintf(text, sizeof text, "across %.1f %g..%g", l.position, l.start, l.end);
        out.emplace_back(text);
    }
    for (const RulingLine& l : lines.down) {
        std::snprintf(text, sizeof text, "down %.1f %g..%g", l.position, l.start, l.end);
        out.emplace_back(text);
    }
    return out;
}

// A page of pieces with shapes, analysed: its items' places, sorted.
std::vector<std::string> numbered(
    const std::vector<Piece>& pieces, const std::vector<PageShape>& shapes)
{
    TestPage page(pieces);
    page.page()->shapes = shapes;
    page.typeset();
    std::vector<std::string> grid = page.grid();
    std::sort(grid.begin(), grid.end()); // the order of the items says nothing
    return grid;
}

TEST(RulingLines, KeepWhatRulesAndJoinItsPieces)
{
    LxRef<LxArray> underlined = LxRef<LxArray>::adopt(new LxArray());
    Lx_TextInfo* word = sw::test::makeItem({"Total", 100, 90, 40, 10}); // baseline 98
    underlined->addObject(word);
    word->release();
    const struct {
        const char* name;
        std::vector<PageShape> shapes;
        std::vector<std::string> lines;
        bool overText = false; // drawn on a page with the word "Total" at 100..140, baseline 98
    } cases[] = {
        {"pieces of one line, a hair apart in height, join",
            {across(100, 50, 100), across(100.4, 101, 150), across(100, 149, 200)},
            {"across 100.1 50..200"}},
        {"a gap wider than a join leaves two lines", {across(100, 50, 100), across(100, 104, 150)},
            {"across 100.0 50..100", "across 100.0 104..150"}},
        {"lines at two heights stay two", {across(100, 50, 100), across(103, 50, 100)},
            {"across 100.0 50..100", "across 103.0 50..100"}},
        {"too short a line, a white line", {across(100, 50, 54), across(120, 50, 150, kWhite)}, {}},
        {"a thin filled rectangle is a line, a small square is not",
            {fill(50, 99.5, 150, 100.5, kBlack), fill(20, 20, 23, 23, kBlack)},
            {"across 100.0 50..150"}},
        {"shaded rows rule nothing", {fill(50, 100, 300, 120), fill(50, 140, 300, 160)}, {}},
        {"boxes side by side with a white gap rule their edges (the gap is one edge)",
            {fill(50, 100, 100, 120), fill(101, 100, 150, 120)},
            {"across 100.0 50..150", "across 120.0 50..150", "down 50.0 100..120",
                "down 100.5 100..120", "down 150.0 100..120"}},
        {"boxes that touch are colours side by side",
            {fill(50, 100, 100, 120), fill(100, 100, 150, 120, kBlack)}, {}},
        {"the underline of one string goes", {across(99, 100, 140), across(99.5, 100, 140)}, {},
            true},
        {"a line down meeting it makes it a cell's edge",
            {across(99, 100, 140), down(140, 99, 130)},
            {"across 99.0 100..140", "down 140.0 99..130"}, true},
        {"a line longer than the string is no underline", {across(99, 100, 180)},
            {"across 99.0 100..180"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            described(RulingLines::find(c.shapes, c.overText ? underlined.get() : nullptr, 0, 0)),
            c.lines);
    }
}

TEST(RulingLines, ThePageFrameGoesUnlessATablesLinesEndOnIt)
{
    std::vector<PageShape> frame = gridLines({20, 590}, {20, 770});
    frame.push_back(across(300, 100, 200)); // a rule inside, meeting nothing
    EXPECT_EQ(described(RulingLines::find(frame, nullptr, 612, 792)),
        (std::vector<std::string> {"across 300.0 100..200"}));
    // A table as large as the page: its lines end on the border.
    const RulingLines table
        = RulingLines::find(gridLines({20, 300, 590}, {20, 400, 770}), nullptr, 612, 792);
    EXPECT_EQ(table.across.size(), 3u);
    EXPECT_EQ(table.down.size(), 3u);
}

TEST(RuledGrid, SlotsJoinWhereNoLineParts)
{
    // Three columns, three rows; the header's line between columns 2 and 3 is missing, and
    // so is the line under the first column's second row.
    std::vector<PageShape> shapes
        = {across(100, 50, 350), across(120, 50, 350), across(140, 150, 350), across(160, 50, 350),
            down(50, 100, 160), down(150, 100, 160), down(250, 120, 160), down(350, 100, 160)};
    const std::vector<RuledGrid> grids
        = RuledGrid::find(RulingLines::find(shapes, nullptr, 0, 0), nullptr);
    ASSERT_EQ(grids.size(), 1u);
    const RuledGrid& grid = grids[0];
    EXPECT_EQ(grid.columnEdges, (std::vector<double> {50, 150, 250, 350}));
    EXPECT_EQ(grid.rowEdges, (std::vector<double> {100, 120, 140, 160}));
    std::vector<std::string> boxes;
    for (const RuledGrid::Box& b : grid.boxes) {
        boxes.push_back(std::to_string(b.row) + "," + std::to_string(b.column) + "-"
            + std::to_string(b.lastRow) + "," + std::to_string(b.lastColumn));
    }
    EXPECT_EQ(boxes,
        (std::vector<std::string> {
            "0,0-0,0", "0,1-0,2", "1,0-2,0", "1,1-1,1", "1,2-1,2", "2,1-2,1", "2,2-2,2"}));
    EXPECT_EQ(grid.boxAt(200, 110), 1);
    EXPECT_EQ(grid.boxAt(100, 150), 2);
    EXPECT_EQ(grid.boxAt(400, 150), -1);
    EXPECT_TRUE(grid.drawnAcross(1, 0));
    EXPECT_FALSE(grid.drawnAcross(2, 0));
}

TEST(RuledGrid, WhatIsAndIsNotAGrid)
{
    const struct {
        const char* name;
        std::vector<PageShape> shapes;
        std::vector<double> columnEdges; // empty: no grid
    } cases[] = {
        {"lines across over the whole width with lines down between the columns only: the "
         "ends of the lines are the outer edges",
            {across(100, 50, 350), across(120, 50, 350), across(140, 50, 350), down(150, 100, 140),
                down(250, 100, 140)},
            {50, 150, 250, 350}},
        {"a box alone (a frame) is one slot", gridLines({50, 350}, {100, 200}), {}},
        {"lines down hanging open from a box (a diagram's arrows)",
            {across(100, 50, 350), across(120, 50, 350), down(50, 100, 120), down(350, 100, 120),
                down(150, 100, 180), down(250, 100, 180)},
            {}},
        {"lines that do not meet", {across(100, 50, 350), down(150, 110, 180)}, {}},
        {"a mesh of 600 by 600 lines", mesh(600), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<RuledGrid> grids
            = RuledGrid::find(RulingLines::find(c.shapes, nullptr, 0, 0), nullptr);
        if (c.columnEdges.empty()) {
            EXPECT_TRUE(grids.empty());
        } else {
            ASSERT_EQ(grids.size(), 1u);
            EXPECT_EQ(grids[0].columnEdges, c.columnEdges);
        }
    }
}

// A ruled table at x 50 | 150 | 250 | 350 and y 100 | 120 | 150 | 170: a header whose
// second box spans two columns, a first column whose label wraps over two lines, an empty
// cell; a title above the table and a note below it.
std::vector<Piece> ruledTable()
{
    return {
        {"Sales by region", 50, 80, 70, 10},
        {"Region", 55, 105, 30, 10},
        {"Figures", 180, 105, 35, 10},
        {"North and", 55, 124, 45, 10},
        {"east", 55, 136, 20, 10},
        {"47", 155, 124, 10, 10},
        {"12.5", 255, 124, 20, 10},
        {"South", 55, 155, 25, 10},
        {"9", 255, 155, 5, 10},
        {"Figures are rounded.", 50, 190, 90, 10},
    };
}

std::vector<PageShape> ruledTableLines()
{
    return {across(100, 50, 350), across(120, 50, 350), across(150, 50, 350), across(170, 50, 350),
        down(50, 100, 170), down(150, 100, 170), down(250, 120, 170), down(350, 100, 170)};
}

TEST(RuledTables, TheGridDecidesTheCellsOfTheTextInside)
{
    EXPECT_EQ(numbered(ruledTable(), ruledTableLines()),
        (std::vector<std::string> {"12.5@3,3", "47@3,2", "9@4,3", "Figures are rounded.@5,1",
            "Figures@2,2+0/+1", "North and\neast@3,1", "Region@2,1", "Sales by region@1,1",
            "South@4,1"}));
}

TEST(RuledTables, DrawingThatFormsNoTableOfCellsChangesNothing)
{
    const std::vector<std::string> plain = numbered(ruledTable(), {});
    // Rows shaded without lines; boxes around column groups of figures; a chart's grid.
    const std::vector<PageShape> shaded
        = {fill(50, 100, 350, 120), fill(50, 150, 350, 170), fill(50, 100, 350, 120)};
    EXPECT_EQ(numbered(ruledTable(), shaded), plain);

    std::vector<Piece> figures = {{"Item", 55, 88, 20, 10}, {"Amount", 155, 88, 30, 10},
        {"Total", 55, 105, 25, 10}, {"1,204", 155, 105, 25, 10}, {"Exports", 55, 118, 35, 10},
        {"617", 155, 118, 15, 10}, {"Imports", 55, 131, 35, 10}, {"587", 155, 131, 15, 10}};
    EXPECT_EQ(numbered(figures, gridLines({50, 150, 250}, {85, 100, 150})), numbered(figures, {}));

    std::vector<Piece> chart = {{"55", 60, 105, 10, 10}, {"73", 60, 145, 10, 10}};
    EXPECT_EQ(numbered(chart, gridLines({50, 80, 110, 140, 170}, {100, 120, 140, 160})),
        numbered(chart, {}));
}

TEST(RuledTables, ABoxOverColumnsWhoseTextStandsApartIsSplit)
{
    // The body's lines down are missing: the row's box spans three columns, but its texts
    // stand apart at the header's column edges. A heading reaching over an edge stays one.
    const std::vector<PageShape> lines
        = {across(100, 50, 350), across(120, 50, 350), across(140, 50, 350), across(160, 50, 350),
            down(50, 100, 160), down(150, 100, 120), down(250, 100, 120), down(350, 100, 160)};
    const std::vector<Piece> pieces = {{"Name", 55, 105, 25, 10}, {"Age", 155, 105, 20, 10},
        {"Town", 255, 105, 25, 10}, {"Ann", 55, 125, 20, 10}, {"34", 155, 125, 10, 10},
        {"Leeds", 255, 125, 25, 10}, {"A note across the whole row", 120, 145, 130, 10}};
    EXPECT_EQ(numbered(pieces, lines),
        (std::vector<std::string> {"34@2,2", "A note across the whole row@3,1+0/+2", "Age@1,2",
            "Ann@2,1", "Leeds@2,3", "Name@1,1", "Town@1,3"}));
}

TEST(RuledTables, BoxRunsJoinLinesAndKeepChangesOfLook)
{
    TestPage page({{"Reported as", 60, 100, 50, 10}, {"relevant", 113, 100, 35, 10},
        {"by some", 60, 112, 35, 10, 10.0, 0xFF0000}, {"•", 50, 100, 4, 10}});
    std::vector<Lx_TextInfo*> items;
    for (std::int32_t i = 0; i < page.page()->allRunText()->count(); ++i) {
        items.push_back(static_cast<Lx_TextInfo*>(page.page()->allRunText()->objectAtIndex(i)));
    }
    const LxRef<LxArray> runs = LxRef<LxArray>::adopt(RuledCellText::boxRuns(items));
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < runs->count(); ++i) {
        texts.emplace_back(static_cast<const Lx_TextInfo*>(runs->objectAtIndex(i))->text.view());
    }
    // The bullet and the words of the first line are one run (same look, a space where they
    // stand apart); the red second line is a run of its own, starting a new line.
    EXPECT_EQ(texts, (std::vector<std::string> {"• Reported as relevant", "\nby some"}));
}

// The edges with a border of each sheet cell: "row,column:LRTB" ("-" for none).
std::vector<std::string> borderedCells(const LxExcelPage& page)
{
    const LxExcelStyle& style = *page.manager()->styleSheet();
    std::vector<std::string> out;
    for (std::int32_t r = 0; r < page.rows()->count(); ++r) {
        const LxArray* cells
            = static_cast<const LxExcelRow*>(page.rows()->objectAtIndex(r))->cells();
        for (std::int32_t c = 0; c < cells->count(); ++c) {
            const auto* cell = static_cast<const LxExcelCell*>(cells->objectAtIndex(c));
            const Excelxf* format = style.cellFormatAt(std::max(cell->styleIndex, 0));
            const auto* border = static_cast<const Excelborders*>(
                style.borders()->objectAtIndex(format->borderId));
            std::string edges;
            for (const auto edge : {Excelborders::Left, Excelborders::Right, Excelborders::Top,
                     Excelborders::Bottom}) {
                if (border->style(edge)->view() == "thin") {
                    edges += "LRTB"[edge];
                }
            }
            out.push_back(std::to_string(cell->content()->row) + ","
                + std::to_string(cell->content()->column) + ":" + (edges.empty() ? "-" : edges));
        }
    }
    return out;
}

TEST(RuledBorders, TheSheetDrawsTheLinesThePageDraws)
{
    TestPage page(ruledTable());
    page.page()->shapes = ruledTableLines();
    PageAnalysis::buildSheet(*page.page());
    // The header's merged box draws its outline over both cells it covers; the empty box is
    // an empty cell with its border; the title and the note, in the same font as the cells,
    // have none.
    EXPECT_EQ(borderedCells(*page.page()),
        (std::vector<std::string> {"1,1:-", "2,1:LRTB", "2,2:LTB", "2,3:RTB", "3,1:LRTB",
            "3,2:LRTB", "3,3:LRTB", "4,1:LRTB", "4,2:LRTB", "4,3:LRTB", "5,1:-"}));

    // The next page of the workbook, without lines, finds the cell formats of the first one:
    // its text in the same font takes none with a border.
    const LxRef<LxExcelPage> next = LxRef<LxExcelPage>::adopt(new LxExcelPage());
    next->setUp("out/", page.manager());
    next->setSheetNumber(2);
    Lx_TextInfo* item = sw::test::makeItem({"Region", 55, 105, 30, 10});
    next->allRunText()->addObject(item);
    item->release();
    PageAnalysis::buildSheet(*next);
    EXPECT_EQ(borderedCells(*next), (std::vector<std::string> {"1,1:-"}));
}

} // namespace

namespace {

TEST(RuledRows, RulesBetweenRowsKeepThemApartAndJoinWrappedCells)
{
    // A tight table: rules under a header and under each row, none down, the lines of the
    // rows and of the first row's wrapped label all one pitch apart. The text alone joins the
    // header's "Sound" with the "bzzz" under it and gives "myia" a row of its own.
    const std::vector<PageShape> rules = {across(112.5, 50, 350), across(136.5, 50, 350),
        across(148.5, 50, 350), across(160.5, 50, 350)};
    const std::vector<Piece> pieces = {{"Animal", 55, 101, 30, 10}, {"Sound", 155, 101, 25, 10},
        {"Parastratio-", 55, 113, 55, 10}, {"myia", 55, 125, 20, 10}, {"bzzz", 155, 113, 20, 10},
        {"Fox", 55, 137, 15, 10}, {"Wa-pa", 155, 137, 25, 10}, {"Alpha", 55, 149, 25, 10},
        {"Beta", 55, 161, 20, 10}};
    const std::vector<std::string> plain = numbered(pieces, {});
    ASSERT_NE(std::find(plain.begin(), plain.end(), "myia@3,1"), plain.end());
    ASSERT_NE(std::find(plain.begin(), plain.end(), "Sound\nbzzz@1,2+1/+0"), plain.end());
    EXPECT_EQ(numbered(pieces, rules),
        (std::vector<std::string> {"Alpha@4,1", "Animal@1,1", "Beta@5,1", "Fox@3,1",
            "Parastratio-\nmyia@2,1", "Sound@1,2", "Wa-pa@3,2", "bzzz@2,2"}));

    // Each rule borders the row above it, across the columns under it.
    TestPage page(pieces);
    page.page()->shapes = rules;
    PageAnalysis::buildSheet(*page.page());
    EXPECT_EQ(borderedCells(*page.page()),
        (std::vector<std::string> {
            "1,1:B", "1,2:B", "2,1:B", "2,2:B", "3,1:B", "3,2:B", "4,1:B", "4,2:B", "5,1:-"}));
}

TEST(RuledRows, WhereEveryRowIsRuledARowWhoseCellsAllWrapIsOneRow)
{
    const std::vector<Piece> pieces = {{"Term", 55, 101, 20, 10}, {"Meaning", 155, 101, 35, 10},
        {"Boundary", 55, 119, 45, 10}, {"A line that parts two", 155, 119, 105, 10},
        {"line", 55, 131, 20, 10}, {"rows of a table", 155, 131, 75, 10}, {"Rule", 55, 143, 20, 10},
        {"Drawn", 155, 143, 25, 10}, {"Box", 55, 155, 15, 10}, {"Frame", 155, 155, 25, 10},
        {"Grid", 55, 167, 20, 10}, {"Lines", 155, 167, 25, 10}};
    std::vector<PageShape> rules;
    for (const double y : {95.0, 117.0, 141.0, 153.0, 165.0, 177.0}) {
        rules.push_back(across(y, 50, 350));
    }
    const std::vector<std::string> ruled = numbered(pieces, rules);
    EXPECT_NE(std::find(ruled.begin(), ruled.end(), "Boundary\nline@2,1"), ruled.end());
    EXPECT_NE(std::find(ruled.begin(), ruled.end(), "A line that parts two\nrows of a table@2,2"),
        ruled.end());
    EXPECT_NE(std::find(ruled.begin(), ruled.end(), "Rule@3,1"), ruled.end());
    // Rules around the header and the body only: the body's lines are rows of their own
    // where the text says so.
    const std::vector<std::string> sparse
        = numbered(pieces, {across(95, 50, 350), across(117, 50, 350), across(177, 50, 350)});
    EXPECT_NE(std::find(sparse.begin(), sparse.end(), "rows of a table@3,2"), sparse.end());

    // Two records between two rules, each line short enough for the next one's first word to
    // have fitted on it: lines of their own, not a wrap.
    std::vector<Piece> records = pieces;
    records.push_back({"Ann", 55, 179, 15, 10});
    records.push_back({"Leeds", 155, 179, 25, 10});
    records.push_back({"Bob", 55, 191, 15, 10});
    records.push_back({"York", 155, 191, 20, 10});
    rules.push_back(across(203, 50, 350));
    const std::vector<std::string> two = numbered(records, rules);
    EXPECT_EQ(std::count_if(two.begin(), two.end(),
                  [](const std::string& cell) { return cell.find('\n') != std::string::npos; }),
        2);
    EXPECT_NE(std::find(two.begin(), two.end(), "Bob@7,1"), two.end());
}

TEST(RuledRows, ARuledStretchOfSeveralRowsStaysAsItIs)
{
    // Rules above and under a header and under the last row (a report's table): the rows
    // between them are the text's, each line its own row, figures under figures.
    const std::vector<PageShape> rules
        = {across(95, 50, 350), across(117, 50, 350), across(160, 50, 350)};
    const std::vector<Piece> pieces = {{"Item", 55, 100, 20, 10}, {"Amount", 155, 100, 30, 10},
        {"Wheat", 55, 120, 25, 10}, {"2,166", 155, 120, 25, 10}, {"Oats", 55, 133, 20, 10},
        {"153", 155, 133, 15, 10}, {"Rye", 55, 146, 15, 10}, {"2", 155, 146, 5, 10}};
    EXPECT_EQ(numbered(pieces, rules), numbered(pieces, {}));
}

} // namespace
