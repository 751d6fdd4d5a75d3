// Layout analysis speed: typesets generated pages of 5,000 text items (a dense table with
// split labels and two-line cells; the same table chained into one row band by a tall item
// down its side, the worst case of the merge scans; the table inside a full grid of lines;
// a rule under each of its rows; the table over 20,000 short strokes, as a map draws them;
// the table over a chart's grid of 400 by 400 lines) and dense real pages captured from PDFs
// with their drawing, and prints items per second (items handed to the analysis, before
// merging).
//
//     build/bench_layout [repetitions] [file.pdf page]...
//
// Without files it takes the densest pages of the corpus, when the corpus is there.

#include "convert/PdfDocument.h"
#include "convert/TextItemFactory.h"
#include "foundation/LxArray.h"
#include "foundation/LxGarbager.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "layout/Lx_TextInfo.h"
#include "layout/PageAnalysis.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace sw;

namespace {

struct Box {
    std::string text;
    double x, y, width, height;
};

using Filler = std::function<void(LxExcelPage& page)>;

// 250 rows of 20 cells; every fifth cell is split into two touching pieces and every
// seventh has a second line 1.5 points below its first.
std::vector<Box> denseTable(bool chained)
{
    std::vector<Box> boxes;
    int n = 0;
    for (int r = 0; boxes.size() < 5000; ++r) {
        const double y = 20.0 + r * 26.0;
        for (int c = 0; c < 20 && boxes.size() < 5000; ++c) {
            const double x = 10.0 + c * 40.0;
            const std::string text = std::to_string(++n);
            if (c % 5 == 0) {
                boxes.push_back({text + "a", x, y, 15.0, 10.0});
                boxes.push_back({text + "b", x + 15.0, y, 15.0, 10.0});
            } else if (c % 7 == 0) {
                boxes.push_back({text, x, y, 30.0, 10.0});
                boxes.push_back({text + "+", x, y + 11.5, 30.0, 10.0});
            } else {
                boxes.push_back({text, x, y, 30.0, 10.0});
            }
        }
    }
    if (chained) {
        boxes.back() = {"side", 900.0, 0.0, 10.0, 20.0 + 26.0 * 300};
    }
    return boxes;
}

PageShape stroke(double left, double top, double right, double bottom)
{
    return {PageShape::Kind::StrokedSegment, left, top, right, bottom, {0, 0, 0}};
}

// The lines of a grid around the dense table's cells: one across between every two rows and
// one down between every two columns.
std::vector<PageShape> tableGrid()
{
    std::vector<PageShape> shapes;
    const double bottom = 20.0 + 26.0 * 250;
    for (int r = 0; r <= 250; ++r) {
        const double y = 17.0 + r * 26.0;
        shapes.push_back(stroke(8.0, y - 0.25, 808.0, y + 0.25));
    }
    for (int c = 0; c <= 20; ++c) {
        const double x = 8.0 + c * 40.0;
        shapes.push_back(stroke(x - 0.25, 17.0, x + 0.25, bottom));
    }
    return shapes;
}

// A rule under every row of the dense table, none down.
std::vector<PageShape> rowRules()
{
    std::vector<PageShape> shapes;
    for (int r = 0; r <= 250; ++r) {
        const double y = 17.0 + r * 26.0;
        shapes.push_back(stroke(8.0, y - 0.25, 808.0, y + 0.25));
    }
    return shapes;
}

// Short strokes across and down all over the page (a map's roads and borders).
std::vector<PageShape> scatteredStrokes()
{
    std::vector<PageShape> shapes;
    unsigned seed = 12345;
    const auto next = [&seed](double range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) % 100000) / 100000.0 * range;
    };
    for (int i = 0; i < 20000; ++i) {
        const double x = next(800.0);
        const double y = next(6500.0);
        const double length = 2.0 + next(8.0);
        shapes.push_back(i % 2 == 0 ? stroke(x, y - 0.1, x + length, y + 0.1)
                                    : stroke(x - 0.1, y, x + 0.1, y + length));
    }
    return shapes;
}

// A chart's grid: 400 lines across and 400 down over the whole page.
std::vector<PageShape> chartGrid()
{
    std::vector<PageShape> shapes;
    for (int i = 0; i < 400; ++i) {
        const double y = 10.0 + i * 16.0;
        const double x = 5.0 + i * 2.0;
        shapes.push_back(stroke(5.0, y - 0.1, 805.0, y + 0.1));
        shapes.push_back(stroke(x - 0.1, 10.0, x + 0.1, 6410.0));
    }
    return shapes;
}

Filler boxesOf(const std::vector<Box>& boxes, std::vector<PageShape> shapes = {})
{
    return [boxes, shapes](LxExcelPage& page) {
        page.shapes = shapes;
        LxArray* items = page.allRunText();
        for (const Box& box : boxes) {
            auto* item = new Lx_TextInfo();
            item->setText(box.text);
            item->x = box.x;
            item->y = box.y;
            item->width = box.width;
            item->height = box.height;
            item->displayFontSize = 10.0;
            item->baselineY = box.y + 8.0;
            items->addObject(item);
            item->release();
        }
    };
}

// Typesets a page filled by fill, repetitions times, and prints the figures.
void typeset(const char* name, const Filler& fill, int repetitions)
{
    auto* manager = new LxExcelManager();
    double seconds = 0.0;
    long given = 0;
    long merged = 0;
    for (int i = 0; i < repetitions; ++i) {
        auto* page = new LxExcelPage();
        page->setUp("bench/", manager);
        fill(*page);
        given = page->allRunText()->count();
        const auto start = std::chrono::steady_clock::now();
        PageAnalysis::numberItems(*page);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        merged = page->allRunText()->count();
        page->release();
        cleanPool();
    }
    manager->release();
    std::printf("%-44s %5ld items -> %5ld %8.2f ms %9.0f items/second\n", name, given, merged,
        seconds * 1000.0 / repetitions, static_cast<double>(given) * repetitions / seconds);
}

// Captures one page of a PDF; false (with a message) when it cannot.
bool capture(const std::string& path, int pageNumber, CapturedPage& records)
{
    PdfDocument document(path, "");
    if (!document.isOk() || !document.capturePage(pageNumber, records)) {
        std::fprintf(stderr, "cannot capture page %d of %s\n", pageNumber, path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    typeset("generated table", boxesOf(denseTable(false)), repetitions);
    typeset("generated table, one row band", boxesOf(denseTable(true)), repetitions);
    typeset("generated table, ruled grid", boxesOf(denseTable(false), tableGrid()), repetitions);
    typeset("generated table, a rule under each row", boxesOf(denseTable(false), rowRules()),
        repetitions);
    typeset("generated table, 20,000 short strokes", boxesOf(denseTable(false), scatteredStrokes()),
        repetitions);
    typeset("generated table, chart grid 400 x 400", boxesOf(denseTable(false), chartGrid()),
        repetitions);

    std::vector<std::pair<std::string, int>> pages;
    for (int i = 2; i + 1 < argc; i += 2) {
        pages.emplace_back(argv[i], std::atoi(argv[i + 1]));
    }
#ifdef SHEETWRIGHT_CORPUS
    if (argc <= 2) {
        for (const char* name :
            {"argentina_diputados_voting_record.pdf", "frx_2012_disclosure.pdf", "12s0324.pdf"}) {
            pages.emplace_back(std::string(SHEETWRIGHT_CORPUS) + "/tabula/" + name, 1);
        }
    }
#endif
    for (const auto& [path, pageNumber] : pages) {
        CapturedPage records;
        if (!capture(path, pageNumber, records)) {
            continue;
        }
        const std::string name
            = path.substr(path.find_last_of('/') + 1) + " p" + std::to_string(pageNumber);
        typeset(
            name.c_str(),
            [&records](LxExcelPage& page) { TextItemFactory::appendPage(records, page); },
            repetitions);
    }
    LxGarbager::destroyShared();
    return 0;
}
