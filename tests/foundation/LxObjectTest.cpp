/*
 * Pins down the reference counting rules of LxObject, the shared pool, LxRef and the trace
 * channel. Probes put their id into a vector as they die, which shows who was destroyed and in
 * which order, and a TraceRecorder collects the trace lines. The recorder empties the pool at both
 * ends of a test. The vectors are declared after the recorder and so are gone before its last
 * clean, which means a test must have its probes destroyed before it returns.
 */
#include "Probe.h"
#include "TraceRecorder.h"

#include "foundation/LxGarbager.h"
#include "foundation/LxObject.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"
#include "foundation/LxTrace.h"

#include <gtest/gtest.h>

using namespace sw;
using sw::test::objectLine;
using sw::test::Probe;
using sw::test::TraceRecorder;

namespace {

// Wraps each short text with objectLine, so that a comparison covers complete lines and their
// order.
std::vector<std::string> linesOf(std::initializer_list<const char*> whats)
{
    std::vector<std::string> lines;
    for (const char* what : whats) {
        lines.push_back(objectLine(what));
    }
    return lines;
}

} // namespace

TEST(LxObject, ReleaseOfFreshObjectDeletesItWithTraces)
{
    TraceRecorder trace;
    auto* object = new LxObject();
    EXPECT_EQ(object->retainCount(), 1);
    EXPECT_FALSE(object->inPool());
    // True means that this call deleted the object, so the pointer must not be used afterwards.
    EXPECT_TRUE(object->release());
    EXPECT_EQ(trace.lines(),
        linesOf({"LxObject LxObject()", "LxObject - release", "LxObject - delete",
            "LxObject ~LxObject()"}));
}

TEST(LxObject, ReleaseOfRetainedObjectOnlyCounts)
{
    TraceRecorder trace;
    std::vector<int> deaths;
    auto* object = new Probe(1, &deaths);
    EXPECT_EQ(object->retain(), object);
    // The count goes from 2 to 1, and false tells the caller that the object lives on.
    EXPECT_FALSE(object->release());
    EXPECT_EQ(object->retainCount(), 1);
    object->decrementRetainCount(); // never deletes
    EXPECT_EQ(object->retainCount(), 0);
    EXPECT_TRUE(deaths.empty());
    EXPECT_FALSE(object->autorelease()); // nothing left to give to the pool
    EXPECT_FALSE(LxGarbager::ShareGarbager()->contains(object));
    EXPECT_TRUE(object->release()); // below zero still deletes
    EXPECT_EQ(deaths, std::vector<int> {1});
}

TEST(LxObject, AutoreleaseGivesTheReferenceToThePool)
{
    TraceRecorder trace;
    auto* object = new LxObject();
    trace.clear();
    EXPECT_TRUE(object->autorelease());
    EXPECT_EQ(trace.count(objectLine("LxObject - autorelease")), 1);
    // Pooling leaves the count alone: the creator's one reference now belongs to the pool. The
    // test must not release it, and the recorder's last clean frees the object.
    EXPECT_EQ(object->retainCount(), 1);
    EXPECT_TRUE(object->inPool());
    EXPECT_TRUE(LxGarbager::ShareGarbager()->contains(object));
}

TEST(LxObject, RetainedAndAutoreleasedObjectSurvivesCleanWithCountOne)
{
    TraceRecorder trace;
    std::vector<int> deaths;
    auto* object = new Probe(1, &deaths);
    // The count is now 2, one reference for the pool and one for this test. The clean takes only
    // the pool's.
    object->retain();
    object->autorelease();
    // The result tells whether the pool had entries; a clean of an empty pool gives false.
    EXPECT_TRUE(cleanPool());
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(object->retainCount(), 1);
    EXPECT_FALSE(LxGarbager::ShareGarbager()->contains(object));
    object->release();
    EXPECT_EQ(deaths, std::vector<int> {1});
}

// An object pooled once still has a count of 1. Autoreleasing it again removes its entry and
// destroys it without waiting for a clean, so the pool never keeps a pointer to a dead object.
// First, middle and last entries are tried in turn.
TEST(LxObject, SecondAutoreleaseTakesObjectOutOfPoolAtOnceWhereverItStands)
{
    for (int position = 0; position < 3; ++position) {
        SCOPED_TRACE(position);
        TraceRecorder trace;
        std::vector<int> deaths;
        LxObject* pooled[3];
        for (int id = 0; id < 3; ++id) {
            pooled[id] = new Probe(id, &deaths);
            pooled[id]->autorelease();
        }
        // Drops the lines of pooling, so that the counts below cover only the second autorelease.
        trace.clear();
        EXPECT_TRUE(pooled[position]->autorelease());
        EXPECT_EQ(deaths, std::vector<int> {position});
        EXPECT_EQ(trace.count(objectLine("LxGarbager - removeObject")), 1);
        EXPECT_EQ(
            trace.count("14:05:07 [DEBUG] removeObjectAtIndex:" + std::to_string(position) + "\n"),
            1);
        EXPECT_EQ(LxGarbager::ShareGarbager()->count(), 2);

        deaths.clear();
        cleanPool();
        std::vector<int> rest;
        // A clean works from the last entry to the first. With position 1 taken out, the order
        // left is 2, 0.
        for (int id = 2; id >= 0; --id) {
            if (id != position) {
                rest.push_back(id);
            }
        }
        EXPECT_EQ(deaths, rest);
    }
}

TEST(LxObject, CleanReleasesInReverseOrderOfPooling)
{
    TraceRecorder trace;
    std::vector<int> deaths;
    for (int id = 1; id <= 3; ++id) {
        (new Probe(id, &deaths))->autorelease();
    }
    EXPECT_TRUE(cleanPool());
    EXPECT_EQ(deaths, (std::vector<int> {3, 2, 1}));
    EXPECT_EQ(LxGarbager::ShareGarbager()->count(), 0);
}

TEST(LxObject, CleanOfEmptyPoolWritesItsTracesAndChangesNothing)
{
    TraceRecorder trace;
    // Makes sure that the pool exists before the recording is cleared, as creating it would add
    // lines of its own.
    LxGarbager::ShareGarbager();
    trace.clear();
    EXPECT_FALSE(cleanPool());
    EXPECT_EQ(trace.lines(),
        linesOf({"LxGarbager - clean ------------------------>", "LxGarbager ShareGarbager",
            "LxGarbager - removeAllObjects"}));
}

TEST(LxObject, PoolIsCreatedOnceAndDestroyedWithItsEntriesLastFirst)
{
    TraceRecorder trace;
    // Removes a pool left from earlier use, so that the next ShareGarbager call has to build one.
    LxGarbager::destroyShared();
    trace.clear();
    LxGarbager* pool = LxGarbager::ShareGarbager();
    EXPECT_EQ(LxGarbager::ShareGarbager(), pool);
    // The first call accounts for four lines, its own and those of building the pool with its
    // array. The second call adds just its own line, since the pool exists by then.
    EXPECT_EQ(trace.lines(),
        (std::vector<std::string> {objectLine("LxGarbager ShareGarbager"),
            objectLine("LxGarbager LxGarbager"), objectLine("LxObject LxObject()"),
            sw::test::arrayLine("LxArray LxArray()"), objectLine("LxGarbager ShareGarbager")}));

    std::vector<int> deaths;
    (new Probe(1, &deaths))->autorelease();
    (new Probe(2, &deaths))->autorelease();
    trace.clear();
    LxGarbager::destroyShared();
    EXPECT_EQ(trace.lines().front(), objectLine("LxGarbager ~LxGarbager"));
    EXPECT_EQ(deaths, (std::vector<int> {2, 1}));
}

TEST(LxObject, ReleasingAPooledObjectMayAutoreleaseMore)
{
    // A destructor that autoreleases during a clean: the new entry is released in the same
    // clean.
    class Parent : public LxObject {
    public:
        // Stores the child without retaining it. The creator's reference passes to the pool when
        // the parent dies.
        explicit Parent(LxObject* child)
            : child_(child)
        {
        }
        ~Parent() override { child_->autorelease(); }

    private:
        LxObject* child_;
    };
    TraceRecorder trace(false);
    std::vector<int> deaths;
    (new Parent(new Probe(7, &deaths)))->autorelease();
    // The parent dies first and pools Probe 7 while the clean is still running. The same clean
    // must pick up that new entry, or the count below would be 1.
    cleanPool();
    EXPECT_EQ(deaths, std::vector<int> {7});
    EXPECT_EQ(LxGarbager::ShareGarbager()->count(), 0);
}

// The whole name has to match: a prefix, an empty name and null all give false. A string does not
// answer to the name of its base class LxObject either.
TEST(LxObject, IsKindOfClassComparesClassNameTexts)
{
    struct Case {
        const char* name;
        bool forObject;
        bool forString;
    };
    const Case cases[] = {
        {"LxObject", true, false},
        {"LxString", false, true},
        {"LxStrin", false, false},
        {"", false, false},
        {nullptr, false, false},
    };
    TraceRecorder trace(false);
    LxRef<LxObject> object = LxRef<LxObject>::adopt(new LxObject());
    LxRef<LxString> string = LxRef<LxString>::adopt(new LxString("x"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        EXPECT_EQ(object->isKindOfClass(c.name), c.forObject);
        EXPECT_EQ(string->isKindOfClass(c.name), c.forString);
    }
    // The type name carries the namespace, while isKindOfClass is asked without it.
    EXPECT_EQ(string->typeName(), "sw::LxString");
}

TEST(LxObject, RootDescriptionCopyAndEquality)
{
    TraceRecorder trace(false);
    LxRef<LxObject> object = LxRef<LxObject>::adopt(new LxObject());
    EXPECT_STREQ(object->description(), "null");
    // Each indent level adds four spaces, so level 2 gives eight.
    EXPECT_STREQ(object->descriptionWithIndent(2), "        null");

    object->retain();
    object->autorelease(); // a pooled object's copy starts a life of its own
    LxRef<LxObject> copy = LxRef<LxObject>::adopt(object->copy());
    EXPECT_NE(copy.get(), object.get());
    // The source has a count of 2 and is pooled, but neither state is carried over to the copy.
    EXPECT_EQ(copy->retainCount(), 1);
    EXPECT_FALSE(copy->inPool());
    // Equality at the root is identity, so even a fresh copy is not equal.
    EXPECT_TRUE(object->isEqual(object.get()));
    EXPECT_FALSE(object->isEqual(copy.get()));
}

TEST(LxRef, AdoptRetainCopyMoveAndTake)
{
    TraceRecorder trace(false);
    std::vector<int> deaths;
    {
        auto owned = LxRef<Probe>::adopt(new Probe(1, &deaths));
        EXPECT_EQ(owned->retainCount(), 1);
        LxRef<Probe> second = owned; // copies retain
        EXPECT_EQ(owned->retainCount(), 2);
        LxRef<Probe> third = std::move(second); // moves transfer
        EXPECT_FALSE(second);
        EXPECT_EQ(owned->retainCount(), 2);
        // take hands over the reference without lowering the count, so third releases nothing at
        // the end of the block.
        Probe* raw = third.take();
        EXPECT_EQ(raw->retainCount(), 2);
        // Lowers the count from 2 to 1. The probe dies when owned gives up the last reference at
        // the end of the block.
        raw->release();
    }
    EXPECT_EQ(deaths, std::vector<int> {1});

    auto* borrowed = new Probe(2, &deaths);
    borrowed->autorelease();
    // retain adds a reference beside the pool's, where adopt would take over an existing one.
    auto kept = LxRef<Probe>::retain(borrowed);
    cleanPool();
    EXPECT_EQ(deaths.size(), 1U); // kept alive past the clean
    kept.reset();
    EXPECT_EQ(deaths, (std::vector<int> {1, 2}));
}

TEST(LxTrace, ChannelIsSilentWhenOffButErrorsAreAlwaysWritten)
{
    TraceRecorder trace(false);
    (new LxString("abc"))->autorelease();
    cleanPool();
    EXPECT_EQ(trace.text(), "");
    // Errors reach the same sink as traces, but do not depend on the switch.
    LxTrace::error("LxArray: Outof range\n");
    EXPECT_EQ(trace.text(), "LxArray: Outof range\n");
}
