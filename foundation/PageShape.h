#pragma once

// PageShape: one straight, upright piece of drawing a page paints, as the capture records it
// for the rulings: a stroked segment that runs across or down the page (its box is the
// segment widened by the line width), or a filled rectangle. Boxes are in points from the
// top-left corner of the displayed page, y downward: the frame of the text items.

#include "foundation/RgbColour.h"

namespace sw {

struct PageShape {
    enum class Kind { StrokedSegment, FilledBox };

    Kind kind = Kind::StrokedSegment;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    // The stroke colour of a segment, the fill colour of a box.
    RgbColour colour;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    bool operator==(const PageShape&) const = default;
};

} // namespace sw
