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
// neighbours; anchors (ruled boxes) move with them. Used for text that runs in another
// direction than the sheet's and for text at other angles (DirectionGroups).
//
// Works on the items' numbers and spans only; nothing here fails.

#include "foundation/ReadingFrame.h"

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
        // Where it stands, in the sheet's frame, and its box in its own frame (for what joins
        // it in a ruled box).
        ReadingFrame::Box extent;
        ReadingFrame::Box own;
    };

    // A place the sheet keeps for what stands inside it (a ruled box): its cell and where it
    // stands, in the sheet's frame.
    struct Anchor {
        std::int32_t row = 0;
        std::int32_t column = 0;
        std::int32_t rowSpan = 0;
        std::int32_t columnSpan = 0;
        ReadingFrame::Box extent;
    };

    // A row or column made at number: what stood at number and after moved on by one.
    struct Insertion {
        bool row = true; // false: a column
        std::int32_t number = 0;
        bool operator==(const Insertion&) const = default;
    };

    // Numbers the runs of each cell (in the order given) among items (numbered Lx_TextInfo),
    // renumbering items where a row or column is made. Returns the rows and columns made
    // where numbers were in use, in the order made, for whatever else the sheet numbers.
    // A cell whose middle lies inside an anchor takes the anchor's cell (and spans) when
    // nothing stands there yet, and joins the cell placed there before when that runs the
    // same way: all text inside a ruled box is one cell. A joining cell starts with a space
    // where it stands a word apart from the one before on its line, with a line feed on
    // another line.
    static std::vector<Insertion> place(const LxArray* items, const std::vector<Cell>& cells,
        const std::vector<Anchor>& anchors = {});
};

} // namespace sw
