#pragma once

// RulingLines: the lines a page rules, across and down, from the shapes its drawing paints
// (PageShape): stroked segments, and filled rectangles thin enough to be lines. Pieces of
// one line (a line drawn cell by cell, dashes, a segment drawn twice) merge into one line;
// lines shorter than kMinLength are left out, and so are:
//  - what a reader does not see on a white page: white strokes and fills;
//  - the decoration of one string or phrase: a line under or through a single text item or a
//    run of items on one baseline a word space apart, no longer than it and met by no line
//    down (an underline, a strike-through);
//  - the frame of the page: the outermost lines across and down when both pairs reach over
//    kFrameShare of the page's width and height and no other line ends on them (then they
//    are the border of a table as large as the page).
// Filled rectangles wider than a line are backgrounds (shaded rows or cells). They rule
// nothing unless they tile like cells: a fill with another one beside it, sharing its top
// and bottom, a white gap of kMinTileGap to kTileGap between them, gives its four edges as
// lines (cells drawn as coloured boxes with white gaps between them). Shaded rows alone, or
// a highlighted column across them, rule nothing.
//
// Sorting and merging make this O(n log n) in the number of shapes, plus the text items
// near each line across. Nothing here fails; shapes with coordinates that are not numbers
// are left out.

#include "foundation/PageShape.h"

#include <vector>

namespace sw {

class LxArray;

struct RulingLine {
    double position = 0; // y of a line across, x of a line down
    double start = 0; // its left (across) or top (down) end
    double end = 0;
    double length() const { return end - start; }
    bool operator==(const RulingLine&) const = default;
};

class RulingLines {
public:
    // A filled rectangle at most this thick (points) and longer than thick is a line.
    static constexpr double kMaxThickness = 3.0;
    static constexpr double kMinLength = 5.0;
    // Pieces within this distance of each other's position are one line...
    static constexpr double kSameLine = 1.0;
    // ...and join when the gap between them is at most this.
    static constexpr double kJoinGap = 2.0;
    // Colour components at least this bright are white.
    static constexpr int kWhite = 250;
    // Cells drawn as boxes stand apart by a white gap of this width at least and at most
    // (boxes that touch are colours side by side, as a highlighted column across shaded
    // rows).
    static constexpr double kMinTileGap = 0.25;
    static constexpr double kTileGap = 3.0;
    static constexpr double kFrameShare = 0.85;

    std::vector<RulingLine> across; // by position, then start
    std::vector<RulingLine> down;

    bool empty() const { return across.empty() && down.empty(); }

    // The lines of a page of the given size (0: unknown, no frame is looked for) from its
    // shapes; items (Lx_TextInfo, may be null) are the strings whose decoration is dropped.
    static RulingLines find(const std::vector<PageShape>& shapes, const LxArray* items,
        double pageWidth, double pageHeight);

    // Joins the pieces of each line (see the header comment): sorts, merges, drops what is
    // shorter than kMinLength.
    static std::vector<RulingLine> merge(std::vector<RulingLine> pieces);
};

} // namespace sw
