// The library cuts bands in one pass, stops merge scans early and looks occupied cells up in
// a set. These tests run it side by side with a literal rendering of the rules
// (ReferenceTypesetter) on random pages built to hit the tolerances exactly: coordinates on
// a quarter-point grid (now and then off it by less than single precision can tell), pieces that
// touch or miss by a quarter point, lines 1.5 to 2.5 points apart, cells of lines a line apart,
// tall and wide items, two colours and two sizes, and tables with headings over several lines.

#include "ReferenceTypesetter.h"
#include "TestPage.h"

#include "foundation/LxArray.h"
#include "foundation/LxRef.h"
#include "layout/LxExcelSpanGrower.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>

using namespace sw;
using sw::test::Piece;
using sw::test::RefItem;
using sw::test::RefResult;
using sw::test::TestPage;
using sw::test::treeText;

namespace {

class PageGenerator {
public:
    explicit PageGenerator(unsigned seed)
        : random_(seed)
    {
    }

    // A table-like page: rows of cells, some split into pieces, some with a second line,
    // some tall or wide, with a little jitter.
    std::vector<RefItem> table()
    {
        std::vector<RefItem> items;
        const int rows = pick(2, 14);
        const int columns = pick(1, 7);
        double y = quarter(0, 40);
        for (int r = 0; r < rows; ++r) {
            double x = quarter(0, 30);
            const double lineHeight = quarter(8, 14);
            for (int c = 0; c < columns; ++c) {
                const double cellWidth = quarter(20, 90);
                if (chance(0.15)) {
                    x += cellWidth;
                    continue; // an empty cell
                }
                const double top = y + quarter(-1.5, 1.5) + hair();
                double height = lineHeight + hair();
                if (chance(0.08)) {
                    height = lineHeight * pick(2, 4); // a tall cell
                }
                double width = cellWidth * (chance(0.08) ? 2.5 : 0.8) + hair();
                addPieces(items, x + quarter(-2, 2), top, width, height);
                if (chance(0.2)) {
                    // A second line below, from 2.5 above to 3 below the first one's bottom.
                    addPieces(items, x + quarter(-3, 3), top + height + quarter(-2.5, 3),
                        width * quarter(0.5, 1.2), lineHeight);
                } else if (chance(0.2)) {
                    // One or two further lines a line apart whose boxes do not touch, as a
                    // heading or a label wraps.
                    const int more = pick(1, 2);
                    for (int k = 1; k <= more; ++k) {
                        items.push_back(
                            item(x + quarter(-1, 1), top + k * (height + quarter(0.25, 4)),
                                width * quarter(0.5, 1), height));
                    }
                }
                x += cellWidth + quarter(0, 6);
            }
            y += lineHeight + quarter(-1, 8);
        }
        return items;
    }

    // A table whose headings take one to three lines and whose row labels now and then wrap,
    // lines a line apart with boxes that do not touch, over rows of numbers or words: the
    // pages the joining of stacked lines is for, with its limits hit at random.
    std::vector<RefItem> headedTable()
    {
        std::vector<RefItem> items;
        const int columns = pick(2, 6);
        const double size = chance(0.5) ? 9.0 : 10.0;
        const double lineStep = size * quarter(1.0, 1.4);
        const double height = lineStep * quarter(0.6, 0.95);
        const double rowStep = size * quarter(1.1, 1.6);
        double y = quarter(0, 40);
        if (chance(0.5)) {
            items.push_back(item(quarter(0, 20), y, quarter(100, 300), height, size));
            y += quarter(1.5, 3) * lineStep;
        }
        const int headingLines = pick(1, 3);
        const bool bottomAligned = chance(0.7);
        for (int c = 0; c < columns; ++c) {
            const double x = 10 + 70.0 * c;
            const int lines = pick(1, headingLines);
            const int first = bottomAligned ? headingLines - lines : 0;
            for (int k = first; k < first + lines; ++k) {
                items.push_back(item(
                    x + quarter(-2, 2), y + k * lineStep + hair(), quarter(20, 60), height, size));
            }
        }
        y += headingLines * lineStep + quarter(0, 2) * rowStep;
        const int rows = pick(1, 8);
        const bool numbers = chance(0.7);
        for (int r = 0; r < rows; ++r) {
            items.push_back(item(10 + quarter(-1, 1), y, quarter(20, 60), height, size, false));
            const bool wraps = chance(0.25);
            if (wraps) {
                items.push_back(
                    item(10 + quarter(-1, 3), y + lineStep, quarter(20, 60), height, size, false));
            }
            for (int c = 1; c < columns; ++c) {
                if (!chance(0.85)) {
                    continue;
                }
                items.push_back(item(
                    10 + 70.0 * c + quarter(-2, 2), y, quarter(10, 40), height, size, numbers));
            }
            y += (wraps ? lineStep : 0.0) + rowStep;
        }
        return items;
    }

    // Boxes dropped at random into a small area: many overlaps, chains and spread leaves.
    std::vector<RefItem> scatter()
    {
        std::vector<RefItem> items;
        const int n = pick(1, 60);
        for (int i = 0; i < n; ++i) {
            items.push_back(item(quarter(0, 200), quarter(0, 120), quarter(0, 40), quarter(1, 20)));
        }
        return items;
    }

    // Strings crowded as the densest pages draw them: at one spot, stacked a hundredth of a
    // point to a point and a half apart, or strewn over a small square; numbers among words,
    // now and then without width. The merges pass over long runs of items that cannot join
    // here, and the table test and the stacked lines meet many items on one line.
    std::vector<RefItem> crowd()
    {
        std::vector<RefItem> items;
        const double steps[] = {0.01, 0.25, 0.5, 1.0, 1.5};
        for (int group = pick(1, 4); group > 0; --group) {
            const int kind = pick(0, 2);
            const double x = quarter(0, 150);
            const double y = quarter(0, 100);
            const double step = steps[pick(0, 4)];
            for (int i = pick(5, 40); i > 0; --i) {
                const double width = chance(0.1) ? 0.0 : quarter(2, 30);
                const double height = quarter(4, 12);
                switch (kind) {
                case 0:
                    items.push_back(item(x + hair(), y + hair(), width, height));
                    break;
                case 1:
                    items.push_back(item(
                        x + (chance(0.2) ? quarter(-1, 1) : 0.0), y + i * step, width, height));
                    break;
                default:
                    items.push_back(item(x + quarter(0, 20), y + quarter(0, 20), width, height));
                    break;
                }
            }
        }
        return items;
    }

    // Rows of a label, leader dots a few points apart and a figure, numbered as band cuts
    // leave such pages: a column for nearly every dot, in an order other than the page's, so
    // that dots drift right over many rounds and pass each other's columns.
    std::vector<RefItem> leaderRows()
    {
        std::vector<RefItem> items;
        const int rows = pick(2, 12);
        const int columns = pick(4, 80);
        const bool byPlace = chance(0.5);
        const auto numbered = [&](RefItem made, int row) {
            made.row = row;
            made.column
                = byPlace && chance(0.7) ? 1 + static_cast<int>(made.x / 7) : pick(1, columns);
            items.push_back(made);
        };
        for (int row = 1; row <= rows; ++row) {
            const double y = row * 12.0 + (chance(0.2) ? quarter(-1, 1) : 0.0);
            const RefItem label = item(quarter(0, 10), y, quarter(20, 60), 10);
            numbered(label, row);
            double x = label.x + label.width + quarter(0, 4);
            const double step = quarter(2.5, 4.5);
            for (int dots = pick(3, 40); dots > 0; --dots) {
                // Now and then a negative advance, which lets a column's first item move.
                RefItem dot = item(x, y, chance(0.1) ? -quarter(0.5, 3) : quarter(0.5, 2), 10);
                dot.text = ".";
                numbered(dot, row);
                x += step;
            }
            numbered(item(x + quarter(0, 30), y, quarter(10, 30), 10), row);
        }
        return items;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    // Now and then a few ten-millionths of a point, which single precision cannot hold.
    double hair() { return chance(0.1) ? pick(-3, 3) * 1e-7 : 0.0; }
    double quarter(double low, double high)
    {
        return pick(static_cast<int>(low * 4), static_cast<int>(high * 4)) / 4.0;
    }

    RefItem item(double x, double y, double width, double height)
    {
        RefItem made;
        // Some texts are numbers, so that the downward join meets table rows.
        made.text = (chance(0.3) ? "" : "p") + std::to_string(next_++);
        made.x = x;
        made.y = y;
        made.width = width;
        made.height = height;
        made.size = chance(0.15) ? 9.0 : 10.0;
        made.rgb = chance(0.15) ? 0xCC0000 : 0;
        return made;
    }

    // An item of the given size, black, now and then another colour; a number when asked,
    // or a word; now and then a repeated mark.
    RefItem item(double x, double y, double width, double height, double size, bool number = false)
    {
        RefItem made = item(x, y, width, height);
        if (!number) {
            made.text = "w" + made.text;
        } else if (chance(0.1)) {
            made.text = "NA";
        }
        made.size = size;
        made.rgb = chance(0.05) ? 0xCC0000 : 0;
        return made;
    }

    // One cell text, sometimes cut into up to three pieces that touch, overlap a little or
    // leave small gaps, with tops a little apart.
    void addPieces(std::vector<RefItem>& items, double x, double y, double width, double height)
    {
        const int pieces = chance(0.3) ? pick(2, 3) : 1;
        const double pieceWidth = width / pieces;
        for (int p = 0; p < pieces; ++p) {
            const double shift = p == 0 ? 0.0 : quarter(-0.5, 1.25);
            const double top = p == 0 ? y : y + quarter(-1.25, 1.25);
            items.push_back(item(x + shift, top, chance(0.05) ? 0.0 : pieceWidth, height));
            x += pieceWidth + shift;
        }
    }

    std::mt19937 random_;
    int next_ = 0;
};

void expectSameAsReference(const std::vector<RefItem>& input)
{
    std::vector<Piece> pieces;
    for (const RefItem& item : input) {
        pieces.push_back({item.text, item.x, item.y, item.width, item.height, item.size, item.rgb});
    }
    TestPage page(pieces);
    page.typeset();
    const RefResult expected = sw::test::referenceTypeset(input);

    EXPECT_EQ(treeText(page.page()->allTempRowArray()), expected.rowTree);
    EXPECT_EQ(treeText(page.page()->allTempCellArray()), expected.columnTree);
    const LxArray* items = page.page()->allRunText();
    ASSERT_EQ(static_cast<std::size_t>(items->count()), expected.items.size());
    for (std::size_t i = 0; i < expected.items.size(); ++i) {
        const auto* got
            = static_cast<const Lx_TextInfo*>(items->objectAtIndex(static_cast<int>(i)));
        const RefItem& want = expected.items[i];
        SCOPED_TRACE(want.text);
        EXPECT_EQ(got->text.view(), want.text);
        EXPECT_EQ(got->x, want.x);
        EXPECT_EQ(got->y, want.y);
        EXPECT_EQ(got->width, want.width);
        EXPECT_EQ(got->height, want.height);
        EXPECT_EQ(got->row, want.row);
        EXPECT_EQ(got->column, want.column);
        EXPECT_EQ(got->rowSpan, want.rowSpan);
        EXPECT_EQ(got->columnSpan, want.columnSpan);
    }
}

void expectSameShiftAsReference(const std::vector<RefItem>& input)
{
    LxRef<LxArray> items = LxRef<LxArray>::adopt(new LxArray());
    for (const RefItem& item : input) {
        Lx_TextInfo* made
            = sw::test::makeItem({item.text, item.x, item.y, item.width, item.height, item.size});
        made->row = item.row;
        made->column = item.column;
        items->addObject(made);
        made->release();
    }
    LxExcelSpanGrower::shiftColumns(items.get());
    std::vector<RefItem> expected = input;
    sw::test::referenceShiftColumns(expected);

    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto* got
            = static_cast<const Lx_TextInfo*>(items->objectAtIndex(static_cast<int>(i)));
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(got->column, expected[i].column);
    }
}

} // namespace

TEST(TypesetEquivalence, RandomTablesMatchTheLiteralRules)
{
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        PageGenerator generator(seed);
        expectSameAsReference(generator.table());
        if (HasFailure()) {
            return; // one page's report is enough
        }
    }
}

TEST(TypesetEquivalence, RandomHeadedTablesMatchTheLiteralRules)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        PageGenerator generator(seed);
        expectSameAsReference(generator.headedTable());
        if (HasFailure()) {
            return;
        }
    }
}

TEST(TypesetEquivalence, RandomScattersMatchTheLiteralRules)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        PageGenerator generator(seed);
        expectSameAsReference(generator.scatter());
        if (HasFailure()) {
            return;
        }
    }
}

TEST(TypesetEquivalence, RandomCrowdsMatchTheLiteralRules)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        PageGenerator generator(seed);
        expectSameAsReference(generator.crowd());
        if (HasFailure()) {
            return;
        }
    }
}

TEST(TypesetEquivalence, ColumnShiftingOfLeaderDotsMatchesTheLiteralRules)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        PageGenerator generator(seed);
        expectSameShiftAsReference(generator.leaderRows());
        if (HasFailure()) {
            return;
        }
    }
}
