/*
 * Checks the state in which a sheet's records start, what page set-up adds to them, and how
 * references are counted when records share contents or hand them over. The first test takes one
 * page from bare construction through setUp and setSheetNumber to releaseWorkLists, so its
 * expectations depend on that order. The other two build their records directly, without setting
 * up a page. Retain counts are compared with exact numbers, so an extra LxRef or retain in a test
 * changes what it must expect.
 */
#include "TestPage.h"

#include "foundation/LxArray.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelColumn.h"
#include "layout/LxExcelRow.h"
#include "layout/LxExcelStringItem.h"
#include "layout/LxExcelStyle.h"
#include "layout/LxMergedCell.h"
#include "layout/PageAnalysis.h"

#include <gtest/gtest.h>

using namespace sw;
using sw::test::makeItem;

TEST(SheetModel, SetUpPutsTheDefaultColumnRowAndEmptyCellInPlace)
{
    LxRef<LxExcelManager> manager = LxRef<LxExcelManager>::adopt(new LxExcelManager());
    LxRef<LxExcelPage> page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
    EXPECT_EQ(page->sheetNumber, 0);
    EXPECT_EQ(page->rows(), nullptr);
    PageAnalysis::numberItems(*page); // before setUp: nothing to do, nothing breaks

    page->setUp("/tmp/pkg/", manager.get());
    // The number ends up in the part's file name: 3 gives sheet3.xml below the folder passed to
    // setUp, whose trailing slash belongs to the argument.
    page->setSheetNumber(3);
    EXPECT_EQ(page->sheetPartPath.view(), "/tmp/pkg/xl/worksheets/sheet3.xml");
    EXPECT_EQ(page->manager(), manager.get());
    EXPECT_EQ(manager->retainCount(), 1); // the page does not own the manager
    // These lists must exist and be empty, unlike columns and rows, which already hold one record
    // each.
    for (const LxArray* list : {page->mergedRanges(), page->stringItems(), page->allRunText(),
             page->allTempRowArray(), page->allTempCellArray()}) {
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 0);
    }

    ASSERT_EQ(page->columns()->count(), 1);
    ASSERT_EQ(page->rows()->count(), 1);
    const auto* column = static_cast<LxExcelColumn*>(page->columns()->objectAtIndex(0));
    const auto* row = static_cast<LxExcelRow*>(page->rows()->objectAtIndex(0));
    EXPECT_EQ(column->number, 1);
    EXPECT_EQ(column->rect.x, 0.0);
    EXPECT_EQ(column->rect.width, 15.0);
    EXPECT_EQ(column->customWidth, 1);
    EXPECT_EQ(row->number, 1);
    EXPECT_EQ(row->spans.view(), "1:1");
    EXPECT_EQ(row->rect.y, 0.0);
    EXPECT_EQ(row->rect.height, 20.0);
    EXPECT_EQ(row->customHeight, 1);

    ASSERT_EQ(row->cells()->count(), 1);
    EXPECT_EQ(column->cells()->count(), 0);
    auto* cell = static_cast<LxExcelCell*>(row->cells()->objectAtIndex(0));
    // A count of 1 leaves the row's list as the only holder. The cell is not filed under its
    // column, whose own list is still empty.
    EXPECT_EQ(cell->retainCount(), 1);
    // A cell built directly starts at -1 (see the next test), so the 0 comes from preparing the
    // page.
    EXPECT_EQ(cell->styleIndex, 0);
    EXPECT_EQ(cell->type.view(), "s");
    EXPECT_EQ(cell->value.view(), "-1");
    EXPECT_EQ(cell->isSharedString, 0);
    EXPECT_EQ(cell->content()->row, 1);
    EXPECT_EQ(cell->content()->column, 1);
    EXPECT_EQ(cell->content()->runs()->count(), 0);

    // The column, row and cell pointers above are borrowed from the page's lists, so read them
    // before this call.
    page->releaseWorkLists();
    EXPECT_EQ(page->columns(), nullptr);
    EXPECT_EQ(page->allRunText(), nullptr);
}

TEST(SheetModel, NewRecordsCarryTheirDefaults)
{
    LxExcelCell cell;
    EXPECT_EQ(cell.styleIndex, -1);
    EXPECT_EQ(cell.type.view(), "s");
    EXPECT_EQ(cell.value.view(), "-1");
    // The text "-1" stands for no value: hasValue() is false although the string is not empty.
    EXPECT_FALSE(cell.hasValue());
    EXPECT_EQ(cell.isSharedString, 0);
    ASSERT_NE(cell.content(), nullptr);
    EXPECT_EQ(cell.content()->rowSpan + cell.content()->columnSpan, 0);
    EXPECT_EQ(cell.content()->info.box.width + cell.content()->info.box.x, 0.0);

    LxExcelRow row;
    EXPECT_EQ(row.number, 1);
    EXPECT_EQ(row.spans.view(), "1:1");
    EXPECT_EQ(row.customHeight, 1);
    LxExcelColumn column;
    EXPECT_EQ(column.customWidth, 1);

    LxExcelManager manager;
    // The manager comes with its style sheet, holding the default records.
    ASSERT_NE(manager.styleSheet(), nullptr);
    EXPECT_EQ(manager.styleSheet()->fonts()->count(), 1);
    EXPECT_EQ(manager.styleSheet()->cellFormats()->count(), 1);
    EXPECT_EQ(manager.thousandSeparator, ThousandsMode::Automatic);
    EXPECT_EQ(manager.forceLeft, 0);
    EXPECT_EQ(manager.recogniseNumbers, 1);
    EXPECT_EQ(manager.sharedStringCount, 0);

    LxExcelPage page;
    EXPECT_EQ(page.margins.left + page.margins.right + page.margins.top + page.margins.bottom
            + page.margins.header + page.margins.footer,
        0.0);

    // The four arguments all differ, so a mix-up in their order would show in lastColumn.
    LxMergedCell merged(2, 27, 3, 28);
    EXPECT_EQ(merged.lastColumn, 28.0F);
}

TEST(SheetModel, StringItemCopySharesRunsButNotTheList)
{
    LxRef<LxExcelStringItem> item = LxRef<LxExcelStringItem>::adopt(new LxExcelStringItem(2, 5));
    item->rowSpan = 1;
    item->columnSpan = 2;
    // The box is filled as width, height, x, y, while a Piece takes x, y, width, height: both
    // describe a 40 by 12 box at (100, 200).
    item->info.box = {40.0, 12.0, 100.0, 200.0};
    LxRef<Lx_TextInfo> run = LxRef<Lx_TextInfo>::adopt(makeItem({"Total", 100, 200, 40, 12}));
    item->addRun(run.get());

    LxRef<LxExcelStringItem> copy = LxRef<LxExcelStringItem>::adopt(item->copy());
    EXPECT_EQ(copy->row, 2);
    EXPECT_EQ(copy->column, 5);
    EXPECT_EQ(copy->rowSpan, 1);
    EXPECT_EQ(copy->columnSpan, 2);
    EXPECT_EQ(copy->info.box.width, 40.0);
    EXPECT_EQ(copy->info.box.height, 12.0);
    EXPECT_EQ(copy->info.box.x, 100.0);
    EXPECT_EQ(copy->info.box.y, 200.0);
    ASSERT_NE(copy->runs(), item->runs());
    ASSERT_EQ(copy->runs()->count(), 1);
    EXPECT_EQ(copy->runs()->objectAtIndex(0), run.get());
    // Three holders: the local reference, the list of the item and the list of the copy.
    EXPECT_EQ(run->retainCount(), 3);

    // A cell owns its content: giving it a new one releases the old.
    LxExcelCell cell;
    cell.setContent(copy.get());
    EXPECT_EQ(copy->retainCount(), 2);
    cell.setContent(item.get());
    EXPECT_EQ(copy->retainCount(), 1);
}
