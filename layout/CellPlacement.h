#pragma once

// CellPlacement: puts finished cells into a numbered sheet near where they stand on the
// page, as cells of their own. The sheet's rows and columns are the numbered items'; a cell
// goes to the row and the column its middle lies in. Where its middle lies between rows (or
// columns), a row (or column) of its own is made there, and a cell on a row of its own takes
// the nearest column rather than a new one (as does a cell on a row only placed cells hold).
// A cell whose place is taken already (by an item, by the range an item spans, or by a cell
// placed before) takes the free place beside it on the side of its middle when the row (or
// column) holds placed cells only; otherwise it gets a new column beside that place when it
// stands taller than wide, a new row when not. New rows and columns move the
// items behind them on by one, and spans across them grow, so no item changes its cell's
// neighbours. Used for text that runs in another direction than the sheet's and for text at
// other angles (DirectionGroups).
//
// Works on the items' numbers and spans only; nothing here fails.

#include "layout/ReadingFrame.h"

#include <cstdint>
#include <vector>

namespace sw {

class LxArray;
class Lx_TextInfo;

class CellPlacement {
public:
    struct Cell {
        // The runs of the cell, in their order; they all get its row and column, spans 0.
        std::vector<Lx_TextInfo*> runs;
        // Where it stands, in the sheet's frame.
        ReadingFrame::Box extent;
    };

    // Numbers the runs of each cell (in the order given) among items (numbered Lx_TextInfo),
    // renumbering items where a row or column is made.
    static void place(const LxArray* items, const std::vector<Cell>& cells);
};

} // namespace sw
