// The layout analysis and the writers on arbitrary text items: random boxes and sizes (with
// zeros, negatives, huge and non-finite values among them), texts of any bytes (control
// characters, invalid UTF-8), random fonts, colours and directions, and drawing around them that
// may rule tables (lines along the strings' edges, boxes behind them). Each input is one page of a
// workbook and the same page as CSV text. Besides crashes and undefined behaviour, the worksheet
// and the shared strings must parse as XML, and every letter the page draws must be in exactly one
// cell that no merged range hides.

#include "convert/CapturedString.h"
#include "convert/TextItemFactory.h"
#include "foundation/LxArray.h"
#include "foundation/LxGarbager.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"
#include "fuzz/FuzzEnvironment.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelPageText.h"
#include "layout/LxExcelRow.h"
#include "layout/LxExcelStringItem.h"
#include "layout/Lx_TextInfo.h"
#include "layout/PageAnalysis.h"
#include "xlsx/LxExcelSharedStrings.h"
#include "xlsx/LxExcelStyleWriter.h"
#include "xlsx/LxExcelWorksheetWriter.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <tinyxml2.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

double coordinate(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0:
        return in.ConsumeFloatingPoint<double>();
    case 1: {
        static const double special[] = {0.0, -0.0, std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 1e6,
            -1e6, 14400.0, 1e300, -1e300, std::numeric_limits<double>::denorm_min(),
            std::numeric_limits<double>::max(), 2147483648.0, -2147483649.0};
        return special[in.ConsumeIntegralInRange<std::size_t>(0, std::size(special) - 1)];
    }
    default: // mostly positions on a page, in half points, so that items share rows
        return in.ConsumeIntegralInRange(-40, 1700) * 0.5;
    }
}

sw::CapturedString record(FuzzedDataProvider& in)
{
    static const char* fonts[] = {"Helvetica", "Arial", "", "Times New Roman", "Courier"};
    sw::CapturedString r;
    r.text = in.ConsumeRandomLengthString(48);
    r.fontName = in.ConsumeBool()
        ? std::string(fonts[in.ConsumeIntegralInRange<std::size_t>(0, std::size(fonts) - 1)])
        : in.ConsumeRandomLengthString(12);
    r.fill.red = in.ConsumeIntegral<std::uint8_t>();
    r.fill.green = in.ConsumeIntegral<std::uint8_t>();
    r.fill.blue = in.ConsumeIntegral<std::uint8_t>();
    r.bold = in.ConsumeBool();
    r.italic = in.ConsumeBool();
    // The colour also picks the string's direction, so that the inputs of before keep their
    // meaning (blue 0: upright): blue 5, 6 and 7 mod 8 turn it by one to three quarters,
    // green 6 mod 7 sets it at another angle.
    const int turns = r.fill.blue % 8 < 5 ? 0 : r.fill.blue % 8 - 4;
    r.frame = sw::ReadingFrame(turns, 612, 792);
    r.oblique = r.fill.green % 7 == 6;
    r.x = coordinate(in);
    r.y = coordinate(in);
    if (in.ConsumeBool()) {
        // As the capture gives them: the em box around the baseline.
        r.fontSize = in.ConsumeIntegralInRange(-4, 40) * 0.5;
        r.displayFontSize = r.fontSize;
        r.width = in.ConsumeIntegralInRange(0, 400) * 0.5;
        r.height = r.displayFontSize * 1.2;
        r.top = r.y - r.displayFontSize;
        r.bottom = r.y + r.displayFontSize * 0.2;
    } else {
        r.fontSize = coordinate(in);
        r.displayFontSize = coordinate(in);
        r.width = coordinate(in);
        r.height = coordinate(in);
        r.top = coordinate(in);
        r.bottom = coordinate(in);
    }
    return r;
}

// The drawing around a string, picked by its red byte so that the inputs of before keep
// their meaning: 1 mod 5 the lines along its top and left edges (strings in rows and
// columns make a grid), 2 a grey box behind it, 3 a line under it, 4 a thin filled bar on its
// right edge.
void addShapes(const sw::CapturedString& r, std::vector<sw::PageShape>& shapes)
{
    using Kind = sw::PageShape::Kind;
    const sw::RgbColour black {0, 0, 0};
    const double left = r.x - 2;
    const double right = r.x + r.width + 2;
    switch (r.fill.red % 5) {
    case 1:
        shapes.push_back(
            {Kind::StrokedSegment, left, r.top - 2.25, right + 40, r.top - 1.75, black});
        shapes.push_back(
            {Kind::StrokedSegment, left - 0.25, r.top - 2, left + 0.25, r.bottom + 20, black});
        break;
    case 2:
        shapes.push_back({Kind::FilledBox, left, r.top - 1, right, r.bottom + 1, {200, 200, 200}});
        break;
    case 3:
        shapes.push_back({Kind::StrokedSegment, r.x, r.y + 1, r.x + r.width, r.y + 1.5, black});
        break;
    case 4:
        shapes.push_back({Kind::FilledBox, right, r.top, right + 0.5, r.bottom, black});
        break;
    default:
        break;
    }
}

void requireXml(const std::string& path)
{
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        std::fprintf(stderr, "%s does not parse: %s\n", path.c_str(), document.ErrorStr());
        std::abort();
    }
}

// Counts the letters of text: its bytes but white space and control characters (a letter
// written in several bytes counts once per byte, on both sides alike).
void countLetters(std::string_view text, std::array<long, 256>& counts, long step)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 32 && byte != 127) {
            counts[byte] += step;
        }
    }
}

struct Range {
    long firstRow, firstColumn, lastRow, lastColumn;
};

// "AB3" as row 3, column 28.
void parseCell(std::string_view name, long& row, long& column)
{
    column = 0;
    row = 0;
    for (const char c : name) {
        if (c >= 'A' && c <= 'Z') {
            column = column * 26 + (c - 'A' + 1);
        } else if (c >= '0' && c <= '9') {
            row = row * 10 + (c - '0');
        }
    }
}

// Every letter the records draw is in the runs of exactly one cell of the sheet that no
// merged range hides (a range shows its first cell only).
void requireEveryLetterVisible(
    const std::vector<sw::CapturedString>& records, const sw::LxExcelPage& page)
{
    std::vector<Range> ranges;
    for (std::int32_t i = 0; i < page.mergedRanges()->count(); ++i) {
        const std::string_view name
            = static_cast<const sw::LxString*>(page.mergedRanges()->objectAtIndex(i))->view();
        const std::size_t colon = name.find(':');
        Range range {};
        parseCell(name.substr(0, colon), range.firstRow, range.firstColumn);
        parseCell(name.substr(colon + 1), range.lastRow, range.lastColumn);
        ranges.push_back(range);
    }
    std::array<long, 256> counts {};
    for (const sw::CapturedString& record : records) {
        countLetters(record.text, counts, 1);
    }
    for (std::int32_t r = 0; r < page.rows()->count(); ++r) {
        const auto* row = static_cast<const sw::LxExcelRow*>(page.rows()->objectAtIndex(r));
        for (std::int32_t c = 0; c < row->cells()->count(); ++c) {
            const auto* cell = static_cast<const sw::LxExcelCell*>(row->cells()->objectAtIndex(c));
            const sw::LxExcelStringItem& content = *cell->content();
            // An empty cell under a range only carries the border of the ruled box.
            for (const Range& range : content.runs()->count() > 0 ? ranges : std::vector<Range>()) {
                const bool inside = content.row >= range.firstRow && content.row <= range.lastRow
                    && content.column >= range.firstColumn && content.column <= range.lastColumn;
                if (inside
                    && (content.row != range.firstRow || content.column != range.firstColumn)) {
                    std::fprintf(stderr, "row %d column %d is hidden under a merged range\n",
                        content.row, content.column);
                    std::abort();
                }
            }
            for (std::int32_t k = 0; k < content.runs()->count(); ++k) {
                countLetters(static_cast<const sw::Lx_TextInfo*>(content.runs()->objectAtIndex(k))
                                 ->text.view(),
                    counts, -1);
            }
        }
    }
    for (std::size_t byte = 0; byte < counts.size(); ++byte) {
        if (counts[byte] != 0) {
            std::fprintf(stderr, "byte %zu: %ld more drawn than shown\n", byte, counts[byte]);
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = sw::fuzz::FuzzEnvironment::folder() + "/package/";
    FuzzedDataProvider in(data, size);
    const bool dotGroups = in.ConsumeBool();
    std::vector<sw::CapturedString> records;
    std::vector<sw::PageShape> shapes;
    while (in.remaining_bytes() > 0 && records.size() < 3000) {
        records.push_back(record(in));
        addShapes(records.back(), shapes);
    }

    {
        const auto manager = sw::LxRef<sw::LxExcelManager>::adopt(new sw::LxExcelManager());
        manager->thousandSeparator
            = dotGroups ? sw::ThousandsMode::Dot : sw::ThousandsMode::Automatic;
        const auto strings
            = sw::LxRef<sw::LxExcelSharedStrings>::adopt(new sw::LxExcelSharedStrings());
        strings->setPackageFolder(folder);
        if (!strings->begin()) {
            std::abort();
        }
        const auto page = sw::LxRef<sw::LxExcelPage>::adopt(new sw::LxExcelPage());
        page->setUp(folder, manager.get());
        page->setSheetNumber(1);
        sw::TextItemFactory::appendTextItems(records, page->allRunText());
        page->shapes = shapes;
        sw::PageAnalysis::buildSheet(*page);
        requireEveryLetterVisible(records, *page);
        strings->appendPage(page->stringItems());
        if (!sw::LxExcelWorksheetWriter::writeWorksheet(*page) || !strings->end()
            || !sw::LxExcelStyleWriter::writeStyleSheet(*manager->styleSheet(), folder)) {
            std::abort();
        }
        page->releaseWorkLists();
        requireXml(folder + "xl/worksheets/sheet1.xml");
        requireXml(folder + "xl/sharedStrings.xml");
        requireXml(folder + "xl/styles.xml");

        const auto csvPage = sw::LxRef<sw::LxExcelPage>::adopt(new sw::LxExcelPage());
        csvPage->setUp("", manager.get());
        sw::TextItemFactory::appendTextItems(records, csvPage->allRunText());
        csvPage->shapes = shapes;
        sw::PageAnalysis::numberItems(*csvPage);
        sw::LxExcelPageText::buildPageText(*csvPage);
        csvPage->releaseWorkLists();
    }
    sw::cleanPool();
    return 0;
}
