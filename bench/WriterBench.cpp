// Figures for the workbook writer's streaming XML writer and the value typing: writing a
// worksheet-shaped part, escaping long texts, typing cell texts, and cell-format lookups.
//
//   build/sw_bench_writer [cells]

#include "foundation/LxGarbager.h"
#include "layout/ExcelFonts.h"
#include "layout/LxCellFormats.h"
#include "layout/LxExcelStyle.h"
#include "layout/LxValueTyping.h"
#include "xlsx/LxXMLFileWriter.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace sw;
using Clock = std::chrono::steady_clock;

namespace {

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A worksheet's sheetData: one row per 10 cells, each cell with r, s, t and a value.
double writeCells(const std::string& path, int cells)
{
    // The clock covers making the writer and releasing it, not just the cells between.
    const auto start = Clock::now();
    auto* writer = new LxXMLFileWriter(path);
    writer->startDocument("1.0", "UTF-8", "yes");
    writer->startElement("worksheet");
    writer->startElement("sheetData");
    for (int i = 0; i < cells; ++i) {
        // A row is closed when the next one opens, at cells 10, 20 and so on; the test for 0 keeps
        // the first row from closing sheetData. The last row and the two outer elements are left
        // open for endDocument.
        if (i % 10 == 0) {
            if (i > 0) {
                writer->endElement();
            }
            writer->startElement("row");
            // Row numbers start at 1: cells 20 to 29 are row 3.
            writer->addAttribute("r", std::to_string(i / 10 + 1));
        }
        writer->startElement("c");
        writer->addAttribute("r", "A" + std::to_string(i / 10 + 1));
        writer->addAttribute("s", std::to_string(i % 7));
        writer->addAttribute("t", "n");
        writer->startElement("v");
        writer->addText(std::to_string(i * 37));
        writer->endElement();
        writer->endElement();
    }
    writer->endDocument();
    writer->release();
    return millisecondsSince(start);
}

double escapeText(int megabytes)
{
    std::string text;
    // The shift turns MiB into bytes, so 16 asks for 16777216. Whole samples are appended, so the
    // text can end up to 44 bytes beyond that.
    for (int i = 0; text.size() < static_cast<std::size_t>(megabytes) << 20; ++i) {
        text += "Total & Co <net> \xE2\x82\xAC 1.234,56 \"quoted\" caf\xC3\xA9 ";
    }
    std::string out;
    // Room for the result is taken before the clock starts, so growing the string is not measured.
    // One sample is 45 bytes, and the standard XML entities for its five special characters bring
    // it to 65 at most, well under double.
    out.reserve(text.size() * 2);
    const auto start = Clock::now();
    LxXMLFileWriter::appendEscaped(out, text);
    return millisecondsSince(start);
}

double typeTexts(int texts, int* numbers)
{
    // The euro sign stands in a literal of its own because a hex escape takes in every hex digit
    // after it, and the 12 would become part of it.
    const std::vector<std::string> samples = {"1234", "Invoice", "1,234.56", "45%", "$1,234.50",
        "\xE2\x82\xAC"
        "12,50",
        "Total amount due", "12/03/2024", "-3.5%", "1.2.3"};
    const LxNumberConventions conventions[] = {
        {ThousandsMode::Comma, DateOrder::MonthFirst}, {ThousandsMode::Dot, DateOrder::DayFirst}};
    const auto start = Clock::now();
    *numbers = 0;
    for (int i = 0; i < texts; ++i) {
        // There are ten samples and two conventions, so a sample meets the same convention each
        // time: the even index of 1,234.56 gets the comma one, and the odd index of the euro
        // amount gets the dot one.
        const LxTypedValue typed
            = LxValueTyping::recognise(samples[i % samples.size()], conventions[i & 1]);
        *numbers += typed.kind != LxTypedValue::NotANumber ? 1 : 0;
    }
    return millisecondsSince(start);
}

// Asks for a font and a cell format per cell, as a sheet with few distinct styles would. fonts
// must be above 0, as it is the divisor for the size.
double styleLookups(int cells, int fonts)
{
    auto* style = new LxExcelStyle();
    const auto start = Clock::now();
    for (int i = 0; i < cells; ++i) {
        auto* font = new ExcelFonts();
        // With 20 fonts the sizes run from 8 to 27, and cell 25 gets 13. After the first 20 cells
        // each request repeats an earlier size.
        font->size = 8 + i % fonts;
        const std::int32_t fontId = style->findOrAddFont(font);
        // Two number formats with 20 fonts make 40 different requests at most, and the pattern
        // repeats after 60 cells.
        LxCellFormats::findOrAddCellFormat(
            *style, fontId, i % 3 == 0 ? 9 : 0, "left", "center", true, false);
    }
    // Taken before the release, so tearing the style down is not counted.
    const double elapsed = millisecondsSince(start);
    style->release();
    return elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    const int cells = argc > 1 ? std::atoi(argv[1]) : 200000;
    const std::string path
        = (std::filesystem::temp_directory_path() / "sw-bench-writer.xml").string();
    const double written = writeCells(path, cells);
    // The size has to be read before the file is removed.
    const auto bytes = std::filesystem::file_size(path);
    std::filesystem::remove(path);
    // The time is in milliseconds, so it is divided by 1000 for a rate per second: 10 MB in 50 ms
    // is 200 MB/s. These are decimal megabytes, while the escape figure uses MiB.
    std::printf("write %d cells: %.1f ms, %.1f MB, %.0f MB/s\n", cells, written, bytes / 1e6,
        bytes / 1e6 / (written / 1000));
    const double escaped = escapeText(16);
    std::printf(
        "escape 16 MiB of mixed text: %.1f ms, %.0f MiB/s\n", escaped, 16 / (escaped / 1000));
    int numbers = 0;
    const double typed = typeTexts(cells, &numbers);
    // Milliseconds times 1000 over the count gives microseconds: 100 ms for 200000 texts is 0.50
    // us each.
    std::printf("type %d cell texts: %.1f ms, %.2f us each (%d numbers)\n", cells, typed,
        typed * 1000 / cells, numbers);
    const double looked = styleLookups(cells, 20);
    std::printf("font and cell-format lookups for %d cells (20 fonts): %.1f ms\n", cells, looked);
    LxGarbager::destroyShared();
    return 0;
}
