#include "layout/LxExcelBandCutter.h"

#include "layout/LxExcelTempCell.h"
#include "layout/LxExcelTempRow.h"
#include "layout/Lx_TextInfo.h"

#include <algorithm>

namespace sw {

namespace {

struct Vertical {
    static double start(const Lx_TextInfo* item) { return item->y; }
    static double end(const Lx_TextInfo* item) { return item->y + item->height; }
};

struct Horizontal {
    static double start(const Lx_TextInfo* item) { return item->x; }
    static double end(const Lx_TextInfo* item) { return item->x + item->width; }
};

template <typename Axis, typename Band> LxArray* cutBands(const LxArray* items)
{
    auto* bands = new LxArray();
    const std::int32_t n = items != nullptr ? items->count() : 0;
    std::int32_t first = 0;
    while (first < n) {
        const auto* start = static_cast<const Lx_TextInfo*>(items->objectAtIndex(first));
        double edge = Axis::end(start);
        std::int32_t past = first + 1;
        // Members join while they start strictly before the running edge. The list is
        // sorted on the start, so the first item that fails ends the band: every later item
        // starts no earlier, and the edge only moves when an item joins.
        while (past < n) {
            const auto* item = static_cast<const Lx_TextInfo*>(items->objectAtIndex(past));
            if (!(Axis::start(item) < edge)) {
                break;
            }
            edge = std::max(edge, Axis::end(item));
            ++past;
        }
        auto* band = new Band(nullptr);
        for (std::int32_t i = first; i < past; ++i) {
            band->items()->addObject(items->objectAtIndex(i));
        }
        bands->addObject(band);
        band->release();
        first = past;
    }
    return bands;
}

} // namespace

LxArray* LxExcelBandCutter::cutRowBands(const LxArray* items)
{
    return cutBands<Vertical, LxExcelTempRow>(items);
}

LxArray* LxExcelBandCutter::cutColumnBands(const LxArray* items)
{
    return cutBands<Horizontal, LxExcelTempCell>(items);
}

void LxExcelBandCutter::flattenBands(const LxExcelTempBand* band, LxArray* leaves)
{
    const LxArray* children = band->children();
    if (children->count() == 0) {
        leaves->addObjectsFromArray(band->items());
        return;
    }
    for (std::int32_t i = 0; i < children->count(); ++i) {
        flattenBands(static_cast<const LxExcelTempBand*>(children->objectAtIndex(i)), leaves);
    }
}

} // namespace sw
