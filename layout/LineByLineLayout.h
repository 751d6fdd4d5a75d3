#pragma once

// LineByLineLayout: the layout of a page whose grid would pass a sheet's limits: an item
// numbered past row 1,048,576 or column 16,384, or a cell of more than 32,767 characters
// (a page of tens of thousands of words scattered over it). Joining what lies beyond into the
// last row or column and cutting long cells would lose letters; instead every line of the
// page becomes a cell of its own in column A, the lines in reading order, and no letter is
// lost. PageAnalysis::buildSheet decides on it once the items are numbered; a page within
// the limits never gets it.
//
// A line is a run of items in reading order whose vertical middles lie within a quarter of
// the height of its first item, laid left to right, its words a space apart. A line too long for
// one cell goes on in the next row; an item too long for one cell is cut into pieces at the end of
// a character. Past the sheet's last row the lines go on in the next column. The page's rulings no
// longer match its cells and are forgotten.

#include <cstddef>

namespace sw {

class LxArray;
class LxExcelPage;

class LineByLineLayout {
public:
    // The most bytes of text one cell gets here: a cell holds 32,767 UTF-16 units, and no
    // UTF-8 text has fewer bytes than units. Each item counts one byte more, for the space a
    // cell may put before it.
    static constexpr std::size_t kMostCellBytes = 32767;

    // Whether the numbered items (Lx_TextInfo) would pass the sheet's limits.
    static bool overflowsSheet(const LxArray* items);

    // Gives the page's items (allRunText) their rows and columns line by line, without
    // spans, in reading order, and sets page.laidOutLineByLine.
    static void layOut(LxExcelPage& page);
};

} // namespace sw
