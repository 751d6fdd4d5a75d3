// Grid building: grouping numbered items into cells, measuring them, numbers against shared
// strings, rows and columns with their sizes, merged ranges, and what keeps a page within
// what spreadsheet programs accept.

#include "TestPage.h"

#include "foundation/LxArray.h"
#include "foundation/LxString.h"
#include "layout/LxCellReference.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelColumn.h"
#include "layout/LxExcelGridBuilder.h"
#include "layout/LxExcelMergeFitter.h"
#include "layout/LxExcelRow.h"
#include "layout/LxExcelStringItem.h"
#include "layout/PageAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace sw;
using sw::test::makeItem;
using sw::test::Piece;
using sw::test::TestPage;

namespace {

// An item already numbered, as PageAnalysis::numberItems leaves it.
struct Numbered {
    std::string text;
    int row;
    int column;
    // Spans count the rows and columns beyond the item's own: a rowSpan of 1 at row 1 covers rows
    // 1 and 2, and 0 means a single row.
    int rowSpan = 0;
    int columnSpan = 0;
    // Items given no place share one box at 0,0. That is fine for tests about numbering, but a
    // test that depends on gaps or sizes has to set these.
    double x = 0.0;
    double y = 0.0;
    double width = 10.0;
    double height = 10.0;
};

// Builds the list that the grid builder normally gets from the layout, so that a test can choose
// the rows, columns and spans itself.
LxRef<LxArray> numberedItems(const std::vector<Numbered>& list)
{
    auto items = LxRef<LxArray>::adopt(new LxArray());
    for (const Numbered& n : list) {
        Lx_TextInfo* item = makeItem({n.text, n.x, n.y, n.width, n.height});
        item->row = n.row;
        item->column = n.column;
        item->rowSpan = n.rowSpan;
        item->columnSpan = n.columnSpan;
        items->addObject(item);
        // The list holds its own reference by now. Without this release the item would outlive the
        // list.
        item->release();
    }
    return items;
}

// The cast is unchecked: the caller must name the type the list really holds. The pointer is
// borrowed, so it is good only while the list keeps the object.
template <typename T> T* at(const LxArray* list, std::int32_t index)
{
    return static_cast<T*>(list->objectAtIndex(index));
}

// "text|text@row,column" for each string item.
std::vector<std::string> describe(const LxArray* stringItems)
{
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < stringItems->count(); ++i) {
        const auto* item = at<LxExcelStringItem>(stringItems, i);
        std::string text;
        for (std::int32_t r = 0; r < item->runs()->count(); ++r) {
            // The bar goes before every run but the first, so an empty run still shows: an empty
            // run followed by "d" gives "|d".
            text += (r > 0 ? "|" : "") + std::string(at<Lx_TextInfo>(item->runs(), r)->text.view());
        }
        out.push_back(text + "@" + std::to_string(item->row) + "," + std::to_string(item->column));
    }
    return out;
}

// All cells of the page's rows, in row order.
std::vector<LxExcelCell*> cellsOf(const LxExcelPage& page)
{
    // The pointers are borrowed from the page's rows, so the page must outlive the result.
    std::vector<LxExcelCell*> cells;
    for (std::int32_t r = 0; r < page.rows()->count(); ++r) {
        const LxArray* rowCells = at<LxExcelRow>(page.rows(), r)->cells();
        for (std::int32_t c = 0; c < rowCells->count(); ++c) {
            cells.push_back(at<LxExcelCell>(rowCells, c));
        }
    }
    return cells;
}

// The texts are copied out, so a caller can sort them without touching the page's own order.
std::vector<std::string> texts(const LxArray* strings)
{
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < strings->count(); ++i) {
        out.emplace_back(at<LxString>(strings, i)->view());
    }
    return out;
}

// Row comes before column in both the range and the call: {1, 1, 4, 3} is named "A1:C4".
std::string name(const LxCellRange& c)
{
    return LxCellReference::rangeName(c.firstRow, c.firstColumn, c.lastRow, c.lastColumn);
}

} // namespace

TEST(GridBuilding, GroupsItemsByPositionInFirstSeenOrderAndDropsBlankCells)
{
    // "c" comes after "b" but belongs with "a", so a group has to be found again by its position
    // and not just compared with the previous item. The empty run at 3,3 comes before "d", so a
    // group can be judged blank only once its runs are all known.
    const LxRef<LxArray> items = numberedItems({
        {"a", 1, 2}, {"b", 1, 1}, {"c", 1, 2}, {"  ", 2, 1}, // spaces only: no cell
        {"", 2, 2}, // empty: no cell
        {"", 3, 3}, {"d", 3, 3}, // a blank run beside a non-blank one stays
        {"\t", 4, 1}, // a tab is content
        {"\xC2\xA0", 4, 2}, // so is a no-break space
    });
    const LxRef<LxArray> grouped
        = LxRef<LxArray>::adopt(LxExcelGridBuilder::groupCells(items.get()));
    // The nine items fall on seven positions, and the two blank ones drop out. 1,2 stays ahead of
    // 1,1 because it was seen first: grouping does not sort.
    EXPECT_EQ(describe(grouped.get()),
        (std::vector<std::string> {"a|c@1,2", "b@1,1", "|d@3,3", "\t@4,1", "\xC2\xA0@4,2"}));
}

TEST(GridBuilding, RunsDrawnAWordApartInOneCellKeepASpace)
{
    // "are" spans x 0..15 at y 0, 10 points tall, in 10-point text: a gap counts from 1.5.
    struct Case {
        const char* what;
        Numbered first;
        Numbered second;
        // The expected runs in the notation of describe, without the position; both items sit at
        // 1,1, so the check adds that itself.
        const char* cell;
    };
    // "are" ends at x 15. A second run at 16 leaves a gap of 1, below 1.5, and gets no space; one
    // at 19 leaves 4 and does. The space goes to the front of the second run, and a space already
    // on either side is enough. A run at y 12 starts below the first one's bottom of 10, so it
    // gets a space although its x goes back to 0. The raised "2" covers y -4 to 6, still beside
    // "m", and touches it.
    const Case cases[] = {
        {"touching", {"are", 1, 1, 0, 0, 0, 0, 15}, {"pre", 1, 1, 0, 0, 16, 0, 15}, "are|pre"},
        {"a word apart", {"are", 1, 1, 0, 0, 0, 0, 15}, {"pre", 1, 1, 0, 0, 19, 0, 15}, "are| pre"},
        {"space already before", {"are ", 1, 1, 0, 0, 0, 0, 15}, {"pre", 1, 1, 0, 0, 19, 0, 15},
            "are |pre"},
        {"space already after", {"are", 1, 1, 0, 0, 0, 0, 15}, {" pre", 1, 1, 0, 0, 19, 0, 15},
            "are| pre"},
        {"on the next line", {"are", 1, 1, 0, 0, 0, 0, 15}, {"pre", 1, 1, 0, 0, 0, 12, 15},
            "are| pre"},
        {"raised and touching", {"m", 1, 1, 0, 0, 0, 0, 15}, {"2", 1, 1, 0, 0, 15, -4, 5}, "m|2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LxRef<LxArray> items = numberedItems({c.first, c.second});
        const LxRef<LxArray> grouped
            = LxRef<LxArray>::adopt(LxExcelGridBuilder::groupCells(items.get()));
        EXPECT_EQ(
            describe(grouped.get()), (std::vector<std::string> {std::string(c.cell) + "@1,1"}));
    }
}

TEST(GridBuilding, MeasuresTheUnionBoxAndTheLargestSpansOfTheRuns)
{
    // The runs cover x 30 to 50 and 10 to 15, and y 12 to 22 and 15 to 45, so each edge of the
    // union may come from a different run. The larger row span is b's and the larger column span
    // is a's, so copying both spans from one run would fail.
    const LxRef<LxArray> items = numberedItems({
        {"a", 1, 1, 0, 2, 30.0, 12.0, 20.0, 10.0},
        {"b", 1, 1, 1, 0, 10.0, 15.0, 5.0, 30.0},
    });
    const LxRef<LxArray> grouped
        = LxRef<LxArray>::adopt(LxExcelGridBuilder::groupCells(items.get()));
    LxExcelStringItem& item = *at<LxExcelStringItem>(grouped.get(), 0);
    // Grouping alone is not enough here: the box and spans checked below are read after this call
    // has filled them in on the item itself.
    LxExcelGridBuilder::measureItem(item);
    EXPECT_EQ(item.info.box.x, 10.0);
    EXPECT_EQ(item.info.box.y, 12.0);
    EXPECT_EQ(item.info.box.width, 40.0); // right edge 50
    EXPECT_EQ(item.info.box.height, 33.0); // bottom 45
    EXPECT_EQ(item.rowSpan, 1);
    EXPECT_EQ(item.columnSpan, 2);
}

TEST(GridBuilding, NumbersNeedOneRunAndTheSwitchOtherwiseCellsBecomeSharedStrings)
{
    TestPage page({});
    LxExcelManager& manager = *page.manager();
    // Indices go on from this count, so the first string made here must get 5 and not 0.
    manager.sharedStringCount = 5; // earlier pages of the workbook
    const LxRef<LxArray> items = numberedItems({
        {"12", 1, 1},
        {"12", 1, 2},
        {"34", 1, 2}, // two digit runs in one cell stay text
        {"Name", 1, 3},
    });
    const LxRef<LxArray> grouped
        = LxRef<LxArray>::adopt(LxExcelGridBuilder::groupCells(items.get()));
    ASSERT_EQ(grouped->count(), 3);
    std::vector<LxRef<LxExcelCell>> cells;
    for (std::int32_t i = 0; i < grouped->count(); ++i) {
        // An index is given out when the cell is made, so the order of these calls decides which
        // string gets 5 and which gets 6.
        cells.push_back(LxRef<LxExcelCell>::adopt(
            LxExcelGridBuilder::makeCell(*page.page(), at<LxExcelStringItem>(grouped.get(), i))));
    }
    // A number carries its own text as the value and uses up no shared-string index.
    EXPECT_EQ(cells[0]->type.view(), "n");
    EXPECT_EQ(cells[0]->value.view(), "12");
    EXPECT_EQ(cells[0]->isSharedString, 0);
    for (int i : {1, 2}) {
        EXPECT_EQ(cells[i]->type.view(), "s");
        EXPECT_EQ(cells[i]->isSharedString, 1);
        EXPECT_EQ(cells[i]->styleIndex, -1); // until formatTextCells picks the text format
    }
    EXPECT_EQ(cells[1]->value.view(), "5");
    EXPECT_EQ(cells[2]->value.view(), "6");
    EXPECT_EQ(manager.sharedStringCount, 7);
    // The content is a copy holding the same runs; the page lists the original entries.
    EXPECT_NE(cells[1]->content(), at<LxExcelStringItem>(grouped.get(), 1));
    // Only the entry is copied. Its runs are the same objects, so a change to a run shows in both
    // the cell's content and the page's entry.
    EXPECT_EQ(cells[1]->content()->runs()->objectAtIndex(1),
        at<LxExcelStringItem>(grouped.get(), 1)->runs()->objectAtIndex(1));
    // Three cells were made but only two are strings; the number adds no entry to the page's list.
    ASSERT_EQ(page.page()->stringItems()->count(), 2);
    EXPECT_EQ(page.page()->stringItems()->objectAtIndex(0), grouped->objectAtIndex(1));

    // With the switch off, the run that gave a number above becomes a string too, and takes the
    // next index: 5 + 2 = 7.
    manager.recogniseNumbers = 0;
    const auto single = LxRef<LxExcelStringItem>::adopt(new LxExcelStringItem(2, 1));
    single->addRun(at<Lx_TextInfo>(items.get(), 0));
    const auto unrecognised
        = LxRef<LxExcelCell>::adopt(LxExcelGridBuilder::makeCell(*page.page(), single.get()));
    EXPECT_EQ(unrecognised->type.view(), "s");
    EXPECT_EQ(unrecognised->value.view(), "7");
}

TEST(GridBuilding, CellAreaAddsTheWidthsOfTheColumnsPresentInTheSpan)
{
    const LxRef<LxArray> columns = LxRef<LxArray>::adopt(new LxArray());
    // Columns 1 and 2 cover x 0 to 50 and column 4 covers 60 to 70. Number 3 is left out, so a
    // column must be looked up by its number and not by its place in the list.
    for (const auto& [number, x, width] : std::vector<std::tuple<int, double, double>> {
             {1, 0.0, 20.0}, {2, 20.0, 30.0}, {4, 60.0, 10.0}}) {
        auto* column = new LxExcelColumn();
        column->number = number;
        column->rect.set(x, 0.0, width, 0.0);
        columns->addObject(column);
        column->release();
    }
    struct Case {
        int column;
        int columnSpan;
        double x;
        double width;
    };
    // From column 1 with a span of 3 the width is 20 + 30 + 10 = 60, the sum of the columns found
    // and not the extent of 70. Starting at the missing column 3, x stays 0 even when column 4
    // adds its width of 10.
    for (const Case& c : std::vector<Case> {
             {1, 0, 0.0, 20.0},
             {2, 0, 20.0, 30.0},
             {1, 3, 0.0, 60.0}, // column 3 is missing and adds nothing
             {2, 1, 20.0, 30.0},
             {3, 0, 0.0, 0.0},
             {3, 1, 0.0, 10.0},
         }) {
        LxExcelStringItem content(1, c.column);
        content.columnSpan = c.columnSpan;
        const LxRectangle area = LxExcelGridBuilder::cellArea(content, columns.get());
        SCOPED_TRACE(std::to_string(c.column) + "+" + std::to_string(c.columnSpan));
        EXPECT_EQ(area.x, c.x);
        EXPECT_EQ(area.width, c.width);
        EXPECT_EQ(area.y, 0.0);
        EXPECT_EQ(area.height, 0.0);
    }
}

TEST(GridBuilding, ColumnLettersAreBijectiveBaseTwentySix)
{
    // The letters act as digits from 1 to 26 with no zero, so the length changes after 26 and
    // after 702 = 26 * 26 + 26. XFD is 24 * 676 + 6 * 26 + 4 = 16384. Column 0 has no letters and
    // gives an empty string.
    const std::map<int, std::string> cases {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"},
        {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}, {0, ""}};
    for (const auto& [column, letters] : cases) {
        EXPECT_EQ(LxCellReference::columnLetters(column), letters) << column;
    }
    // The row is the first argument although the letters of the column come first in the name:
    // column 28 is 26 + 2, "AB".
    EXPECT_EQ(LxCellReference::cellName(3, 28), "AB3");
    EXPECT_EQ(LxCellReference::rangeName(2, 27, 3, 28), "AA2:AB3");
}

TEST(GridBuilding, ABlankPageKeepsItsDefaultColumnAndRow)
{
    TestPage page({{"   ", 10, 10, 20, 12}, {"", 100, 10, 20, 12}});
    PageAnalysis::buildSheet(*page.page());
    // These counts must hold before the code below reads index 0. A sheet without text still has
    // one column and one row, with sizes of their own that come from no cell.
    ASSERT_EQ(page.page()->columns()->count(), 1);
    ASSERT_EQ(page.page()->rows()->count(), 1);
    EXPECT_EQ(at<LxExcelColumn>(page.page()->columns(), 0)->rect.width, 15.0);
    EXPECT_EQ(at<LxExcelRow>(page.page()->rows(), 0)->rect.height, 20.0);
    EXPECT_EQ(page.page()->stringItems()->count(), 0);
    EXPECT_EQ(page.page()->mergedRanges()->count(), 0);
    EXPECT_EQ(page.manager()->sharedStringCount, 0);
}

TEST(GridBuilding, RowHeightsAndColumnWidthsFollowTheirCells)
{
    struct Case {
        double width;
        double height;
        double columnWidth;
        double rowHeight;
    };
    // The width is the larger of 20 and the cell's own. The height is the larger of 13.5 and the
    // cell's own, plus 6: 12 gives 13.5 + 6 = 19.5, and 30 gives 36.
    for (const Case& c : std::vector<Case> {
             {5.0, 12.0, 20.0, 19.5}, // at least 20 wide, at least 13.5 + 6 tall
             {84.0, 30.0, 84.0, 36.0},
             {20.0, 13.5, 20.0, 19.5},
         }) {
        TestPage page({{"Total", 40, 50, c.width, c.height}});
        PageAnalysis::buildSheet(*page.page());
        ASSERT_EQ(page.page()->rows()->count(), 1);
        ASSERT_EQ(page.page()->columns()->count(), 1);
        const auto* row = at<LxExcelRow>(page.page()->rows(), 0);
        const auto* column = at<LxExcelColumn>(page.page()->columns(), 0);
        EXPECT_EQ(row->rect.height, c.rowHeight) << c.height;
        // The minimum and the extra 6 points change only the size; the row still starts where its
        // cell does.
        EXPECT_EQ(row->rect.y, 50.0);
        EXPECT_EQ(column->rect.width, c.columnWidth) << c.width;
        EXPECT_EQ(column->rect.x, 40.0);
        EXPECT_EQ(row->spans.view(), "1:1");
    }
}

// A page may be 14,400 points tall and wide, and text may lie above or left of it: a row or
// column measures what its cells draw wherever they are.
TEST(GridBuilding, RowsAndColumnsFarOutOrBeforeThePageMeasureTheirCells)
{
    // The extremes have to start from the cells themselves. At x -300 the text ends at -216: a
    // right edge that started at 0 would make the column 300 wide instead of 84. Likewise a left
    // edge that started at some fixed bound would fail once the text lies beyond it, as at 14000.
    for (const auto& [x, y] : std::vector<std::pair<double, double>> {
             {40, 12000}, {12000, 50}, {14000, 14000}, {-300, 50}, {40, -500}, {-90, -20}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        TestPage page({{"Total", x, y, 84.0, 12.0}});
        PageAnalysis::buildSheet(*page.page());
        ASSERT_EQ(page.page()->rows()->count(), 1);
        ASSERT_EQ(page.page()->columns()->count(), 1);
        const auto* row = at<LxExcelRow>(page.page()->rows(), 0);
        const auto* column = at<LxExcelColumn>(page.page()->columns(), 0);
        EXPECT_EQ(row->rect.height, 19.5);
        EXPECT_EQ(row->rect.y, y);
        EXPECT_EQ(column->rect.width, 84.0);
        EXPECT_EQ(column->rect.x, x);
    }
}

TEST(GridBuilding, SpansOfEveryRowReachTheWidestColumn)
{
    std::vector<Piece> pieces;
    for (int c = 0; c < 7; ++c) {
        pieces.push_back({"h" + std::to_string(c), 10.0 + 50.0 * c, 10, 30, 10});
    }
    // At x 60 it lines up with "h1", which starts at 10 + 50, so its column is 2 although it is
    // the only cell of its row.
    pieces.push_back({"only", 60, 40, 30, 10}); // under the second heading
    TestPage page(pieces);
    PageAnalysis::buildSheet(*page.page());
    const LxArray* rows = page.page()->rows();
    ASSERT_EQ(rows->count(), 2);
    EXPECT_EQ(page.page()->columns()->count(), 7);
    for (std::int32_t r = 0; r < rows->count(); ++r) {
        // The second row holds one cell in column 2, yet its spans text is not "2:2": every row
        // names the range of the whole sheet.
        EXPECT_EQ(at<LxExcelRow>(rows, r)->spans.view(), "1:7");
    }
    const LxArray* second = at<LxExcelRow>(rows, 1)->cells();
    ASSERT_EQ(second->count(), 1);
    // A cell keeps its column number even where the columns before it are empty, so its index in
    // the row's list says nothing about its place.
    EXPECT_EQ(at<LxExcelCell>(second, 0)->content()->column, 2);
}

TEST(GridBuilding, ACellSpanningDownDoesNotStretchItsRow)
{
    // A tall item beside two lines: it spans the two rows, and the first row's height comes
    // from the short item beside it.
    TestPage page({{"tall", 10, 10, 40, 40}, {"top", 100, 10, 40, 20}, {"low", 100, 35, 40, 12}});
    PageAnalysis::buildSheet(*page.page());
    // The height checked below means something only if "tall" really spans two rows and starts in
    // the row of "top", so the test stops here if the layout differs.
    ASSERT_EQ(page.item("tall").rowSpan, 1) << "the layout these sizes rely on";
    ASSERT_EQ(page.item("top").row, page.item("tall").row);
    const auto* first = at<LxExcelRow>(page.page()->rows(), 0);
    // If "tall" counted, the row would be 40 + 6 = 46 high.
    EXPECT_EQ(first->rect.height, 20.0 + 6.0); // bottom of "top" 30, top 10
    EXPECT_EQ(texts(page.page()->mergedRanges()), (std::vector<std::string> {"A1:A2"}));
}

TEST(GridBuilding, TextCellsGetTheirFormatAndIndicesContinueAcrossPages)
{
    // One manager serves both pages. It holds the running count of shared strings, so the second
    // page goes on where the first stopped.
    LxRef<LxExcelManager> manager = LxRef<LxExcelManager>::adopt(new LxExcelManager());
    std::vector<std::string> values;
    for (int sheet = 1; sheet <= 2; ++sheet) {
        auto page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
        page->setUp("out/", manager.get());
        page->setSheetNumber(sheet);
        for (const Piece& piece : std::vector<Piece> {
                 {"Name", 10, 10, 30, 10}, {"42", 60, 10, 20, 10}, {"Town", 10, 30, 30, 10}}) {
            Lx_TextInfo* item = makeItem(piece);
            page->allRunText()->addObject(item);
            item->release();
        }
        PageAnalysis::buildSheet(*page);
        for (LxExcelCell* cell : cellsOf(*page)) {
            values.push_back(std::string(cell->type.view()) + std::string(cell->value.view()));
            // Making a cell leaves a text's style at -1; after the whole analysis no cell may
            // still have it.
            EXPECT_GE(cell->styleIndex, 0);
        }
        // The page's list holds only its own two strings, while the manager's count checked at the
        // end adds up both pages.
        EXPECT_EQ(page->stringItems()->count(), 2);
    }
    EXPECT_EQ(values, (std::vector<std::string> {"s0", "n42", "s1", "s2", "n42", "s3"}));
    EXPECT_EQ(manager->sharedStringCount, 4);
}

TEST(GridBuilding, ItemsBeyondTheSheetsLimitsMoveIntoItsLastRowOrColumn)
{
    const int last = LxExcelGridBuilder::kMaxColumns;
    // Moving comes before cutting: "a" goes to row 1048576, where no room is left for its span of
    // 2. "c" at 16383 has one column left of the four it wants, and "d" has 1048576 - 1048570 = 6
    // rows left of nine. A negative span becomes 0, and row or column 0 becomes 1.
    const LxRef<LxArray> items = numberedItems({
        {"a", 1048577, 3, 2, 0},
        {"b", 7, last + 5, 0, 0},
        {"c", 7, last - 1, 0, 4},
        {"d", 1048570, 1, 9, -2},
        {"e", 0, 0, 0, 0},
    });
    EXPECT_EQ(LxExcelGridBuilder::keepWithinSheet(items.get()), 2)
        << "a and b were past the last row or column; spans cut and row 0 do not count";
    std::vector<std::string> got;
    for (std::int32_t i = 0; i < items->count(); ++i) {
        const auto* item = at<Lx_TextInfo>(items.get(), i);
        got.push_back(std::to_string(item->row) + "," + std::to_string(item->column) + "+"
            + std::to_string(item->rowSpan) + "/" + std::to_string(item->columnSpan));
    }
    EXPECT_EQ(got,
        (std::vector<std::string> {
            "1048576,3+0/0", "7,16384+0/0", "7,16383+0/1", "1048570,1+6/0", "1,1+0/0"}));
}

TEST(GridBuilding, APageWiderThanASheetIsLaidOutLineByLineWithEveryText)
{
    // Given a column each, these words would need three more columns than a sheet has.
    const int count = LxExcelGridBuilder::kMaxColumns + 3;
    std::vector<Piece> pieces;
    std::string line;
    for (int i = 0; i < count; ++i) {
        pieces.push_back({"w" + std::to_string(i), 6.0 * i, 10, 5, 10});
        // The expected text grows along with the pieces, with one space between words.
        line += (i > 0 ? " w" : "w") + std::to_string(i);
    }
    TestPage page(pieces);
    PageAnalysis::buildSheet(*page.page());
    EXPECT_TRUE(page.page()->laidOutLineByLine) << "what the job warns about";
    // No item was pushed into the last column, so the fallback was chosen instead of moving items.
    EXPECT_EQ(page.page()->itemsBeyondSheet, 0);
    const LxArray* columns = page.page()->columns();
    ASSERT_EQ(columns->count(), 1);
    EXPECT_EQ(at<LxExcelColumn>(columns, 0)->number, 1);
    // The one line goes on from row to row, every word once and in order.
    const LxArray* rows = page.page()->rows();
    ASSERT_GT(rows->count(), 1);
    std::string shown;
    for (std::int32_t r = 0; r < rows->count(); ++r) {
        const LxArray* cells = at<LxExcelRow>(rows, r)->cells();
        ASSERT_EQ(cells->count(), 1);
        const LxArray* runs = at<LxExcelCell>(cells, 0)->content()->runs();
        shown += r > 0 ? " " : ""; // a row goes on where the row before it ended
        for (std::int32_t k = 0; k < runs->count(); ++k) {
            // Runs are joined here with nothing between them, so the spaces inside a row have to
            // be in the runs' own texts.
            shown += at<Lx_TextInfo>(runs, k)->text.view();
        }
    }
    // Comparing inside EXPECT_TRUE keeps a failure readable: EXPECT_EQ would print both strings,
    // each about 100,000 bytes long.
    EXPECT_TRUE(shown == line) << shown.size() << " bytes shown of " << line.size();
}

TEST(MergeFitter, CutsASpanToTheLargestRectangleThatHidesNoCell)
{
    // Each case: the sheet's cells, the range wanted from A1, the range kept ("" for none).
    struct Case {
        const char* what;
        // The list includes the range's own first cell, A1, which must not count as being in its
        // way.
        std::vector<LxExcelMergeFitter::Position> cells;
        LxCellRange wanted;
        std::string kept;
    };
    // With a cell at C4, the range A1:C4 can keep three rows of three, 9 cells, or two columns of
    // four, 8 cells, so the rows win. With a cell at B2, A1:B1 and A1:A2 both have 2 cells and the
    // wider is kept. With B1 and A2 both taken only A1 itself is left, which is no range.
    const Case cases[] = {
        {"nothing in the way", {{1, 1}}, {1, 1, 4, 3}, "A1:C4"},
        {"a cell at the far corner: three full rows beat two full columns", {{1, 1}, {4, 3}},
            {1, 1, 4, 3}, "A1:C3"},
        {"a cell beside the first one", {{1, 1}, {1, 2}}, {1, 1, 3, 3}, "A1:A3"},
        {"a cell below the first one", {{1, 1}, {2, 1}}, {1, 1, 3, 3}, "A1:C1"},
        {"cells beside and below", {{1, 1}, {1, 2}, {2, 1}}, {1, 1, 3, 3}, ""},
        {"of two equal areas the wider", {{1, 1}, {2, 2}}, {1, 1, 2, 2}, "A1:B1"},
        {"cells outside do not matter", {{1, 1}, {5, 1}, {1, 4}}, {1, 1, 2, 3}, "A1:C2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fitter remembers the ranges it has kept, so each case needs its own.
        LxExcelMergeFitter fitter(c.cells);
        const LxCellRange got = fitter.fit(c.wanted);
        EXPECT_EQ(got.isSingleCell() ? "" : name(got), c.kept);
        // A result of one cell merges nothing and must not be recorded as a range.
        EXPECT_EQ(fitter.ranges().size(), c.kept.empty() ? 0U : 1U);
    }
}

TEST(MergeFitter, AnEarlierRangeKeepsItsCells)
{
    LxExcelMergeFitter fitter({{1, 1}, {2, 2}, {6, 1}});
    // The order of the calls matters: this range is kept first, and the later ones have to fit
    // around it.
    EXPECT_EQ(name(fitter.fit({2, 2, 3, 3})), "B2:C3");
    // From A1 the kept B2:C3 leaves a full first row (4 cells) or column A down to row 5 (5).
    EXPECT_EQ(name(fitter.fit({1, 1, 5, 4})), "A1:A5");
    // Below the kept ranges the cell A6 grows as it wants.
    EXPECT_EQ(name(fitter.fit({6, 1, 7, 2})), "A6:B7");
    // A range wanted from inside a kept one gets nothing.
    EXPECT_TRUE(fitter.fit({3, 3, 4, 4}).isSingleCell());
    std::vector<std::string> kept;
    for (const LxCellRange& range : fitter.ranges()) {
        kept.push_back(name(range));
    }
    // The ranges are listed in the order they were asked for, and the refused one from C3 left no
    // entry.
    EXPECT_EQ(kept, (std::vector<std::string> {"B2:C3", "A1:A5", "A6:B7"}));
}

// A loose page of staggered boxes on which "b" grows a row down and a column across, over
// the cell of "c" (which a spreadsheet would then hide): its range is cut down to its first
// row.
TEST(GridBuilding, ASpanStopsShortOfTheCellsItWouldHide)
{
    // The four colours differ because pieces of one colour could be joined into one item, which
    // would change the layout.
    TestPage page({{"a", 30, 30, 50, 10, 10.0, 1}, {"b", 70, 0, 70, 30, 10.0, 2},
        {"c", 120, 10, 70, 30, 10.0, 3}, {"d", 70, 30, 60, 30, 10.0, 4}});
    PageAnalysis::buildSheet(*page.page());
    ASSERT_EQ(page.grid(), (std::vector<std::string> {"a@3,1", "b@1,1+1/+1", "d@3,2", "c@2,2"}))
        << "the layout this test relies on";
    // b, wanting A1:B2, meets c at B2 and keeps A1:B1.
    EXPECT_EQ(texts(page.page()->mergedRanges()), (std::vector<std::string> {"A1:B1"}));
}

namespace {

// Random pages: tall and wide boxes over a loose grid, so that spans grow both ways.
std::vector<Piece> randomPage(std::mt19937& random)
{
    // Both ends are included. The standard fixes the numbers of the generator but not how a
    // distribution maps them, so a failing round may show a different page with another standard
    // library.
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<Piece> pieces;
    const int n = pick(2, 40);
    for (int i = 0; i < n; ++i) {
        // One box in five is big, 40 to 150 wide and 20 to 60 tall; the rest are 5 to 35 wide and
        // 10 or 15 tall. The mix makes big boxes reach across rows and columns of small ones.
        const bool big = pick(0, 4) == 0;
        // The picks stand in a braced list, which is evaluated from left to right, so their order
        // is fixed. About a quarter of the texts are numbers, which gives pages both kinds of
        // cell.
        pieces.push_back(
            {(pick(0, 3) == 0 ? std::to_string(pick(1, 999)) : "t" + std::to_string(i)),
                pick(0, 60) * 5.0, pick(0, 40) * 5.0, (big ? pick(8, 30) : pick(1, 7)) * 5.0,
                (big ? pick(4, 12) : pick(2, 3)) * 5.0});
    }
    return pieces;
}

} // namespace

// Whatever the layout: every non-blank item lands in exactly one cell, each row's cells come
// from left to right with no position twice, shared-string indices count up in cell order,
// and every cell stays visible: a merged range is a cell's own, within the spans its items
// grew, and covers no other cell and no other range.
TEST(GridBuilding, RandomPagesGiveGridsThatReadersAccept)
{
    // A fixed seed gives the same pages on each run of one build, so the round number in a failure
    // is enough to find its page again.
    std::mt19937 random(20160328);
    int cutSpans = 0;
    for (int round = 0; round < 300; ++round) {
        TestPage page(randomPage(random));
        PageAnalysis::buildSheet(*page.page());
        SCOPED_TRACE(::testing::Message() << "round " << round);

        // Two random numbers can be equal, so the texts are counted: a plain set would not notice
        // that one of them was lost.
        std::multiset<std::string> runTexts;
        std::set<std::pair<int, int>> positions;
        for (std::int32_t r = 0; r < page.page()->rows()->count(); ++r) {
            const auto* row = at<LxExcelRow>(page.page()->rows(), r);
            // Starting at 0 also checks that the first column is at least 1.
            int previous = 0;
            for (std::int32_t c = 0; c < row->cells()->count(); ++c) {
                const LxExcelStringItem& content = *at<LxExcelCell>(row->cells(), c)->content();
                EXPECT_EQ(content.row, row->number);
                EXPECT_GT(content.column, previous) << "row " << row->number;
                previous = content.column;
                EXPECT_TRUE(positions.insert({content.row, content.column}).second);
                for (std::int32_t k = 0; k < content.runs()->count(); ++k) {
                    runTexts.insert(std::string(at<Lx_TextInfo>(content.runs(), k)->text.view()));
                }
            }
        }
        std::multiset<std::string> itemTexts;
        // The list is read after the analysis, so it holds the items as the layout left them,
        // joined pieces included. No text of a random page is blank, so nothing may be missing
        // from the cells.
        for (std::int32_t i = 0; i < page.page()->allRunText()->count(); ++i) {
            itemTexts.insert(
                std::string(at<Lx_TextInfo>(page.page()->allRunText(), i)->text.view()));
        }
        EXPECT_EQ(runTexts, itemTexts);

        // Shared-string indices count up in the order of the page's entries.
        const LxArray* strings = page.page()->stringItems();
        std::map<std::pair<int, int>, std::string> values;
        for (LxExcelCell* cell : cellsOf(*page.page())) {
            values[{cell->content()->row, cell->content()->column}] = cell->value.view();
        }
        for (std::int32_t i = 0; i < strings->count(); ++i) {
            const auto* entry = at<LxExcelStringItem>(strings, i);
            // A position without a cell yields an empty string here, which equals no index, so an
            // entry that no cell shows fails as well.
            EXPECT_EQ(values[std::make_pair(entry->row, entry->column)], std::to_string(i));
        }

        // What the items asked for, by position (the runs' largest spans).
        std::map<std::pair<int, int>, LxCellRange> wanted;
        // The spans in the cells have already been cut, so the items are grouped and measured
        // again to get back what they wanted.
        const LxRef<LxArray> grouped
            = LxRef<LxArray>::adopt(LxExcelGridBuilder::groupCells(page.page()->allRunText()));
        for (std::int32_t i = 0; i < grouped->count(); ++i) {
            LxExcelStringItem& item = *at<LxExcelStringItem>(grouped.get(), i);
            LxExcelGridBuilder::measureItem(item);
            wanted[{item.row, item.column}]
                = {item.row, item.column, item.row + item.rowSpan, item.column + item.columnSpan};
        }
        std::vector<LxCellRange> ranges;
        std::vector<std::string> expected;
        for (LxExcelCell* cell : cellsOf(*page.page())) {
            const LxExcelStringItem& c = *cell->content();
            const LxCellRange range {c.row, c.column, c.row + c.rowSpan, c.column + c.columnSpan};
            const LxCellRange& asked = wanted[{c.row, c.column}];
            EXPECT_LE(range.lastRow, asked.lastRow);
            EXPECT_LE(range.lastColumn, asked.lastColumn);
            // A range smaller than the wanted one was cut. The total over all rounds is checked at
            // the end.
            cutSpans += range == asked ? 0 : 1;
            if (range.isSingleCell()) {
                continue;
            }
            expected.push_back(name(range));
            // Comparing with the ranges before it is enough to meet each pair once.
            for (const LxCellRange& other : ranges) {
                EXPECT_FALSE(range.overlaps(other)) << name(range) << " " << name(other);
            }
            ranges.push_back(range);
        }
        for (const auto& [row, column] : positions) {
            for (const LxCellRange& range : ranges) {
                // A range may cover just one position that has a cell, its own top-left one.
                const bool first = row == range.firstRow && column == range.firstColumn;
                EXPECT_TRUE(first || !range.overlaps({row, column, row, column}))
                    << LxCellReference::cellName(row, column) << " under " << name(range);
            }
        }
        std::vector<std::string> got = texts(page.page()->mergedRanges());
        // The page may list its ranges in another order than its cells, so both sides are sorted;
        // only the contents have to agree.
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
    }
    // Without a single cut span the checks on cutting would have passed with nothing to check.
    EXPECT_GT(cutSpans, 0) << "the pages should include spans that meet cells and ranges";
}

// A stop asked for while a page is analysed is seen between two steps: the analysis ends
// there, the page unfinished (its conversion goes to no output).
TEST(PageAnalysisStop, EndsTheAnalysisBetweenTwoSteps)
{
    // With 0 the first question is already answered with a stop; with 3 it is the fourth, after
    // some of the work is done.
    for (const int stepsBeforeTheStop : {0, 3}) {
        SCOPED_TRACE(stepsBeforeTheStop);
        TestPage page({{"Name", 10, 20, 30, 12}, {"Total", 60, 20, 30, 12}});
        int asked = 0;
        // The counter is captured by reference and lives for one round of the loop, so the
        // callback must not be called after that.
        page.manager()->stopRequested = [&] { return ++asked > stepsBeforeTheStop; };
        PageAnalysis::buildSheet(*page.page());
        // This shows that the analysis did ask, and went on asking until it was told to stop. A
        // page that was never analysed would pass the checks below too.
        EXPECT_GT(asked, stepsBeforeTheStop);
        EXPECT_EQ(page.page()->stringItems()->count(), 0) << "no cell was made";
        EXPECT_EQ(page.page()->rows()->count(), 1); // the default row
    }
    // The counterpart: a callback that is set but answers no must not end the analysis, so the one
    // text does become an entry.
    TestPage whole({{"Name", 10, 20, 30, 12}});
    whole.manager()->stopRequested = [] { return false; };
    PageAnalysis::buildSheet(*whole.page());
    EXPECT_EQ(whole.page()->stringItems()->count(), 1);
}
