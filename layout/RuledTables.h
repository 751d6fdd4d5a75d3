#pragma once

// RuledTables: the steps of the page analysis that follow what the page rules (PageAnalysis
// lists where each one runs). Where lines form a grid around text, the grid decides the
// cells; the text outside any grid goes through the analysis as before, and the grids then
// take their places among its rows.
//
//   findRulings      the page's shapes become its lines (RulingLines) and the grids among
//                    them (RuledGrid)
//   takeRuledCells   every item whose centre lies in a grid leaves the page's items for the
//                    box holding it; a box over several columns whose text stands apart at a
//                    column's edge (a row whose lines down are missing) is split there; each
//                    box's text becomes its runs (RuledCellText::boxRuns). A grid with text in
//                    fewer than two boxes or in less than kMinFilledShare of them, or with a box
//                    holding rows of values, is no table of ruled cells: its items stay.
//   placeRuledCells  each grid's boxes become cells (a box over several slots a merged cell),
//                    numbered below the text rows above the grid and before those below it;
//                    text rows beside a grid share its rows, in columns beside it; text rows
//                    just above or below it within its width take its columns (a heading
//                    over a ruled body). The drawn edges of the grid's slots are kept for the
//                    sheet's borders.
//
// A page without shapes is left as it was by each step. Nothing here fails.

#include <cstddef>

namespace sw {

class LxExcelPage;

class RuledTables {
public:
    // Text on both sides of a column's edge is in two cells when the gap at the edge is at
    // least this many font sizes (a word space is less than one).
    static constexpr double kColumnGapEms = 1.0;
    // A box holding this many lines one under the other that each read as a number holds
    // rows of values: its grid rules column groups, not cells.
    static constexpr std::size_t kValueRows = 3;
    // A table has text in this share of its boxes at least; a chart's grid has labels in a
    // few.
    static constexpr double kMinFilledShare = 0.25;
    // Text rows within this distance (points) above or below a grid and within its width
    // take its columns.
    static constexpr double kNearReach = 30.0;

    static void findRulings(LxExcelPage& page);
    static void takeRuledCells(LxExcelPage& page);
    static void placeRuledCells(LxExcelPage& page);
};

} // namespace sw
