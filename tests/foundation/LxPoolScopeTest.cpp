/*
 * Checks that a scope empties the pool at each clean and at its end, and that it ties the pool to
 * one thread until the outermost scope is gone.
 */
#include "foundation/LxPoolScope.h"
#include "foundation/LxGarbager.h"
#include "foundation/LxString.h"

#include <gtest/gtest.h>

#include <thread>

namespace sw {
namespace {

// A string the test holds one reference to, also handed to the pool.
LxString* pooledString(const char* text)
{
    auto* string = new LxString(std::string_view(text));
    string->retain();
    // Gives one of two references to the pool. A clean lowers the count to 1, so the string stays
    // readable until the test releases it.
    string->autorelease();
    return string;
}

TEST(LxPoolScope, EmptiesThePoolAtEveryCleanAndAtItsEnd)
{
    LxString* first = nullptr;
    LxString* second = nullptr;
    {
        LxPoolScope job;
        first = pooledString("a");
        job.clean();
        EXPECT_EQ(first->retainCount(), 1);
        {
            LxPoolScope nested;
            second = pooledString("b");
        }
        EXPECT_EQ(second->retainCount(), 1) << "a nested scope's end cleans too";
        // The outer scope is still open, so the nested one's end leaves the owner in place.
        EXPECT_EQ(LxGarbager::ownerThread(), std::this_thread::get_id());
    }
    EXPECT_EQ(LxGarbager::ownerThread(), std::thread::id()) << "the last scope let the pool go";
    first->release();
    second->release();
}

TEST(LxPoolScopeDeathTest, NoOtherThreadMayUseThePoolWhileAScopeOwnsIt)
{
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are off";
#endif
    // Runs the death test in a newly started process, as its statement creates a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            LxPoolScope job;
            std::thread([] { (new LxString(std::string_view("x")))->autorelease(); }).join();
        },
        "another thread");
}

} // namespace
} // namespace sw
