/*
 * Checks how boxed numbers are built, pooled, copied and printed. The first test reads
 * construction and destruction from trace lines, while the second owns its objects through LxRef
 * and needs no trace.
 */
#include "TraceRecorder.h"

#include "foundation/LxGarbager.h"
#include "foundation/LxNumber.h"
#include "foundation/LxRef.h"

#include <gtest/gtest.h>

using namespace sw;
using sw::test::objectLine;
using sw::test::TraceRecorder;

TEST(LxNumber, FactoriesAreAutoreleasedAndTraceTheirConstruction)
{
    TraceRecorder trace;
    LxNumber* number = LxNumber::numberWithByte(200);
    // The base constructor runs first, so its line precedes the derived one.
    EXPECT_EQ(trace.lines().at(0), objectLine("LxObject LxObject()"));
    EXPECT_EQ(trace.lines().at(1), objectLine("LxNumber LxNumber()"));
    EXPECT_TRUE(LxGarbager::ShareGarbager()->contains(number));
    EXPECT_EQ(number->doubleValue(), 200.0);
    EXPECT_EQ(LxNumber::numberWithInt(-3)->intValue(), -3);
    EXPECT_TRUE(number->isKindOfClass("LxNumber"));
    trace.clear();
    cleanPool();
    // Two, because the number made from -3 is pooled beside the first one.
    EXPECT_EQ(trace.count(objectLine("LxNumber ~LxNumber()")), 2);
}

TEST(LxNumber, CopyKeepsTheValueAndDescriptionUsesPercentF)
{
    TraceRecorder trace(false);
    // This is 2^24 + 1, which a float would round to 16777216.
    auto number = LxRef<LxNumber>::adopt(new LxNumber(16777217)); // not a float
    auto copy = LxRef<LxNumber>::adopt(number->copy());
    EXPECT_EQ(copy->intValue(), 16777217);
    EXPECT_EQ(copy->retainCount(), 1);
    EXPECT_STREQ(number->description(), "16777217.000000\n");
    EXPECT_STREQ(LxRef<LxNumber>::adopt(new LxNumber(-1234567))->descriptionWithIndent(1),
        "    -1234567.000000\n");
}
