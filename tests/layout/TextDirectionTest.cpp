// The directions of baselines: the nearest quarter turn, a small tilt counting as it.
#include "layout/TextDirection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sw {
namespace {

TEST(TextDirection, NearestQuarterTurnWithinASmallTiltOtherwiseOblique)
{
    struct Case {
        double dx, dy; // the baseline on the page, y downward
        double degrees;
        int turns;
        bool oblique;
    };
    const Case cases[] = {
        {1, 0, 0, 0, false}, {0, -1, 90, 1, false}, {-1, 0, 180, 2, false}, {0, 1, 270, 3, false},
        {0.99939, -0.0349, 2, 0, false}, // tilted 2 degrees: read as upright
        {0.99939, 0.0349, 358, 0, false}, {-0.0698, -0.99756, 94, 1, false},
        {0.79864, -0.60182, 37, 0, true}, // a watermark
        {0.5, 0.86603, 300, 3, true}, {0, 0, 0, 0, false}, // no baseline at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        const TextDirection d = TextDirection::ofBaseline(c.dx, c.dy);
        EXPECT_NEAR(d.degrees, c.degrees, 0.01);
        EXPECT_EQ(d.quarterTurns, c.turns);
        EXPECT_EQ(d.oblique, c.oblique);
    }
    EXPECT_FALSE(std::signbit(TextDirection::ofBaseline(1, -0.0).degrees));
}

} // namespace
} // namespace sw
