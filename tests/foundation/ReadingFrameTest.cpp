// The reading frames of a page: a frame turns the page so that text of its direction runs
// left to right, and every frame goes back to the page exactly.
#include "foundation/ReadingFrame.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

using Point = ReadingFrame::Point;
using Box = ReadingFrame::Box;

TEST(ReadingFrame, TurnsThePageSoThatItsTextRunsLeftToRight)
{
    // A page 600 wide and 800 tall (y downward). Text running up the page (a quarter turn)
    // is read with the paper turned clockwise: the page's bottom edge becomes the left one.
    struct Case {
        int turns;
        Point corner; // where the page's top-left corner goes
        Point along; // a step along the direction's baseline, in the frame
    };
    const Case cases[] = {
        {0, {0, 0}, {1, 0}},
        {1, {800, 0}, {1, 0}},
        {2, {600, 800}, {1, 0}},
        {3, {0, 600}, {1, 0}},
    };
    const Point baselines[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}}; // on the page
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns);
        const ReadingFrame frame(c.turns, 600, 800);
        EXPECT_EQ(frame.toFrame(Point {0, 0}), c.corner);
        EXPECT_EQ(frame.vectorToFrame(baselines[c.turns]), c.along);
        // Lines of the direction follow one another downward in the frame: the glyphs' up
        // is the frame's up.
        const Point up
            = frame.vectorToFrame({baselines[(c.turns + 1) % 4].x, baselines[(c.turns + 1) % 4].y});
        EXPECT_EQ(up, (Point {0, -1}));
        for (const Point p : {Point {12.5, 40}, Point {600, 0}, Point {300, 799.75}}) {
            EXPECT_EQ(frame.toPage(frame.toFrame(p)), p);
        }
    }
}

TEST(ReadingFrame, BoxesGoBetweenTheFramesOfOnePage)
{
    const ReadingFrame upright(0, 600, 800);
    const ReadingFrame sideways = upright.turnedTo(1);
    const ReadingFrame upsideDown = upright.turnedTo(2);
    // A box near the page's top-left corner: in the sideways frame near its top right.
    const Box onPage {10, 20, 50, 30};
    const Box inSideways = sideways.toFrame(onPage);
    EXPECT_EQ(inSideways, (Box {770, 10, 780, 50}));
    EXPECT_EQ(sideways.toPage(inSideways), onPage);
    EXPECT_EQ(upright.fromFrame(sideways, inSideways), onPage);
    EXPECT_EQ(upsideDown.fromFrame(sideways, inSideways), (Box {550, 770, 590, 780}));
    EXPECT_EQ(ReadingFrame(5, 600, 800), sideways); // turns count modulo 4
    EXPECT_TRUE(ReadingFrame().isUpright());
}

} // namespace
} // namespace sw
