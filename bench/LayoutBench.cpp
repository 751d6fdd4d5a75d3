// Layout analysis speed: typesets generated pages of 5,000 text items (a dense table with
// split labels and two-line cells; the same table chained into one row band by a tall item
// down its side, the worst case of the merge scans) and prints items per second.
//
//     build/bench_layout [repetitions]

#include "foundation/LxArray.h"
#include "foundation/LxGarbager.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "layout/Lx_TextInfo.h"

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

// Typesets the boxes as one page, repetitions times; returns items per second.
double typeset(const std::vector<Box>& boxes, int repetitions, long* merged)
{
    auto* manager = new LxExcelManager();
    double seconds = 0.0;
    for (int i = 0; i < repetitions; ++i) {
        auto* page = new LxExcelPage();
        page->setUp("bench/", manager);
        for (const Box& box : boxes) {
            auto* item = new Lx_TextInfo();
            item->setText(box.text);
            item->x = box.x;
            item->y = box.y;
            item->width = box.width;
            item->height = box.height;
            item->displayFontSize = 10.0;
            page->allRunText()->addObject(item);
            item->release();
        }
        const auto start = std::chrono::steady_clock::now();
        page->typesetRunTexts();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        *merged = page->allRunText()->count();
        page->release();
        cleanPool();
    }
    manager->release();
    return static_cast<double>(boxes.size()) * repetitions / seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    for (const bool chained : {false, true}) {
        const std::vector<Box> boxes = denseTable(chained);
        long items = 0;
        const double rate = typeset(boxes, repetitions, &items);
        std::printf("%-28s %5zu items -> %5ld   %9.0f items/second\n",
            chained ? "generated, one row band" : "generated table", boxes.size(), items, rate);
    }
    LxGarbager::destroyShared();
    return 0;
}
