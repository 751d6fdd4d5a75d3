// Tables drawn sideways, upside down or a little askew, and pages whose text runs in several
// directions, from the capture to the cells: a turned table gives the cells of the same table
// drawn upright (its rulings turning with it), text of other directions and angles becomes
// cells of its own beside it, and the page text of the CSV output holds the sheet's cells. Every
// letter drawn is in exactly one cell.
#include "tests/convert/CaptureFixture.h"

#include "convert/CapturedPage.h"
#include "convert/PdfDocument.h"
#include "convert/SheetCells.h"
#include "convert/TextItemFactory.h"
#include "foundation/LxArray.h"
#include "foundation/LxGarbager.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelPageText.h"
#include "layout/PageAnalysis.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <sstream>

namespace sw::test {
namespace {

// A small table of 10-point text, its first line at the given baseline: three columns 100
// points apart, rows 15 points apart. Glyphs are 5 points wide.
const std::vector<std::vector<std::string>> tableTexts
    = {{"Item", "Qty", "Price"}, {"Apples", "12", "1.50"}, {"Pears", "7", "2.25"}};

std::string table(double left = 100, double baseline = 700)
{
    std::string content;
    for (std::size_t r = 0; r < tableTexts.size(); ++r) {
        for (std::size_t c = 0; c < tableTexts[r].size(); ++c) {
            std::ostringstream s;
            s << "BT /F1 10 Tf " << left + 100.0 * static_cast<double>(c) << ' '
              << baseline - 15.0 * static_cast<double>(r) << " Td (" << tableTexts[r][c]
              << ") Tj ET ";
            content += s.str();
        }
    }
    return content;
}

struct Cell {
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::string text;
    bool operator==(const Cell&) const = default;
    bool operator<(const Cell& o) const
    {
        return std::tie(row, column, text) < std::tie(o.row, o.column, o.text);
    }
};

std::ostream& operator<<(std::ostream& out, const Cell& c)
{
    return out << c.text << "@" << c.row << "," << c.column;
}

// The letters of texts (every byte but spaces and line feeds), sorted.
std::string lettersOf(const std::vector<std::string>& texts)
{
    std::string letters;
    for (const std::string& text : texts) {
        for (const char c : text) {
            if (c != ' ' && c != '\n') {
                letters += c;
            }
        }
    }
    std::sort(letters.begin(), letters.end());
    return letters;
}

// One page analysed the way a conversion does it: the sheet's cells, and the page text of
// the CSV output read back into cells.
struct Analysed {
    std::vector<Cell> cells;
    std::vector<Cell> pageText;
};

// One page of pdf as the capture hands it over: strings, shapes and the page's size.
CapturedPage capturedPage(const PdfBuilder& pdf, int pageNumber)
{
    TempDir dir;
    const auto path = dir.file("fixture.pdf");
    EXPECT_TRUE(pdf.writeTo(path));
    PdfDocument doc(path.string(), "");
    CapturedPage page;
    EXPECT_TRUE(doc.capturePage(pageNumber, page));
    return page;
}

Analysed analyse(const CapturedPage& captured)
{
    Analysed out;
    const LxRef<LxExcelManager> manager = LxRef<LxExcelManager>::adopt(new LxExcelManager());
    {
        const LxRef<LxExcelPage> page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
        page->setUp("out/", manager.get());
        page->setSheetNumber(1);
        TextItemFactory::appendPage(captured, *page);
        PageAnalysis::buildSheet(*page);
        for (const SheetCell& cell : sheetCells(*page, *manager)) {
            out.cells.push_back({cell.row, cell.column, cell.text});
        }
    }
    {
        const LxRef<LxExcelPage> page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
        page->setUp("out/", manager.get());
        TextItemFactory::appendPage(captured, *page);
        PageAnalysis::numberItems(*page);
        std::istringstream lines(std::string(LxExcelPageText::buildPageText(*page)->view()));
        std::int32_t row = 0;
        for (std::string line; std::getline(lines, line);) {
            ++row;
            std::int32_t column = 1;
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, '\t'); ++column) {
                if (!field.empty()) {
                    out.pageText.push_back({row, column, field});
                }
            }
        }
    }
    cleanPool();
    std::sort(out.cells.begin(), out.cells.end());
    std::sort(out.pageText.begin(), out.pageText.end());
    return out;
}

// The table's cells with their rows and columns counted among the table's own (rows or
// columns the page gave other text in between do not count).
std::vector<Cell> tableShape(const std::vector<Cell>& cells)
{
    std::set<std::string> texts;
    for (const auto& row : tableTexts) {
        texts.insert(row.begin(), row.end());
    }
    std::vector<Cell> shape;
    std::set<std::int32_t> rows;
    std::set<std::int32_t> columns;
    for (const Cell& cell : cells) {
        if (texts.contains(cell.text)) {
            shape.push_back(cell);
            rows.insert(cell.row);
            columns.insert(cell.column);
        }
    }
    for (Cell& cell : shape) {
        cell.row = static_cast<std::int32_t>(std::distance(rows.begin(), rows.find(cell.row))) + 1;
        cell.column
            = static_cast<std::int32_t>(std::distance(columns.begin(), columns.find(cell.column)))
            + 1;
    }
    std::sort(shape.begin(), shape.end());
    return shape;
}

const Cell* cellWith(const std::vector<Cell>& cells, const std::string& text)
{
    const auto found
        = std::find_if(cells.begin(), cells.end(), [&](const Cell& c) { return c.text == text; });
    return found == cells.end() ? nullptr : &*found;
}

std::string rotation(double degrees, double cx, double cy)
{
    // Turns by degrees anticlockwise about (cx, cy).
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    std::ostringstream out;
    out << c << ' ' << s << ' ' << -s << ' ' << c << ' ' << cx - c * cx + s * cy << ' '
        << cy - s * cx - c * cy << " cm ";
    return out.str();
}

PdfBuilder withTestFont()
{
    PdfBuilder pdf;
    pdf.addMetricFont("F1", "SwTestSans");
    return pdf;
}

TEST(TurnedTables, ReadAsTheSameTableDrawnUpright)
{
    struct Case {
        const char* what;
        std::string content;
        const char* mediaBox = "[0 0 612 792]";
        int rotate = 0;
    };
    const std::string upright = table();
    const Case cases[] = {
        {"upright", upright},
        {"printed sideways, reading upwards", "q 0 1 -1 0 792 0 cm " + upright + "Q",
            "[0 0 792 612]"},
        {"printed sideways, reading downwards", "q 0 -1 1 0 0 612 cm " + upright + "Q",
            "[0 0 792 612]"},
        {"upside down", "q -1 0 0 -1 612 792 cm " + upright + "Q"},
        {"tilted by 1.5 degrees", "q " + rotation(1.5, 200, 685) + upright + "Q"},
        {"tilted back by 1.5 degrees", "q " + rotation(-1.5, 200, 685) + upright + "Q"},
        {"drawn turned, shown upright by /Rotate", "q 0 1 -1 0 792 0 cm " + upright + "Q",
            "[0 0 792 612]", 90},
    };
    PdfBuilder pdf = withTestFont();
    for (const Case& c : cases) {
        PdfBuilder::Page page;
        page.content = c.content;
        page.mediaBox = c.mediaBox;
        page.rotate = c.rotate;
        pdf.addPage(page);
    }
    std::vector<Cell> expected;
    for (std::size_t r = 0; r < tableTexts.size(); ++r) {
        for (std::size_t c = 0; c < tableTexts[r].size(); ++c) {
            expected.push_back({static_cast<std::int32_t>(r + 1), static_cast<std::int32_t>(c + 1),
                tableTexts[r][c]});
        }
    }
    std::sort(expected.begin(), expected.end());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const Analysed page = analyse(capturedPage(pdf, static_cast<int>(i) + 1));
        EXPECT_EQ(page.cells, expected);
        EXPECT_EQ(page.pageText, expected);
    }
}

TEST(TurnedTables, RulingsTurnWithTheirTable)
{
    // The table inside a grid of lines, its last row two lines tall in its first box: the
    // second line as far below as the rows are apart, so that only the lines tell it is no
    // row of its own.
    std::string ruled = table() + "BT /F1 10 Tf 100 655 Td ((green)) Tj ET ";
    for (const double y : {712.0, 697.0, 682.0, 650.0}) {
        ruled += PdfBuilder::line(95, y, 395, y);
    }
    for (const double x : {95.0, 195.0, 295.0, 395.0}) {
        ruled += PdfBuilder::line(x, 712, x, 650);
    }
    struct Case {
        const char* what;
        std::string content;
        const char* mediaBox;
    };
    const Case cases[] = {
        {"upright", ruled, "[0 0 612 792]"},
        {"printed sideways", "q 0 1 -1 0 792 0 cm " + ruled + "Q", "[0 0 792 612]"},
        {"upside down", "q -1 0 0 -1 612 792 cm " + ruled + "Q", "[0 0 612 792]"},
    };
    PdfBuilder pdf = withTestFont();
    for (const Case& c : cases) {
        PdfBuilder::Page page;
        page.content = c.content;
        page.mediaBox = c.mediaBox;
        pdf.addPage(page);
    }
    const std::vector<Cell> upright = analyse(capturedPage(pdf, 1)).cells;
    EXPECT_NE(cellWith(upright, "Pears\n(green)"), nullptr) << "the box's two lines are one cell";
    EXPECT_EQ(tableShape(upright).size(), 8u);
    for (std::size_t i = 1; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(analyse(capturedPage(pdf, static_cast<int>(i) + 1)).cells, upright);
    }
}

TEST(TurnedTables, TextOfOtherDirectionsBecomesCellsOfItsOwnWhereItStands)
{
    // An upright table with a fourth column whose heading reads upwards above it, a page
    // number reading upwards in the right margin, and below the table an upside-down "Odd14"
    // right beside a sideways "Odd12".
    PdfBuilder pdf = withTestFont();
    pdf.addPage(table() + "BT /F1 10 Tf 400 685 Td (250) Tj 0 -15 Td (180) Tj ET "
        + "BT /F1 10 Tf 0 1 -1 0 412 703 Tm (Weight in grams) Tj ET "
        + "BT /F1 10 Tf 0 1 -1 0 580 400 Tm (17) Tj ET "
        + "BT /F1 10 Tf -1 0 0 -1 300 600 Tm (Odd14) Tj ET "
        + "BT /F1 10 Tf 0 1 -1 0 310 590 Tm (Odd12) Tj ET");
    const CapturedPage captured = capturedPage(pdf, 1);
    const std::vector<CapturedString>& records = captured.strings;
    const Analysed page = analyse(captured);

    std::vector<std::string> drawn;
    for (const CapturedString& r : records) {
        drawn.push_back(r.text);
    }
    std::vector<std::string> shown;
    for (const Cell& c : page.cells) {
        shown.push_back(c.text);
    }
    EXPECT_EQ(lettersOf(shown), lettersOf(drawn));
    EXPECT_EQ(page.pageText, page.cells);

    for (const char* own : {"Weight in grams", "17", "Odd14", "Odd12", "250", "180"}) {
        EXPECT_NE(cellWith(page.cells, own), nullptr) << own << " is not a cell of its own";
    }
    // The table keeps its rows and columns, with the fourth column's numbers in its rows.
    EXPECT_EQ(tableShape(page.cells).size(), 9u);
    const Cell* apples = cellWith(page.cells, "Apples");
    const Cell* weight = cellWith(page.cells, "Weight in grams");
    const Cell* grams = cellWith(page.cells, "250");
    const Cell* item = cellWith(page.cells, "Item");
    ASSERT_TRUE(apples && weight && grams && item);
    EXPECT_EQ(grams->row, apples->row);
    EXPECT_EQ(cellWith(page.cells, "180")->row, cellWith(page.cells, "Pears")->row);
    // The heading stands over its column, above the table's heading row.
    EXPECT_EQ(weight->column, grams->column);
    EXPECT_LT(weight->row, item->row);
    // Below the table the two odd strings stand side by side, and the page number, lower
    // still, in a row of its own at the column nearest to it.
    const Cell* odd14 = cellWith(page.cells, "Odd14");
    const Cell* odd12 = cellWith(page.cells, "Odd12");
    const Cell* number = cellWith(page.cells, "17");
    ASSERT_TRUE(odd14 && odd12 && number);
    EXPECT_GT(odd14->row, cellWith(page.cells, "Pears")->row);
    EXPECT_EQ(odd12->row, odd14->row);
    EXPECT_EQ(odd12->column, odd14->column + 1);
    EXPECT_GT(number->row, odd14->row);
    EXPECT_EQ(number->column, grams->column);
}

TEST(TurnedTables, AWatermarkAtAnotherAngleIsACellOfItsOwn)
{
    // "DRAFT" in 36-point letters at 37 degrees across the middle of the table.
    PdfBuilder pdf = withTestFont();
    pdf.addPage(table() + "BT /F1 36 Tf 0.7986 0.6018 -0.6018 0.7986 160 640 Tm (DRAFT) Tj ET");
    pdf.addPage(table());
    const Analysed marked = analyse(capturedPage(pdf, 1));
    const Analysed plain = analyse(capturedPage(pdf, 2));
    EXPECT_NE(cellWith(marked.cells, "DRAFT"), nullptr);
    EXPECT_EQ(marked.cells.size(), plain.cells.size() + 1);
    EXPECT_EQ(tableShape(marked.cells), tableShape(plain.cells));
    EXPECT_EQ(marked.pageText, marked.cells);
}

} // namespace
} // namespace sw::test
