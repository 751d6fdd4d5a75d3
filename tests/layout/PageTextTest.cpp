/*
 * Checks how the cells of a page become plain text: tabs part the cells, a line break ends each
 * row, and a text holding a separator is quoted. The quoting is tested alone, the joining of rows
 * on cells numbered by hand, and the two together on pages that must be typeset before their text
 * is built.
 */
#include "TestPage.h"

#include "foundation/LxArray.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"
#include "layout/LxExcelPageText.h"
#include "layout/LxExcelStringItem.h"

#include <gtest/gtest.h>

using namespace sw;
using sw::test::TestPage;

TEST(PageText, QuotesTextsThatWouldBreakTheirLine)
{
    // Commas and semicolons also call for quotes, and a quote inside a text is doubled.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"1,234.56", "\"1,234.56\""},
        {"a;b", "\"a;b\""},
        {"two\nlines", "\"two\nlines\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a, \"b\"", "\"a, \"\"b\"\"\""},
        // A tab or carriage return left bare would move every later cell of the line.
        {"tab\there", "\"tab\there\""},
        {"cr\rhere", "\"cr\rhere\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LxExcelPageText::csvField(c.in), c.out) << c.in;
    }
}

TEST(PageText, PlacesCellsInTheirColumnsByTabs)
{
    // Four column bands (x 10, 60, 130, 200) and three row bands (y 20, 40, 60).
    TestPage page({
        {"Name", 10, 20, 30, 12},
        {"Age", 60, 20, 20, 12},
        {"Total", 200, 20, 30, 12},
        {"Ann", 10, 40, 30, 12},
        {"1,234", 60, 40, 20, 12},
        {"x", 130, 40, 20, 12},
        {"a\tb", 200, 40, 30, 12},
        {"say \"hi\"", 130, 60, 20, 12},
    });
    page.typeset();
    const LxString* text = LxExcelPageText::buildPageText(*page.page());
    // Empty cells show as bare tabs: Total stands in the fourth column, so two tabs follow Age.
    // Nothing pads a row after its last cell.
    EXPECT_EQ(text->view(),
        "Name\tAge\t\tTotal\n"
        "Ann\t\"1,234\"\tx\t\"a\tb\"\n"
        "\t\t\"say \"\"hi\"\"\"\n");
}

TEST(PageText, KeepsEmptyRowsAndJoinsTheRunsOfACell)
{
    // Numbered cells as groupCells gives them: row 1 has cells in columns 1, 2 and 4, row 2
    // none, row 3 one cell in column 3, row 4 a cell of two runs.
    struct Cell {
        int row;
        int column;
        std::vector<std::string> runs;
    };
    const std::vector<Cell> cells = {
        {1, 1, {"a"}},
        {1, 2, {"b"}},
        {1, 4, {"d"}},
        {3, 3, {"only"}},
        {4, 1, {"12", "%"}},
    };
    const LxRef<LxArray> items = LxRef<LxArray>::adopt(new LxArray());
    for (const Cell& c : cells) {
        auto* item = new LxExcelStringItem(c.row, c.column);
        for (const std::string& run : c.runs) {
            Lx_TextInfo* textItem = sw::test::makeItem({run, 0, 0, 10, 10});
            item->addRun(textItem);
            textItem->release();
        }
        items->addObject(item);
        item->release();
    }
    // Row 2 still gives an empty line, and the runs of a cell join with nothing between them, so
    // 12 and % read 12%.
    EXPECT_EQ(LxExcelPageText::linesOf(items.get()), "a\tb\t\td\n\n\t\tonly\n12%\n");
}

TEST(PageText, ABlankPageGivesNoText)
{
    // Spaces alone count as blank, just like an empty text. The result must be an empty string,
    // not null, as its length is read.
    TestPage blank({{"   ", 10, 20, 30, 12}, {"", 60, 20, 20, 12}});
    blank.typeset();
    EXPECT_EQ(LxExcelPageText::buildPageText(*blank.page())->length(), 0);
    TestPage empty({});
    empty.typeset();
    EXPECT_EQ(LxExcelPageText::buildPageText(*empty.page())->length(), 0);
}
