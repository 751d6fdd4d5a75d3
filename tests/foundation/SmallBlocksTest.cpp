#include "foundation/SmallBlocks.h"
#include "foundation/LxArray.h"
#include "foundation/LxString.h"

#include <gtest/gtest.h>

#include <thread>

using namespace sw;

TEST(SmallBlocks, ObjectsReuseTheBlocksOfTheirSizeUntilTrimmed)
{
    if (!SmallBlocks::recycles()) {
        GTEST_SKIP() << "this build gives every block to the general allocator";
    }
    SmallBlocks::trim();
    auto* first = new LxString("first");
    const void* where = first;
    first->release();
    EXPECT_EQ(SmallBlocks::recycledCount(), 1U);

    auto* array = new LxArray(); // another size: a block of its own
    EXPECT_NE(static_cast<const void*>(array), where);
    auto* second = new LxString("second");
    EXPECT_EQ(static_cast<const void*>(second), where);
    EXPECT_STREQ(second->text(), "second");
    EXPECT_EQ(SmallBlocks::recycledCount(), 0U);

    array->addObject(second);
    second->release();
    array->release(); // takes the string with it
    EXPECT_EQ(SmallBlocks::recycledCount(), 2U);
    SmallBlocks::trim();
    EXPECT_EQ(SmallBlocks::recycledCount(), 0U);
}

TEST(SmallBlocks, ObjectsFreedOnAnotherThreadStayUsable)
{
    // Made on one thread, freed on another that then ends: its lists go with it, and this
    // thread's lists are untouched.
    SmallBlocks::trim();
    auto* array = new LxArray();
    for (int i = 0; i < 100; ++i) {
        array->addObject(i);
    }
    std::thread([array] {
        array->release();
        EXPECT_EQ(SmallBlocks::recycledCount(), SmallBlocks::recycles() ? 101U : 0U);
    }).join();
    EXPECT_EQ(SmallBlocks::recycledCount(), 0U);
    auto* again = new LxString("again");
    EXPECT_STREQ(again->text(), "again");
    again->release();
}
