#include "TraceRecorder.h"

#include "foundation/LxGarbager.h"
#include "foundation/LxNumber.h"
#include "foundation/LxRef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sw;
using sw::test::objectLine;
using sw::test::TraceRecorder;

TEST(LxNumber, FactoriesAreAutoreleasedAndTraceTheirConstruction)
{
    TraceRecorder trace;
    LxNumber* number = LxNumber::numberWithByte(200);
    EXPECT_EQ(trace.lines().at(0), objectLine("LxObject LxObject()"));
    EXPECT_EQ(trace.lines().at(1), objectLine("LxNumber LxNumber()"));
    EXPECT_TRUE(LxGarbager::ShareGarbager()->contains(number));
    EXPECT_EQ(number->doubleValue(), 200.0);
    EXPECT_EQ(LxNumber::numberWithInt(-3)->intValue(), -3);
    EXPECT_EQ(LxNumber::numberWithDouble(0.1)->doubleValue(), 0.1);
    EXPECT_TRUE(number->isKindOfClass("LxNumber"));
    trace.clear();
    cleanPool();
    EXPECT_EQ(trace.count(objectLine("LxNumber ~LxNumber()")), 3);
}

TEST(LxNumber, IntValueTruncatesTowardZero)
{
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.0, 0},
        {2147483647.0, 2147483647},
        {1e12, std::numeric_limits<int>::max()},
        {-1e12, std::numeric_limits<int>::min()},
        {std::nan(""), 0},
    };
    TraceRecorder trace(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(LxRef<LxNumber>::adopt(new LxNumber(c.value))->intValue(), c.expected);
    }
}

TEST(LxNumber, CopyKeepsTheValueAndDescriptionUsesPercentF)
{
    TraceRecorder trace(false);
    auto number = LxRef<LxNumber>::adopt(new LxNumber(0.1));
    auto copy = LxRef<LxNumber>::adopt(number->copy());
    EXPECT_EQ(copy->doubleValue(), 0.1);
    EXPECT_EQ(copy->retainCount(), 1);
    EXPECT_STREQ(number->description(), "0.100000\n");
    EXPECT_STREQ(LxRef<LxNumber>::adopt(new LxNumber(-1234567))->descriptionWithIndent(1),
        "    -1234567.000000\n");
}
