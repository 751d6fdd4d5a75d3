// Cells of other directions placed into a numbered sheet: where their middle stands, in a
// row or column of their own between others, and beside a place that is taken, with the
// items behind moved on and spans across grown.
#include "layout/CellPlacement.h"

#include "TestPage.h"
#include "foundation/LxArray.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sw::test {
namespace {

// A title over two columns of two rows:      Title.........
//                                            A        B
//                                            C        D
const std::vector<Piece> table = {
    {"Title", 10, 0, 120, 10},
    {"A", 10, 20, 20, 10},
    {"B", 60, 20, 20, 10},
    {"C", 10, 40, 20, 10},
    {"D", 60, 40, 20, 10},
};

std::vector<std::string> sorted(std::vector<std::string> cells)
{
    std::sort(cells.begin(), cells.end());
    return cells;
}

TEST(CellPlacement, PlacesACellWhereItsMiddleStandsAndMakesRoomWhereNeeded)
{
    struct Case {
        const char* what;
        Piece cell; // its box is where it stands
        std::vector<std::string> grid;
    };
    const Case cases[] = {
        {"in a row, right of every column: a column of its own", {"x", 110, 18, 10, 14},
            {"Title@1,1+0/+1", "A@2,1", "B@2,2", "C@3,1", "D@3,2", "x@2,3"}},
        {"in a row, between two columns: a column between them, the title's span grows",
            {"x", 40, 40, 5, 10}, {"Title@1,1+0/+2", "A@2,1", "B@2,3", "C@3,1", "D@3,3", "x@3,2"}},
        {"below the table between the columns: a row of its own, the nearest column",
            {"x", 40, 70, 5, 10}, {"Title@1,1+0/+1", "A@2,1", "B@2,2", "C@3,1", "D@3,2", "x@4,1"}},
        {"on A, taller than wide: a column before A's", {"x", 12, 10, 5, 30},
            {"Title@1,2+0/+1", "A@2,2", "B@2,3", "C@3,2", "D@3,3", "x@2,1"}},
        {"on D, wider than tall: a row after D's", {"x", 55, 44, 30, 8},
            {"Title@1,1+0/+1", "A@2,1", "B@2,2", "C@3,1", "D@3,2", "x@4,2"}},
        {"in the empty cell under the title's span: taken, a row after it", {"x", 60, 3, 20, 8},
            {"Title@1,1+0/+1", "A@3,1", "B@3,2", "C@4,1", "D@4,2", "x@2,2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPage page(table);
        page.typeset();
        ASSERT_EQ(
            sorted(page.grid()), sorted({"Title@1,1+0/+1", "A@2,1", "B@2,2", "C@3,1", "D@3,2"}));
        LxRef<Lx_TextInfo> run = LxRef<Lx_TextInfo>::adopt(makeItem(c.cell));
        const ReadingFrame::Box box {
            c.cell.x, c.cell.y, c.cell.x + c.cell.width, c.cell.y + c.cell.height};
        const CellPlacement::Cell cell {{run.get()}, box, box};
        CellPlacement::place(page.page()->allRunText(), {cell});
        page.page()->allRunText()->addObject(run.get());
        EXPECT_EQ(sorted(page.grid()), sorted(c.grid));
    }
}

TEST(CellPlacement, CellsPlacedEarlierTakeTheirPlaces)
{
    // Two cells on the same free place beside the table: the first makes a column of its
    // own, the second takes the free place below it there.
    TestPage page(table);
    page.typeset();
    LxRef<Lx_TextInfo> first = LxRef<Lx_TextInfo>::adopt(makeItem({"x", 110, 20, 10, 10}));
    LxRef<Lx_TextInfo> second = LxRef<Lx_TextInfo>::adopt(makeItem({"y", 110, 22, 10, 10}));
    CellPlacement::place(page.page()->allRunText(),
        {{{first.get()}, {110, 20, 120, 30}, {}}, {{second.get()}, {110, 22, 120, 32}, {}}});
    page.page()->allRunText()->addObject(first.get());
    page.page()->allRunText()->addObject(second.get());
    EXPECT_EQ(sorted(page.grid()),
        sorted({"Title@1,1+0/+1", "A@2,1", "B@2,2", "C@3,1", "D@3,2", "x@2,3", "y@3,3"}));
}

} // namespace
} // namespace sw::test
