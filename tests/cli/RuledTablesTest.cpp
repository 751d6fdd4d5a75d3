// Tables a page draws with lines, converted as a user converts them: a full grid with a
// wrapped cell, a header over two columns and an empty cell; a tight table ruled between its
// rows only; shaded rows without lines (which rule nothing); cells drawn as boxes with white
// gaps between them (which do). The workbook holds the ruled cells with thin borders where
// the page draws its lines, and the UTF-8 CSV, the JSON Lines and the UTF-16 CSV hold the
// same cells. Cells of several lines wrap in rows tall enough for them.

#include "tests/support/FileBytes.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"
#include "tests/support/WorkbookReader.h"

#include "tests/cli/CliRun.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace sw::test {
namespace {

constexpr double kPageTop = 792;

// Drawing in the page's own frame (points from the top-left, y downward), as the sheet
// reads it.
std::string across(double y, double left, double right)
{
    return PdfBuilder::line(left, kPageTop - y, right, kPageTop - y, 0.5);
}

std::string down(double x, double top, double bottom)
{
    return PdfBuilder::line(x, kPageTop - top, x, kPageTop - bottom, 0.5);
}

std::string fill(double left, double top, double right, double bottom, const char* grey)
{
    return PdfBuilder::filledRect(left, kPageTop - bottom, right - left, bottom - top, grey);
}

// 10-point text whose em box starts at top (every glyph of the font is 5 points wide).
std::string text(double x, double top, const std::string& shown)
{
    return PdfBuilder::text("F1", 10, x, kPageTop - top - 8, shown);
}

// A grid at x 72 | 192 | 312 | 432 and y 100 | 120 | 160 | 180: "Sales" over the second
// and third columns, a label over two lines, an empty cell; a title above, a note below.
std::string fullGrid()
{
    std::string page = text(72, 80, "Sales by region") + text(77, 105, "Region")
        + text(240, 105, "Sales") + text(77, 124, "North and") + text(77, 137, "east")
        + text(197, 124, "47") + text(317, 124, "12.5") + text(77, 164, "South")
        + text(317, 164, "9") + text(72, 190, "Figures are rounded.");
    for (const double y : {100, 120, 160, 180}) {
        page += across(y, 72, 432);
    }
    page += down(72, 100, 180) + down(192, 100, 180) + down(312, 120, 180) + down(432, 100, 180);
    return page;
}

// A tight table ruled under its header and under each row, no lines down, every line one
// pitch apart: the text alone joins "Sound" with the "bzzz" under it and gives "myia" a row
// of its own.
std::string rowText()
{
    return text(77, 101, "Animal") + text(197, 101, "Sound") + text(77, 113, "Parastratio-")
        + text(77, 125, "myia") + text(197, 113, "bzzz") + text(77, 137, "Fox")
        + text(197, 137, "Wa-pa");
}

std::string rowRules()
{
    return across(112.5, 72, 312) + across(136.5, 72, 312) + across(148.5, 72, 312);
}

// The same text on rows shaded in turn, no lines.
std::string shadedRows()
{
    return fill(72, 100, 312, 112, "0.9 g") + fill(72, 124, 312, 136, "0.9 g") + rowText();
}

// Cells drawn as grey boxes two points apart.
std::string boxedCells()
{
    std::string page;
    for (const double top : {100.0, 122.0}) {
        page += fill(72, top, 190, top + 20, "0.85 g") + fill(192, top, 310, top + 20, "0.85 g");
    }
    return page + text(77, 105, "Name") + text(197, 105, "Town") + text(77, 124, "Ann and")
        + text(77, 132, "Bob") + text(197, 124, "Leeds");
}

std::string writeFixture(const TempDir& dir)
{
    PdfBuilder pdf;
    pdf.addMetricFont("F1", "SwTestSans");
    pdf.addPage(fullGrid());
    pdf.addPage(rowText() + rowRules());
    pdf.addPage(shadedRows());
    pdf.addPage(rowText());
    pdf.addPage(boxedCells());
    const auto path = dir.file("ruled.pdf");
    EXPECT_TRUE(pdf.writeTo(path));
    return path.string();
}

class RuledTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pdf = writeFixture(dir);
        const CliRun run = convert({"-q", "-o", book, pdf});
        ASSERT_EQ(run.code, exitOk) << run.err;
        workbook = readWorkbook(book);
        ASSERT_TRUE(workbook.ok) << workbook.error;
        ASSERT_EQ(workbook.sheets.size(), 5u);
    }

    UserHome home;
    TempDir dir;
    std::string pdf;
    std::string book = dir / "ruled.xlsx";
    Workbook workbook;
};

} // namespace

TEST_F(RuledTablesTest, AGridDecidesItsCellsAndTheSheetDrawsItsLines)
{
    const WorkbookSheet& sheet = workbook.sheets[0];
    const std::map<std::string, std::string> values = {{"A1", "Sales by region"}, {"A2", "Region"},
        {"B2", "Sales"}, {"A3", "North and\neast"}, {"B3", "47"}, {"C3", "12.5"}, {"A4", "South"},
        {"C4", "9"}, {"A5", "Figures are rounded."}};
    for (const auto& [cell, value] : values) {
        EXPECT_EQ(sheet.values.at(cell), value) << cell;
    }
    EXPECT_EQ(sheet.types.at("B3"), "n");
    EXPECT_EQ(sheet.merged, (std::vector<std::string> {"B2:C2"}));
    // The merged header's outline over both of its cells; the empty box as an empty cell
    // with its border; nothing around the title and the note.
    EXPECT_EQ(sheet.borders,
        (std::map<std::string, std::string> {{"A2", "LRTB"}, {"B2", "LTB"}, {"C2", "RTB"},
            {"A3", "LRTB"}, {"B3", "LRTB"}, {"C3", "LRTB"}, {"A4", "LRTB"}, {"B4", "LRTB"},
            {"C4", "LRTB"}}));
    EXPECT_EQ(sheet.values.at("B4"), "");
}

TEST_F(RuledTablesTest, RulesBetweenRowsPartThemAndJoinAWrappedCell)
{
    const WorkbookSheet& ruled = workbook.sheets[1];
    const std::map<std::string, std::string> values = {{"A1", "Animal"}, {"B1", "Sound"},
        {"A2", "Parastratio-\nmyia"}, {"B2", "bzzz"}, {"A3", "Fox"}, {"B3", "Wa-pa"}};
    for (const auto& [cell, value] : values) {
        EXPECT_EQ(ruled.values.at(cell), value) << cell;
    }
    EXPECT_EQ(ruled.borders,
        (std::map<std::string, std::string> {
            {"A1", "B"}, {"B1", "B"}, {"A2", "B"}, {"B2", "B"}, {"A3", "B"}, {"B3", "B"}}));
}

TEST_F(RuledTablesTest, ShadedRowsRuleNothingButBoxesWithGapsDo)
{
    EXPECT_EQ(workbook.sheets[2].values, workbook.sheets[3].values);
    EXPECT_TRUE(workbook.sheets[2].borders.empty());
    EXPECT_NE(workbook.sheets[2].values, workbook.sheets[1].values);

    const WorkbookSheet& boxes = workbook.sheets[4];
    EXPECT_EQ(boxes.values.at("A2"), "Ann and\nBob");
    EXPECT_EQ(boxes.values.at("B2"), "Leeds");
    EXPECT_EQ(boxes.borders.at("A2"), "LRTB");
}

TEST_F(RuledTablesTest, CellsOfSeveralLinesWrapInRowsThatHoldThem)
{
    // Exactly the cells whose text holds a line feed have a format that wraps, on every
    // sheet (the ruled boxes, and the lines the unruled tables stack into one cell); the
    // other cells' formats do not.
    const std::vector<std::set<std::string>> expected = {{"A3"}, {"A2"}, {"B1"}, {"B1"}, {"A2"}};
    for (std::size_t s = 0; s < workbook.sheets.size(); ++s) {
        const WorkbookSheet& sheet = workbook.sheets[s];
        std::set<std::string> severalLines;
        for (const auto& [cell, value] : sheet.values) {
            if (value.find('\n') != std::string::npos) {
                severalLines.insert(cell);
            }
        }
        EXPECT_EQ(severalLines, expected[s]) << "sheet " << s + 1;
        EXPECT_EQ(sheet.wrapped, severalLines) << "sheet " << s + 1;
    }
    // The wrapped label's row is at least the 40 points its box is drawn, taller than its
    // one-line neighbours'; in the table ruled between rows only, its two 10-point lines
    // set as a spreadsheet sets them (1.2 times the size each) fit.
    const WorkbookSheet& grid = workbook.sheets[0];
    EXPECT_GE(grid.rowHeights.at(3), 40.0);
    EXPECT_LT(grid.rowHeights.at(4), 40.0);
    EXPECT_GE(workbook.sheets[1].rowHeights.at(2), 2 * 10 * 1.2);
}

TEST_F(RuledTablesTest, EveryOutputHoldsTheSameCells)
{
    const std::string csv = dir / "ruled.csv";
    const std::string json = dir / "ruled.jsonl";
    const std::string text = dir / "ruled-utf16.csv";
    ASSERT_EQ(convert({"-q", "-f", "csv", "--csv", "utf8", "--page-column", "-o", csv, pdf}).code,
        exitOk);
    ASSERT_EQ(convert({"-q", "-f", "json", "-o", json, pdf}).code, exitOk);
    ASSERT_EQ(convert({"-q", "-f", "csv", "-o", text, pdf}).code, exitOk);
    EXPECT_EQ(runProgram({"/usr/bin/python3", SHEETWRIGHT_CHECK_DATA_OUTPUTS, book, csv, json}), 0)
        << "the readers disagree with the workbook";
    // The tab-separated text: the wrapped cell quoted whole, in its row.
    const std::string utf16 = readFile(text);
    ASSERT_GE(utf16.size(), 2u);
    std::string page; // the fixture's text is ASCII
    for (std::size_t i = 2; i + 1 < utf16.size(); i += 2) {
        page += static_cast<char>(utf16[i]);
    }
    EXPECT_NE(page.find("\"North and\neast\"\t47\t12.5"), std::string::npos) << page;
    EXPECT_NE(page.find("\"Parastratio-\nmyia\"\tbzzz"), std::string::npos) << page;
}

} // namespace sw::test
