#pragma once

// PageRulings: what a page's rulings decide, as the analysis steps of RuledTables find it:
// the page's lines, the grids among them with the text each box holds (its runs, taken out
// of the page's items until the grid is placed), and, once placed, which sheet cells border
// where the page drew a line. Owned by the page, by value; emptied with it.

#include "foundation/LxArray.h"
#include "foundation/LxRef.h"
#include "layout/RuledGrid.h"
#include "layout/RulingLines.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace sw {

struct PageRulings {
    // The edges of a sheet cell that are drawn.
    enum Edge : std::uint8_t { Left = 1, Right = 2, Top = 4, Bottom = 8 };

    RulingLines lines;
    std::vector<RuledGrid> grids;
    // The lines across outside the grids, which part rows (RuledRows), by position.
    std::vector<RulingLine> rules;
    // For each grid, for each of its boxes, the box's runs (Lx_TextInfo), in reading order.
    std::vector<std::vector<LxRef<LxArray>>> runs;
    // Sheet (row, column) to its drawn edges (Edge bits), for every cell a ruling borders.
    std::map<std::pair<std::int32_t, std::int32_t>, std::uint8_t> borders;
    // Sheet rows and columns of the grids, with their ruled heights and widths (points).
    std::map<std::int32_t, double> ruledRowHeights;
    std::map<std::int32_t, double> ruledColumnWidths;

    bool empty() const { return lines.empty(); }
};

} // namespace sw
