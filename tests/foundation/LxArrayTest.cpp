/*
 * Checks LxArray, a growing array that retains the objects put into it and releases them when they
 * are removed or when it dies. Ownership is observed from outside through retain counts and
 * through Probe objects that note their death in a vector. TraceRecorder captures the text the
 * array writes, so ignored arguments and range errors can be checked as well. Most tests build an
 * array with newArray, fill it with numbers equal to their positions and then look at count,
 * capacity or order.
 */
#include "Probe.h"
#include "TraceRecorder.h"

#include "foundation/LxArray.h"
#include "foundation/LxNumber.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"

#include <gtest/gtest.h>

using namespace sw;
using sw::test::arrayLine;
using sw::test::Probe;
using sw::test::TraceRecorder;

namespace {

// A new object starts with one reference, which adopt takes over without retaining again. The
// array therefore dies with the returned LxRef unless something else retains it.
LxRef<LxArray> newArray()
{
    return LxRef<LxArray>::adopt(new LxArray());
}

// Appends the numbers count() .. count() + n - 1, leaving the array their only owner.
void appendObjects(LxArray* array, int n)
{
    for (int i = 0; i < n; ++i) {
        // count() is read again on each pass, so a second call goes on where the first stopped and
        // every number equals its index.
        array->addObject(array->count());
    }
}

// Whether element i of array is the number i, for every element.
bool holdsItsPositions(const LxArray* array)
{
    for (int i = 0; i < array->count(); ++i) {
        // The cast is unchecked, so the array may hold nothing but LxNumber objects.
        if (static_cast<const LxNumber*>(array->objectAtIndex(i))->intValue() != i) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(LxArray, GrowsAndShrinksByTheRules)
{
    // Doubling (increment 0) gives memory back when capacity - count reaches half the
    // capacity; a fixed increment grows and shrinks by that step, down to no storage.
    struct Step {
        int add; // objects appended (positive) or removed from the end (negative)
        int count;
        int capacity;
    };
    struct Case {
        int increment;
        std::vector<Step> steps;
    };
    // With doubling, the ninth object takes 8 to 16, and going back to 8 leaves 16 - 8 = 8 free,
    // half of 16, so it halves. At 7 one slot of 8 is free and nothing changes. Removing 30 from
    // 42 passes 32 and 16, halving at each, and ends at 12 of 16. An empty array keeps one slot.
    // With increment 4, the steps are 8, 12, 8, 4, 0 and 4 again.
    const Case cases[] = {
        {0,
            {{8, 8, 8}, {1, 9, 16}, {-1, 8, 8}, {-1, 7, 8}, {-3, 4, 4}, {-1, 3, 4}, {-1, 2, 2},
                {-1, 1, 1}, {-1, 0, 1}, {2, 2, 2}, {40, 42, 64}, {-30, 12, 16}, {-5, 7, 8}}},
        {4, {{8, 8, 8}, {1, 9, 12}, {-1, 8, 8}, {-4, 4, 4}, {-4, 0, 0}, {1, 1, 4}}},
    };
    TraceRecorder trace(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.increment);
        auto array = newArray();
        EXPECT_EQ(array->capacity(), 8);
        array->setIncrement(c.increment);
        for (const Step& step : c.steps) {
            if (step.add > 0) {
                appendObjects(array.get(), step.add);
            }
            // For a step that adds, -step.add is negative and the loop does not run. Objects go
            // one at a time from the end, so the remaining numbers still match their positions.
            for (int i = 0; i < -step.add; ++i) {
                array->removeObjectAtIndex(array->count() - 1);
            }
            EXPECT_EQ(array->count(), step.count);
            EXPECT_EQ(array->capacity(), step.capacity);
            EXPECT_TRUE(holdsItsPositions(array.get())) << "elements survive the storage moving";
        }
    }
}

TEST(LxArray, AddObjectVariantsAndWhatTheyIgnore)
{
    TraceRecorder trace;
    auto array = newArray();
    // Drops what the creation of the array wrote, so the counts below cover the adds alone.
    trace.clear();
    array->addObject(static_cast<LxObject*>(nullptr));
    array->addObject("");
    array->addObject(static_cast<const char*>(nullptr));
    EXPECT_EQ(array->count(), 0);
    // The ignored calls are still traced: one for the null object, two for the empty and the null
    // text.
    EXPECT_EQ(trace.count(arrayLine("LxArray addObject()")), 1);
    EXPECT_EQ(trace.count(arrayLine("LxArray addObject()-Char*")), 2);

    array->addObject("abc");
    array->addObject(-7);
    array->addObject(std::uint8_t {255});
    // The uint8_t goes the same way as the int. Its value must arrive as 255, not as -1 from a
    // sign extension.
    EXPECT_EQ(trace.count(arrayLine("LxArray addObject()-Int")), 2);
    ASSERT_EQ(array->count(), 3);
    auto* text = static_cast<LxString*>(array->objectAtIndex(0));
    EXPECT_TRUE(text->isKindOfClass("LxString"));
    EXPECT_STREQ(text->text(), "abc");
    EXPECT_EQ(static_cast<LxNumber*>(array->objectAtIndex(1))->intValue(), -7);
    EXPECT_EQ(static_cast<LxNumber*>(array->objectAtIndex(2))->doubleValue(), 255.0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(array->objectAtIndex(i)->retainCount(), 1) << "the array is the only owner";
        EXPECT_FALSE(array->objectAtIndex(i)->inPool());
    }
    EXPECT_EQ(array->lastObject(), array->objectAtIndex(2));
}

TEST(LxArray, OutOfRangeAccessWritesErrorEvenWithTracingOff)
{
    TraceRecorder trace(false);
    auto array = newArray();
    EXPECT_EQ(array->lastObject(), nullptr);
    appendObjects(array.get(), 2);
    // One index below the range, the first one past the end of two elements, and one far outside.
    for (int index : {-1, 2, 1000}) {
        SCOPED_TRACE(index);
        trace.clear();
        EXPECT_EQ(array->objectAtIndex(index), nullptr);
        EXPECT_EQ(trace.text(), "LxArray: Outof range\n");
        trace.clear();
        // The text is compared whole, so a refused removal writes this one line and nothing else;
        // the count at the end shows that it removed nothing.
        EXPECT_FALSE(array->removeObjectAtIndex(index));
        EXPECT_EQ(trace.text(), "LxArray: Outof range\n");
    }
    EXPECT_EQ(array->count(), 2);
}

TEST(LxArray, RemoveReleasesAndClosesTheGapInOrder)
{
    TraceRecorder trace;
    std::vector<int> deaths;
    auto array = newArray();
    for (int id = 0; id < 4; ++id) {
        auto* probe = new Probe(id, &deaths);
        array->addObject(probe);
        // Drops the creator's reference, which leaves the array as the sole owner. Removal then
        // destroys the probe at once and its id lands in deaths.
        probe->release();
    }
    // Kept as a plain pointer without a retain; it stays valid because the array still holds the
    // object while the gap is closed.
    LxObject* third = array->objectAtIndex(2);
    trace.clear();
    EXPECT_TRUE(array->removeObjectAtIndex(1));
    EXPECT_EQ(trace.lines().front(), "14:05:07 [DEBUG] removeObjectAtIndex:1\n");
    EXPECT_EQ(deaths, std::vector<int> {1});
    EXPECT_EQ(array->count(), 3);
    EXPECT_EQ(array->objectAtIndex(1), third);

    deaths.clear();
    array.reset(); // releases the rest from the first to the last
    EXPECT_EQ(deaths, (std::vector<int> {0, 2, 3}));
}

TEST(LxArray, AddingAndRemovingWholeArrays)
{
    TraceRecorder trace(false);
    auto first = newArray();
    appendObjects(first.get(), 5);
    LxRef<LxString> lookalike = LxRef<LxString>::adopt(new LxString("x"));
    first->addObject(lookalike.get());

    auto second = newArray();
    second->addObjectsFromArray(first.get());
    // Source and target are the same array here. The number of elements has to be fixed before the
    // first append, or the loop would chase its own end; six become twelve.
    second->addObjectsFromArray(second.get()); // twice the same six
    ASSERT_EQ(second->count(), 12);
    EXPECT_EQ(second->capacity(), 16);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(second->objectAtIndex(i), first->objectAtIndex(i));
        EXPECT_EQ(second->objectAtIndex(i + 6), first->objectAtIndex(i));
        // A number is held once by first and twice by second, which makes 3. The text at index 5
        // has the lookalike reference on top, so 4.
        EXPECT_EQ(first->objectAtIndex(i)->retainCount(), i == 5 ? 4 : 3);
    }

    // Identity decides, not content: an equal text that is another object stays.
    auto unwanted = newArray();
    unwanted->addObject(first->objectAtIndex(0));
    unwanted->addObject(first->objectAtIndex(3));
    LxRef<LxString> equalText = LxRef<LxString>::adopt(new LxString("x"));
    unwanted->addObject(equalText.get());
    second->removeObjectsInArray(unwanted.get());
    // Both occurrences of the two unwanted numbers go: 12 - 2 * 2 = 8. The rest closes up in order
    // as 1, 2, 4, text, and again the same, which puts the lookalike at index 3.
    ASSERT_EQ(second->count(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NE(second->objectAtIndex(i), first->objectAtIndex(0));
        EXPECT_NE(second->objectAtIndex(i), first->objectAtIndex(3));
    }
    EXPECT_EQ(second->objectAtIndex(3), lookalike.get());
    EXPECT_EQ(first->objectAtIndex(0)->retainCount(), 2) << "first and unwanted hold it";
}

TEST(LxArray, CopyHoldsTheSameElementsRetainedAgain)
{
    TraceRecorder trace(false);
    auto array = newArray();
    appendObjects(array.get(), 3);
    // copy() returns a reference that belongs to the caller, hence adopt; retaining it again would
    // leak the copy. The elements are shared, not cloned, so each goes from one owner to two.
    auto copy = LxRef<LxArray>::adopt(array->copy());
    ASSERT_EQ(copy->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy->objectAtIndex(i), array->objectAtIndex(i));
        EXPECT_EQ(array->objectAtIndex(i)->retainCount(), 2);
    }
    EXPECT_EQ(copy->retainCount(), 1);
    EXPECT_TRUE(copy->isKindOfClass("LxArray"));
}

TEST(LxArray, DescriptionNestsElementsWithIndent)
{
    TraceRecorder trace(false);
    auto inner = newArray();
    auto* leaf = new LxObject();
    inner->addObject(leaf);
    leaf->release();
    auto outer = newArray();
    outer->addObject(1);
    outer->addObject(inner.get());
    // Each element is preceded by the indent and four spaces, and brings its own indent.
    EXPECT_STREQ(outer->description(),
        "(\n"
        "    "
        "    1.000000\n"
        ",\n"
        "    "
        "(\n"
        "        "
        "        null"
        "\n"
        "    )"
        "\n"
        ")");
    EXPECT_STREQ(newArray()->description(), "(\n\n)");
}

TEST(LxArrayDeathTest, StorageOfAbsurdSizeEndsTheProcess)
{
    auto array = newArray();
    // The first growth then asks for 8 + (0x1FFFFFFF - 8) = 0x1FFFFFFF elements in a single step.
    array->setIncrement(0x1FFFFFFF - 8);
    // These eight fit into the starting capacity, so the array grows first inside EXPECT_EXIT,
    // where the exit ends a child process and not the test run.
    appendObjects(array.get(), 8);
    EXPECT_EXIT(appendObjects(array.get(), 1), ::testing::ExitedWithCode(1),
        "Bogus memory allocation size");
}
