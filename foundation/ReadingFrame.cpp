/*
 * Converts points, vectors and boxes between a page's own coordinates and the same page turned by
 * quarter turns. The page is the common ground: a box passes from one turned frame to another by
 * way of page coordinates. Each case in toPage undoes the same case in toFrame, so the two must
 * change together.
 */
#include "foundation/ReadingFrame.h"

#include <algorithm>

namespace sw {

// The double modulo brings negative turns into 0..3: -1 gives -1, then 3, then 3.
ReadingFrame::ReadingFrame(int quarterTurns, double pageWidth, double pageHeight)
    : width_(static_cast<float>(pageWidth))
    , height_(static_cast<float>(pageHeight))
    , turns(static_cast<std::uint8_t>(((quarterTurns % 4) + 4) % 4))
{
}

ReadingFrame ReadingFrame::turnedTo(int quarterTurns) const
{
    // The sizes already went through float, so narrowing them again loses nothing and both frames
    // hold equal sizes.
    return ReadingFrame(quarterTurns, pageWidth(), pageHeight());
}

// A quarter turn puts the page's bottom edge on the left (text that ran upwards now runs
// to the right); a half turn puts it on top; three quarters put it on the right.
ReadingFrame::Point ReadingFrame::toFrame(Point p) const
{
    const double width = pageWidth();
    const double height = pageHeight();
    switch (turns) {
    case 1:
        return {height - p.y, p.x};
    case 2:
        return {width - p.x, height - p.y};
    case 3:
        return {p.y, width - p.x};
    default:
        return p;
    }
}

ReadingFrame::Point ReadingFrame::toPage(Point p) const
{
    const double width = pageWidth();
    const double height = pageHeight();
    switch (turns) {
    case 1:
        return {p.y, height - p.x};
    case 2:
        return {width - p.x, height - p.y};
    case 3:
        return {width - p.y, p.x};
    default:
        return p;
    }
}

ReadingFrame::Point ReadingFrame::vectorToFrame(Point v) const
{
    switch (turns) {
    case 1:
        return {-v.y, v.x};
    case 2:
        return {-v.x, -v.y};
    case 3:
        return {v.y, -v.x};
    default:
        return v;
    }
}

namespace {

// Turning swaps which corner is top-left, so the edges are sorted again. With height 792 and one
// turn, corners (100, 700) and (200, 712) become (92, 100) and (80, 200), giving left 80, right
// 92.
ReadingFrame::Box boxAround(ReadingFrame::Point a, ReadingFrame::Point b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

} // namespace

ReadingFrame::Box ReadingFrame::toFrame(const Box& b) const
{
    if (turns == 0) {
        return b;
    }
    return boxAround(toFrame(Point {b.left, b.top}), toFrame(Point {b.right, b.bottom}));
}

ReadingFrame::Box ReadingFrame::toPage(const Box& b) const
{
    if (turns == 0) {
        return b;
    }
    return boxAround(toPage(Point {b.left, b.top}), toPage(Point {b.right, b.bottom}));
}

ReadingFrame::Box ReadingFrame::fromFrame(const ReadingFrame& other, const Box& inOther) const
{
    if (other.turns == turns) {
        return inOther;
    }
    return toFrame(other.toPage(inOther));
}

} // namespace sw
