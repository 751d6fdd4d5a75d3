#pragma once

// RuledBorders: the step of the page analysis that draws the page's rulings on the sheet
// (PageAnalysis::buildSheet runs it after the text cells' formats): every sheet cell that a
// grid's drawn line borders gets a thin border on that edge, its cell format otherwise
// unchanged. Cells a ruling borders that hold nothing (an empty box, the cells a merged box
// covers) are added as empty cells carrying the border, so that the lines run on as the
// page draws them. A rule between rows (RuledRows) borders the bottom of the cells under it
// for half their width at least, in the last row above it that has a cell there (the top of
// the first such row when the rule is above them all); ruled rows and columns without a cell are
// added with their ruled height and width, and a ruled column is at least as wide as the page draws
// it.
//
// Works on the grid before placeGrid gives it to the page; adds to the manager's style sheet.
// A page without a manager or without rulings is left alone. Nothing here fails.

#include "layout/LxExcelGridBuilder.h"

namespace sw {

class LxExcelPage;

class RuledBorders {
public:
    static void drawRulings(LxExcelPage& page, LxExcelGridBuilder::Grid& grid);
};

} // namespace sw
