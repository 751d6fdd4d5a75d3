#pragma once

// PathShapes: what of a painted path can be a ruling of a table, from its points in device
// space (points from the top-left of the displayed page, y downward). A stroke gives one
// shape per straight segment that runs across or down the page, tilted by at most
// kMaxTilt; a fill gives one shape per subpath that is an upright rectangle. Everything else
// (curves, slanted lines, other outlines) gives nothing. The capture device hands each
// subpath here; nothing here fails.

#include "foundation/PageShape.h"

#include <vector>

namespace sw {

class PathShapes {
public:
    struct Point {
        double x = 0;
        double y = 0;
        bool curve = false; // a control point of a Bézier segment
    };

    // Across or down within this share of the segment's length (about one degree).
    static constexpr double kMaxTilt = 0.0175;
    // Segments shorter than this are dots, not lines.
    static constexpr double kMinLength = 0.1;
    // Corners of an upright rectangle agree to within this on each axis.
    static constexpr double kCornerTolerance = 0.01;

    // The straight upright segments of one stroked subpath (with the segment back to its
    // start when closed), each widened by lineWidth.
    static void appendStroked(const std::vector<Point>& subpath, bool closed, double lineWidth,
        RgbColour colour, std::vector<PageShape>& shapes);

    // The subpath as a filled box when it is an upright rectangle: four corners joined by
    // straight segments across and down, the first one possibly repeated at the end.
    static void appendFilled(
        const std::vector<Point>& subpath, RgbColour colour, std::vector<PageShape>& shapes);
};

} // namespace sw
