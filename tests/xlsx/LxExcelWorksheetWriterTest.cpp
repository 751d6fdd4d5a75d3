/*
 * Writes worksheet parts from hand-built pages and compares the files with expected XML, including
 * the order of its sections: views, default sizes, columns, sheet data, merged ranges, margins.
 * Sheet sets up a page with a manager and a number, and addCell fills its rows. A page starts with
 * default content of one empty cell, so a test that needs other columns or rows replaces the
 * arrays before writing. The rest checks the fixed empty sheet, the size conversion and the result
 * when the part cannot be written.
 */
#include "xlsx/LxExcelWorksheetWriter.h"

#include "foundation/LxArray.h"
#include "foundation/LxRef.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelColumn.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelRow.h"
#include "layout/LxExcelStringItem.h"
#include "tests/support/TempDir.h"
#include "tests/xlsx/FileText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace sw {
namespace {

using test::TempDir;

// The r namespace is declared on the root as well, though none of the expected parts below uses
// the prefix.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                          "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
                          "2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/"
                          "officeDocument/2006/relationships\">";

// tabSelected is written for the selected sheet and left out, not set to 0, for the others.
std::string sheetViews(bool selected)
{
    return std::string("\n\t<sheetViews>\n\t\t<sheetView ") + (selected ? "tabSelected=\"1\" " : "")
        + "workbookViewId=\"0\">\n\t\t\t<selection activeCell=\"A1\" sqref=\"A1\"/>"
          "\n\t\t</sheetView>\n\t</sheetViews>";
}

// A page set up in folder, with sheet number n.
class Sheet {
public:
    // setUp gets the package folder with its trailing slash. The sheet number also decides whether
    // the sheet is selected.
    Sheet(const TempDir& folder, int n)
        : manager_(LxRef<LxExcelManager>::adopt(new LxExcelManager()))
        , page_(LxRef<LxExcelPage>::adopt(new LxExcelPage()))
    {
        page_->setUp(folder.path().string() + "/", manager_.get());
        page_->setSheetNumber(n);
    }
    LxExcelPage& page() { return *page_; }
    // Takes the path from the page itself, so it needs a part that has been written.
    std::string written() const { return test::fileText(std::string(page_->sheetPartPath.view())); }

private:
    // Declared before page_, so it is destroyed after it and the pointer given to setUp outlasts
    // this hold on the page.
    LxRef<LxExcelManager> manager_;
    LxRef<LxExcelPage> page_;
};

// A cell of row; a null value leaves it without one.
LxExcelCell* addCell(LxExcelRow& row, int column, int style, const char* type, const char* value)
{
    auto* cell = new LxExcelCell();
    // The cell carries its own row and column, from which its reference is made: row 1 and column
    // 28 give AB1.
    cell->content()->row = row.number;
    cell->content()->column = column;
    cell->styleIndex = style;
    cell->setType(type);
    if (value != nullptr) {
        cell->setValue(value);
    }
    row.addCell(cell);
    // Drops the creating reference. The pointer returned below stays valid only while the row
    // keeps the cell.
    cell->release();
    return cell;
}

TEST(LxExcelWorksheetWriter, WritesColumnsRowsCellsAndMergedRanges)
{
    TempDir folder;
    Sheet sheet(folder, 2);
    // Sheet 2, so the expected view has no tabSelected.
    LxExcelPage& page = sheet.page();
    page.margins.left = 0.25; // the job sets zeros; any value is written with six decimals

    auto columns = LxRef<LxArray>::adopt(new LxArray());
    // Column numbers count from 1 and may leave gaps. The width is 0.22 per point: 20 gives 4.40
    // and 100 gives 22.00.
    for (const auto& [number, width] : {std::pair {1, 20.0}, {28, 100.0}}) {
        auto* column = new LxExcelColumn();
        column->number = number;
        column->rect.set(0.0, 0.0, width, 0.0);
        columns->addObject(column);
        column->release();
    }
    page.setColumns(columns.get());

    auto rows = LxRef<LxArray>::adopt(new LxArray());
    auto* first = new LxExcelRow();
    first->number = 1;
    first->setSpans("1:28");
    // The height is 1.1 per point: 19.5 gives 21.45.
    first->rect.set(0.0, 0.0, 0.0, 19.5);
    addCell(*first, 1, 3, "s", "0");
    addCell(*first, 2, 1, "n", "-1");
    addCell(*first, 28, 1, "n", "1234.5");
    auto* third = new LxExcelRow();
    // Row 2 is left out, and the part goes from row 1 to row 3 without filling the gap.
    third->number = 3;
    third->setSpans("1:28");
    third->rect.set(0.0, 0.0, 0.0, 36.0);
    // The height is still written, with customHeight 0 next to it.
    third->customHeight = 0;
    // Style -1 leaves out the s attribute, and without a value the cell element closes itself.
    addCell(*third, 28, -1, "s", nullptr);
    rows->addObject(first);
    rows->addObject(third);
    first->release();
    third->release();
    page.setRows(rows.get());

    auto ranges = LxRef<LxArray>::adopt(new LxArray());
    // The ranges are written as given and in this order.
    ranges->addObject("A1:B2");
    ranges->addObject("AA2:AB3");
    page.setMergedRanges(ranges.get());

    ASSERT_TRUE(LxExcelWorksheetWriter::writeWorksheet(page));
    EXPECT_EQ(sheet.written(),
        kHead + sheetViews(false)
            + "\n\t<sheetFormatPr defaultRowHeight=\"13.5\" defaultColWidth=\"15.0\"/>"
              "\n\t<cols>"
              "\n\t\t<col min=\"1\" max=\"1\" width=\"4.40\" customWidth=\"1\"/>"
              "\n\t\t<col min=\"28\" max=\"28\" width=\"22.00\" customWidth=\"1\"/>"
              "\n\t</cols>"
              "\n\t<sheetData>"
              "\n\t\t<row r=\"1\" spans=\"1:28\" ht=\"21.45\" customHeight=\"1\">"
              "\n\t\t\t<c r=\"A1\" s=\"3\" t=\"s\">\n\t\t\t\t<v>0</v>\n\t\t\t</c>"
              "\n\t\t\t<c r=\"B1\" s=\"1\" t=\"n\">\n\t\t\t\t<v>-1</v>\n\t\t\t</c>"
              "\n\t\t\t<c r=\"AB1\" s=\"1\" t=\"n\">\n\t\t\t\t<v>1234.5</v>\n\t\t\t</c>"
              "\n\t\t</row>"
              "\n\t\t<row r=\"3\" spans=\"1:28\" ht=\"39.60\" customHeight=\"0\">"
              "\n\t\t\t<c r=\"AB3\" t=\"s\"/>"
              "\n\t\t</row>"
              "\n\t</sheetData>"
              "\n\t<mergeCells>"
              "\n\t\t<mergeCell ref=\"A1:B2\"/>"
              "\n\t\t<mergeCell ref=\"AA2:AB3\"/>"
              "\n\t</mergeCells>"
              "\n\t<pageMargins left=\"0.250000\" right=\"0.000000\" top=\"0.000000\" "
              "bottom=\"0.000000\" header=\"0.000000\" footer=\"0.000000\"/>"
              "\n</worksheet>");
}

TEST(LxExcelWorksheetWriter, TheDefaultPageContentIsOneEmptyCellAndOnlySheetOneIsSelected)
{
    TempDir folder;
    Sheet sheet(folder, 1);
    // The page is written as setUp left it. By the factors of the test above, width 3.30 stands
    // for 15 points and height 22.00 for 20 points. Without merged ranges there is no mergeCells
    // element.
    ASSERT_TRUE(LxExcelWorksheetWriter::writeWorksheet(sheet.page()));
    EXPECT_EQ(sheet.written(),
        kHead + sheetViews(true)
            + "\n\t<sheetFormatPr defaultRowHeight=\"13.5\" defaultColWidth=\"15.0\"/>"
              "\n\t<cols>\n\t\t<col min=\"1\" max=\"1\" width=\"3.30\" customWidth=\"1\"/>"
              "\n\t</cols>"
              "\n\t<sheetData>"
              "\n\t\t<row r=\"1\" spans=\"1:1\" ht=\"22.00\" customHeight=\"1\">"
              "\n\t\t\t<c r=\"A1\" s=\"0\" t=\"s\"/>"
              "\n\t\t</row>"
              "\n\t</sheetData>"
              "\n\t<pageMargins left=\"0.000000\" right=\"0.000000\" top=\"0.000000\" "
              "bottom=\"0.000000\" header=\"0.000000\" footer=\"0.000000\"/>"
              "\n</worksheet>");

    // Without columns or rows there is no cols element and sheetData closes at once.
    Sheet bare(folder, 3);
    // One empty array serves as both columns and rows and replaces the default cell.
    auto none = LxRef<LxArray>::adopt(new LxArray());
    bare.page().setColumns(none.get());
    bare.page().setRows(none.get());
    ASSERT_TRUE(LxExcelWorksheetWriter::writeWorksheet(bare.page()));
    const std::string written = bare.written();
    EXPECT_EQ(written.find("<cols"), std::string::npos);
    EXPECT_NE(written.find("\n\t<sheetData/>\n\t<pageMargins"), std::string::npos);
    EXPECT_NE(written.find("<sheetView workbookViewId=\"0\">"), std::string::npos);
}

TEST(LxExcelWorksheetWriter, WritesTheFixedEmptyWorksheet)
{
    TempDir folder;
    // Sheet 1 and another one, because the selected tab is the one thing that varies in this
    // expected output.
    for (const int n : {1, 4}) {
        Sheet sheet(folder, n);
        ASSERT_TRUE(LxExcelWorksheetWriter::writeEmptyWorksheet(sheet.page()));
        // This is not the same as a page without rows: the default column width is 13.5 instead of
        // 15.0, and the margins are 0.7 and 0.3 instead of the zeros of a new page.
        EXPECT_EQ(sheet.written(),
            kHead + sheetViews(n == 1)
                + "\n\t<sheetFormatPr defaultRowHeight=\"13.5\" defaultColWidth=\"13.5\"/>"
                  "\n\t<sheetData/>"
                  "\n\t<pageMargins left=\"0.700000\" right=\"0.700000\" top=\"0.700000\" "
                  "bottom=\"0.700000\" header=\"0.300000\" footer=\"0.300000\"/>"
                  "\n</worksheet>");
    }
}

TEST(LxExcelWorksheetWriter, ConvertsSizesIntoTheRangesReadersTake)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        double points;
        const char* width;
        const char* height;
    };
    // Widths stop at 255 and heights at 409, while negative sizes and not-a-number become 0. The
    // factor still counts below the limits: 100 points are 22.00 wide but 110.00 high. The text
    // has two decimals in each case.
    for (const Case& c : std::vector<Case> {
             {20.0, "4.40", "22.00"},
             {100.0, "22.00", "110.00"},
             {19.5, "4.29", "21.45"},
             {15.0, "3.30", "16.50"},
             {1e9, "255.00", "409.00"},
             {infinity, "255.00", "409.00"},
             {-5.0, "0.00", "0.00"},
             {nan, "0.00", "0.00"},
         }) {
        EXPECT_EQ(LxExcelWorksheetWriter::columnWidthText(c.points), c.width) << c.points;
        EXPECT_EQ(LxExcelWorksheetWriter::rowHeightText(c.points), c.height) << c.points;
    }
}

TEST(LxExcelWorksheetWriter, ReportsAPartThatCannotBeWritten)
{
    TempDir folder;
    // The name that the page needs for its package folder is taken by a plain file.
    folder.write("blocked", "a file where the package folder should be");
    auto manager = LxRef<LxExcelManager>::adopt(new LxExcelManager());
    auto page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
    page->setUp(folder / "blocked/", manager.get());
    page->setSheetNumber(1);
    // EXPECT rather than ASSERT, so the second writer is tried even if the first result is wrong.
    EXPECT_FALSE(LxExcelWorksheetWriter::writeWorksheet(*page));
    EXPECT_FALSE(LxExcelWorksheetWriter::writeEmptyWorksheet(*page));
}

} // namespace
} // namespace sw
