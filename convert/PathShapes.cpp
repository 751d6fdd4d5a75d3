/*
 * Turns the points of one subpath into page shapes, appended to the caller's list without touching
 * what is already there. A stroke is taken side by side and each side is judged alone, so one
 * slanted side does not cost the others. A fill is judged as a whole: one curved or slanted side
 * drops the entire subpath. No state is kept between calls.
 */
#include "convert/PathShapes.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

bool same(double a, double b)
{
    return std::fabs(a - b) <= PathShapes::kCornerTolerance;
}

void appendSegment(const PathShapes::Point& a, const PathShapes::Point& b, double lineWidth,
    RgbColour colour, std::vector<PageShape>& shapes)
{
    const double dx = std::fabs(b.x - a.x);
    const double dy = std::fabs(b.y - a.y);
    // A negative width counts as zero, which still yields a shape, only one without thickness.
    const double half = std::max(lineWidth, 0.0) / 2;
    PageShape shape;
    shape.kind = PageShape::Kind::StrokedSegment;
    shape.colour = colour;
    // The allowed tilt grows with length: a segment 100 across may drop by up to 1.75, and is then
    // levelled at the mean of its two heights.
    if (dx >= PathShapes::kMinLength && dy <= PathShapes::kMaxTilt * dx) {
        const double y = (a.y + b.y) / 2;
        shape.left = std::min(a.x, b.x);
        shape.right = std::max(a.x, b.x);
        shape.top = y - half;
        shape.bottom = y + half;
    } else if (dy >= PathShapes::kMinLength && dx <= PathShapes::kMaxTilt * dy) {
        const double x = (a.x + b.x) / 2;
        shape.top = std::min(a.y, b.y);
        shape.bottom = std::max(a.y, b.y);
        shape.left = x - half;
        shape.right = x + half;
    } else {
        return;
    }
    shapes.push_back(shape);
}

} // namespace

void PathShapes::appendStroked(const std::vector<Point>& subpath, bool closed, double lineWidth,
    RgbColour colour, std::vector<PageShape>& shapes)
{
    const std::size_t n = subpath.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (!subpath[i].curve && !subpath[i + 1].curve) {
            appendSegment(subpath[i], subpath[i + 1], lineWidth, colour, shapes);
        }
    }
    // With two points the way back would only repeat the segment already added.
    if (closed && n > 2 && !subpath[n - 1].curve) {
        appendSegment(subpath[n - 1], subpath[0], lineWidth, colour, shapes);
    }
}

void PathShapes::appendFilled(
    const std::vector<Point>& subpath, RgbColour colour, std::vector<PageShape>& shapes)
{
    std::size_t n = subpath.size();
    if (n == 5 && same(subpath[4].x, subpath[0].x) && same(subpath[4].y, subpath[0].y)) {
        n = 4;
    }
    if (n != 4) {
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = subpath[i];
        const Point& b = subpath[(i + 1) % n];
        // Sharing x or y with the next corner, within the tolerance, makes a side upright; the
        // modulo brings in the side from the last corner back to the first.
        if (a.curve || !(same(a.x, b.x) || same(a.y, b.y))) {
            return;
        }
    }
    // Four upright sides: opposite corners give the box, whichever way it was drawn.
    PageShape box;
    box.kind = PageShape::Kind::FilledBox;
    box.colour = colour;
    box.left = std::min({subpath[0].x, subpath[1].x, subpath[2].x, subpath[3].x});
    box.right = std::max({subpath[0].x, subpath[1].x, subpath[2].x, subpath[3].x});
    box.top = std::min({subpath[0].y, subpath[1].y, subpath[2].y, subpath[3].y});
    box.bottom = std::max({subpath[0].y, subpath[1].y, subpath[2].y, subpath[3].y});
    if (box.width() <= 0 || box.height() <= 0) {
        return; // a rectangle without area paints nothing
    }
    shapes.push_back(box);
}

} // namespace sw
