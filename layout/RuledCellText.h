#pragma once

// RuledCellText: the text of one ruled cell from the pieces inside it: its lines in reading
// order, joined by line feeds, the pieces of a line joined with a space where they stand
// visibly apart (WordGap), a new run where the look changes (rich text). Works on borrowed
// items; nothing here fails.

#include <vector>

namespace sw {

class LxArray;
class Lx_TextInfo;

class RuledCellText {
public:
    // The lines of the items (borrowed): by baseline, an item on the line of the line's first
    // item (LxExcelNumbering::sameLine) joins it; lines top to bottom, each left to right.
    static std::vector<std::vector<Lx_TextInfo*>> linesOf(std::vector<Lx_TextInfo*> items);
    // The runs of one box's text: its lines in reading order, joined by line feeds, pieces of
    // a line joined with a space where they stand visibly apart; a new run where the look
    // changes (rich text). Each run is a new item whose box covers its pieces. A new list,
    // owned by the caller.
    static LxArray* boxRuns(const std::vector<Lx_TextInfo*>& items);
};

} // namespace sw
