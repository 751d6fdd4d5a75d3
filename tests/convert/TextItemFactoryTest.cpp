#include "convert/TextItemFactory.h"

#include "CaptureFixture.h"
#include "convert/PdfDocument.h"
#include "foundation/LxArray.h"
#include "foundation/LxGarbager.h"
#include "foundation/LxRef.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelTempBand.h"
#include "layout/Lx_TextInfo.h"
#include "layout/PageAnalysis.h"
#include "tests/support/Corpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace sw;

namespace {

// A page set up for the analysis and filled from capture records.
struct TypesetPage {
    explicit TypesetPage(const std::vector<CapturedString>& records)
    {
        page->setUp("out/", manager.get());
        TextItemFactory::appendTextItems(records, page->allRunText());
        PageAnalysis::numberItems(*page);
    }
    ~TypesetPage() { cleanPool(); }

    std::vector<const Lx_TextInfo*> items() const
    {
        std::vector<const Lx_TextInfo*> out;
        for (std::int32_t i = 0; i < page->allRunText()->count(); ++i) {
            out.push_back(static_cast<const Lx_TextInfo*>(page->allRunText()->objectAtIndex(i)));
        }
        return out;
    }
    const Lx_TextInfo* find(std::string_view text) const
    {
        for (const Lx_TextInfo* item : items()) {
            if (item->text.view() == text) {
                return item;
            }
        }
        ADD_FAILURE() << "no item \"" << text << "\"";
        return nullptr;
    }

    LxRef<LxExcelManager> manager = LxRef<LxExcelManager>::adopt(new LxExcelManager());
    LxRef<LxExcelPage> page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
};

std::int32_t leafCount(const LxArray* bands)
{
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < bands->count(); ++i) {
        const auto* band = static_cast<const LxExcelTempBand*>(bands->objectAtIndex(i));
        count
            += band->children()->count() > 0 ? leafCount(band->children()) : band->items()->count();
    }
    return count;
}

// Bytes of all texts without line feeds and spaces: merging only ever adds those.
std::size_t textBytes(const std::vector<std::string>& texts)
{
    std::size_t bytes = 0;
    for (const std::string& text : texts) {
        bytes += static_cast<std::size_t>(
            std::count_if(text.begin(), text.end(), [](char c) { return c != '\n' && c != ' '; }));
    }
    return bytes;
}

} // namespace

TEST(TextItemFactory, CarriesEveryFieldOfTheRecord)
{
    CapturedString record;
    record.text = "12.5%" + std::string(3000, 'x'); // longer than any fixed buffer
    record.fontName = "Arial";
    record.fill = {1, 2, 3};
    record.secondColour = {4, 5, 6};
    record.displayFontSize = 9.5;
    record.fontSize = 1.0;
    record.bold = true;
    record.italic = true;
    record.x = 10.25;
    record.y = 20.5; // the baseline
    record.width = 30.125;
    record.height = 11.0;
    record.top = 12.0;
    record.bottom = 23.0;

    LxRef<Lx_TextInfo> item = LxRef<Lx_TextInfo>::adopt(TextItemFactory::makeTextItem(record));
    EXPECT_EQ(item->retainCount(), 1);
    EXPECT_EQ(item->text.view(), record.text);
    EXPECT_EQ(item->fontName.view(), "Arial");
    EXPECT_EQ(item->colour(), (RgbColour {1, 2, 3}));
    EXPECT_EQ(item->secondColour, (RgbColour {4, 5, 6}));
    EXPECT_EQ(item->displayFontSize, 9.5);
    EXPECT_EQ(item->fontSize, 1.0);
    EXPECT_EQ(item->bold, 1);
    EXPECT_EQ(item->italic, 1);
    EXPECT_EQ(item->thirdFlag + item->fourthFlag, 0);
    EXPECT_EQ(item->x, 10.25);
    EXPECT_EQ(item->baselineY, 20.5);
    EXPECT_EQ(item->width, 30.125);
    EXPECT_EQ(item->height, 11.0);
    EXPECT_EQ(item->y, 12.0); // the analysis measures from the em-box top
    EXPECT_EQ(item->reserved, 0.0);
    EXPECT_EQ(item->bottomY, 23.0);
    EXPECT_EQ(item->row + item->column + item->rowSpan + item->columnSpan, 0);
}

TEST(TextItemFactory, PdfTableBecomesNumberedItems)
{
    // 10-point text in a font whose every glyph is half an em wide and one em tall (ascent
    // 800, descent -200): "Tot" and "al" are one TJ array, so "al" starts where "Tot" ends.
    sw::test::PdfBuilder pdf;
    pdf.addMetricFont("F1", "GridSans");
    pdf.addPage("BT /F1 10 Tf 72 700 Td (Item) Tj ET BT /F1 10 Tf 200 700 Td (Price) Tj ET "
                "BT /F1 10 Tf 72 680 Td (Tea) Tj ET BT /F1 10 Tf 200 680 Td (12.5%) Tj ET "
                "BT /F1 10 Tf 72 660 Td [(Tot) (al)] TJ ET");
    const std::vector<CapturedString> records = sw::test::capturePage(pdf);
    ASSERT_EQ(records.size(), 6U);

    TypesetPage typeset(records);
    struct Expected {
        const char* text;
        int row;
        int column;
    };
    const Expected cells[]
        = {{"Item", 1, 1}, {"Tea", 2, 1}, {"Total", 3, 1}, {"Price", 1, 2}, {"12.5%", 2, 2}};
    ASSERT_EQ(typeset.items().size(), std::size(cells));
    for (std::size_t i = 0; i < std::size(cells); ++i) {
        const Lx_TextInfo* item = typeset.items()[i]; // column order
        SCOPED_TRACE(cells[i].text);
        EXPECT_EQ(item->text.view(), cells[i].text);
        EXPECT_EQ(item->row, cells[i].row);
        EXPECT_EQ(item->column, cells[i].column);
        EXPECT_EQ(item->rowSpan + item->columnSpan, 0);
    }
    const Lx_TextInfo* total = typeset.find("Total");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->width, 25.0); // 5 glyphs of 5 points
    EXPECT_EQ(total->height, 10.0);
    EXPECT_EQ(total->y, 792.0 - 660.0 - 10.0); // the em-box top: one em above the baseline
}

TEST(TextItemFactory, SimpleCorpusTableGetsItsRowsAndColumns)
{
    // Checked by eye against the rendered page and dump-text: a title of three lines, a
    // header whose last two headings are drawn over two lines each (one cell each), twelve
    // sites in four columns, and notes below. "9" and "B" are drawn as two strings that
    // touch; the last site's description wraps onto a row band of its own and is still one
    // cell.
    SW_REQUIRE_CORPUS_FILE(path, "tabula/20.pdf");
    PdfDocument doc(path.string(), "");
    std::vector<CapturedString> records;
    ASSERT_TRUE(doc.captureText(1, records));
    ASSERT_EQ(records.size(), 66U);

    TypesetPage typeset(records);
    const auto items = typeset.items();
    EXPECT_EQ(items.size(), 62U);
    int rows = 0;
    int columns = 0;
    for (const Lx_TextInfo* item : items) {
        rows = std::max(rows, item->row);
        columns = std::max(columns, item->column);
    }
    EXPECT_EQ(rows, 21);
    EXPECT_EQ(columns, 4);

    struct Expected {
        const char* text;
        int row;
        int column;
        int columnSpan;
    };
    const Expected cells[] = {
        {"Table 3", 1, 2, 0},
        {"GPS Coordinates", 4, 3, 1},
        {"Site No.", 5, 1, 0},
        {"Site Description", 5, 2, 0},
        {"Northing\n(metres)", 5, 3, 0},
        {"Easting\n(metres)", 5, 4, 0},
        {"7", 6, 1, 0},
        {"Sumas River @ Vye Road", 6, 2, 0},
        {"5429644", 6, 3, 0},
        {"556907", 6, 4, 0},
        {"9B", 11, 1, 0},
        {"15", 17, 1, 0},
        {"Sumas River downstream of Barrowtown\nPump Station", 17, 2, 0},
        {"Datum:", 18, 1, 0},
    };
    for (const Expected& cell : cells) {
        SCOPED_TRACE(cell.text);
        const Lx_TextInfo* item = typeset.find(cell.text);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->row, cell.row);
        EXPECT_EQ(item->column, cell.column);
        EXPECT_EQ(item->columnSpan, cell.columnSpan);
        EXPECT_EQ(item->rowSpan, 0);
    }
}

TEST(TextItemFactory, EveryCorpusPageTypesetsWithoutLosingText)
{
    // The first pages of every real PDF: every item numbered, each tree holding every item
    // once, and no text lost (merging only adds line feeds and spaces).
    SW_REQUIRE_CORPUS_FILE(probe, "tabula/20.pdf");
    const std::filesystem::path folder = probe.parent_path();
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".pdf") {
            continue;
        }
        PdfDocument doc(entry.path().string(), "");
        for (int p = 1; p <= std::min(doc.pageCount(), 2); ++p) {
            SCOPED_TRACE(entry.path().filename().string() + " page " + std::to_string(p));
            std::vector<CapturedString> records;
            ASSERT_TRUE(doc.captureText(p, records));
            ++pages;
            std::vector<std::string> before;
            for (const CapturedString& record : records) {
                before.push_back(record.text);
            }
            TypesetPage typeset(records);
            const auto items = typeset.items();
            std::vector<std::string> after;
            for (const Lx_TextInfo* item : items) {
                after.emplace_back(item->text.view());
                EXPECT_GE(item->row, 1);
                EXPECT_GE(item->column, 1);
                EXPECT_GE(item->rowSpan, 0);
                EXPECT_GE(item->columnSpan, 0);
            }
            EXPECT_LE(items.size(), records.size());
            EXPECT_EQ(textBytes(after), textBytes(before));
            // The trees are the main direction's; text of other directions is placed.
            const auto placed = std::count_if(
                items.begin(), items.end(), [](const Lx_TextInfo* item) { return item->placed; });
            const auto inTrees = typeset.page->allRunText()->count() - placed;
            EXPECT_EQ(leafCount(typeset.page->allTempRowArray()), inTrees);
            EXPECT_EQ(leafCount(typeset.page->allTempCellArray()), inTrees);
            if (HasFailure()) {
                return;
            }
        }
    }
    EXPECT_GT(pages, 30);
}
