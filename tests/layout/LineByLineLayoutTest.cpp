/*
 * Checks how a page whose grid would pass the sheet's limits is laid out again as plain lines of
 * text in the first column. The tests build a small page of positioned texts, write row and column
 * numbers onto them with number, then call overflowsSheet for the verdict or layOut for the new
 * layout. Since layOut changes the page's own items, its result is read back from the same page.
 */
#include "layout/LineByLineLayout.h"

#include "foundation/LxArray.h"
#include "foundation/Utf8.h"
#include "layout/LxExcelGridBuilder.h"
#include "tests/layout/TestPage.h"

#include <gtest/gtest.h>

namespace sw::test {
namespace {

// The cast is unchecked, so the list must hold Lx_TextInfo objects. The reference is writable
// though the list is const, which is how number and setText change the items.
Lx_TextInfo& itemAt(const LxArray* items, std::int32_t i)
{
    return *static_cast<Lx_TextInfo*>(items->objectAtIndex(i));
}

// Sets the numbers the analysis would have given the page's items, in their order.
void number(TestPage& page, const std::vector<std::pair<int, int>>& rowsAndColumns)
{
    const LxArray* items = page.page()->allRunText();
    for (std::int32_t i = 0; i < items->count(); ++i) {
        // Pairs are matched to items by index alone, so there must be at least one pair for each
        // item.
        itemAt(items, i).row = rowsAndColumns[static_cast<std::size_t>(i)].first;
        itemAt(items, i).column = rowsAndColumns[static_cast<std::size_t>(i)].second;
    }
}

TEST(LineByLineLayout, OnlyAGridPastTheSheetsLimitsOverflows)
{
    const std::string half(LineByLineLayout::kMostCellBytes / 2, 'x');
    TestPage page({{"a", 10, 10, 5, 10}, {"b", 20, 10, 5, 10}});
    const LxArray* items = page.page()->allRunText();
    const struct {
        std::vector<std::pair<int, int>> numbers;
        bool overflows;
    } cases[] = {
        {{{1, 1}, {1, 2}}, false},
        {{{1048576, 16384}, {1, 16384}}, false}, // the last row and column
        {{{1, 16385}, {1, 1}}, true},
        {{{1048577, 1}, {1, 1}}, true},
    };
    for (const auto& c : cases) {
        number(page, c.numbers);
        EXPECT_EQ(LineByLineLayout::overflowsSheet(items), c.overflows)
            << c.numbers[0].first << "," << c.numbers[0].second;
    }
    // Two texts in one cell that together pass what a cell holds.
    itemAt(items, 0).setText(half);
    itemAt(items, 1).setText(half);
    number(page, {{2, 3}, {2, 3}});
    EXPECT_TRUE(LineByLineLayout::overflowsSheet(items));
    // Same two texts, now in rows 2 and 3. Each half fits a cell alone, so it is the sharing of a
    // cell that overflowed.
    number(page, {{2, 3}, {3, 3}});
    EXPECT_FALSE(LineByLineLayout::overflowsSheet(items));
}

TEST(LineByLineLayout, EveryLineIsACellOfColumnAInReadingOrder)
{
    // Two lines drawn right to left, each piece numbered far past the sheet.
    TestPage page({{"world", 60, 10, 25, 10}, {"Hello", 10, 10, 25, 10}, {"there", 60, 30, 25, 10},
        {"Below", 10, 31, 25, 10}, {"last", 10, 60, 20, 10}});
    // Below sits one point lower than there, yet both carry row 2 and so form one line. Within a
    // row the smaller column, 19999, comes first.
    number(page, {{1, 20000}, {1, 19999}, {2, 20000}, {2, 19999}, {3, 1}});
    LineByLineLayout::layOut(*page.page());
    EXPECT_TRUE(page.page()->laidOutLineByLine);
    EXPECT_EQ(page.grid(),
        (std::vector<std::string> {
            "Hello@1,1", " world@1,1", "Below@2,1", " there@2,1", "last@3,1"}));
}

TEST(LineByLineLayout, TextTooLongForACellGoesOnInTheNextRowsWhole)
{
    // 40,000 two-byte letters in one string, then a short word on its line.
    std::string longText;
    for (int i = 0; i < 40000; ++i) {
        longText += "\xC3\xA9";
    }
    TestPage page({{longText, 10, 10, 400, 10}, {"end", 500, 10, 15, 10}});
    number(page, {{1, 1}, {1, 1}});
    ASSERT_TRUE(LineByLineLayout::overflowsSheet(page.page()->allRunText()));
    LineByLineLayout::layOut(*page.page());
    const LxArray* items = page.page()->allRunText();
    std::string joined;
    std::int32_t lastRow = 0;
    for (std::int32_t i = 0; i < items->count(); ++i) {
        const Lx_TextInfo& item = itemAt(items, i);
        EXPECT_LE(item.text.view().size(), LineByLineLayout::kMostCellBytes);
        EXPECT_FALSE(utf8::isContinuation(static_cast<unsigned char>(item.text.view()[0])))
            << "a piece starts at a character";
        EXPECT_EQ(item.column, 1);
        // Pieces of one line may share a row, but the rows must not go backwards.
        EXPECT_GE(item.row, lastRow);
        lastRow = item.row;
        joined += item.text.view();
    }
    EXPECT_EQ(joined, longText + " end") << "every byte kept, in order";
    // The short word takes no fourth row: it follows the end of the long text in row 3.
    EXPECT_EQ(lastRow, 3); // 80,000 bytes: three cells
    EXPECT_FALSE(LineByLineLayout::overflowsSheet(items));
}

} // namespace
} // namespace sw::test
