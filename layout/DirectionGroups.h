#pragma once

// DirectionGroups: the text items of one page by the way they run. Each item's box is in
// the reading frame of its direction (Lx_TextInfo), so the items of one direction are
// analysed together as a page of their own. The page's sheet is that of its main direction,
// the one most of its letters run in (upright on a tie); the others are analysed each in its
// own frame, and their cells join the sheet as cells of their own near where they stand
// (CellPlacement): a sideways page number or a vertical column heading does not scramble the
// table, and an upside-down string is never glued to a sideways one. A string at another
// angle (a watermark) is a cell of its own, never joined to anything.
//
// The common page, where every item runs one way, is told by one pass over the items and
// analysed as it is. Nothing here fails.

#include "foundation/ReadingFrame.h"
#include "layout/CellPlacement.h"

#include <cstdint>
#include <vector>

namespace sw {

class LxArray;

class DirectionGroups {
public:
    // Whether items (Lx_TextInfo) run in more than one direction, or any at another angle.
    static bool areMixed(const LxArray* items);

    // The frame of the main direction of items: that of the most letters among the items
    // that are not oblique; the upright one (of the first item's page) when none is.
    static ReadingFrame mainFrame(const LxArray* items);

    // Moves every item that is not in frame, or is oblique, out of items into the list
    // returned (new, owned by the caller), keeping both lists' order.
    static LxArray* takeOthers(LxArray* items, const ReadingFrame& frame);

    // Analyses others (each direction in its own frame, each oblique item on its own), turns
    // their cells into frame and places them among items (numbered, in frame): their runs
    // get rows and columns and are appended to items, which are then in ascending column
    // order (the order of items within one column kept). Returns the rows and columns the
    // placing made (CellPlacement), for what else is numbered by the sheet's rows and columns.
    // Text whose middle lies in an anchor's place (a ruled box) goes into its cell when free.
    static std::vector<CellPlacement::Insertion> placeOthers(LxArray* items, const LxArray* others,
        const ReadingFrame& frame, const std::vector<CellPlacement::Anchor>& anchors = {});
};

} // namespace sw
