/*
 * Checks LxDictionary, which keeps its entries in insertion order while it is small and sorts them
 * by key once a lookup meets at least 32. Because a lookup can reorder the entries, the tests call
 * valueFor for that effect as well as for its result, and isSorted tells which state they are in.
 * Retain counts and Probe deaths show who owns keys and values. The helpers build keys such as
 * "k07", whose text order equals their number order.
 */
#include "Probe.h"
#include "TraceRecorder.h"

#include "foundation/LxDictionary.h"
#include "foundation/LxGarbager.h"
#include "foundation/LxNumber.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace sw;
using sw::test::TraceRecorder;

namespace {

LxRef<LxDictionary> newDictionary()
{
    return LxRef<LxDictionary>::adopt(new LxDictionary());
}

// A key passed as a temporary lives until the end of the full expression. That is enough for
// setObject, because the dictionary retains a key that it stores.
LxRef<LxString> key(const std::string& text)
{
    return LxRef<LxString>::adopt(new LxString(text));
}

// Key "k" followed by two digits, so text order is number order.
std::string keyText(int i)
{
    // Eight bytes hold "k", the digits and the terminator with room to spare for the two-digit
    // numbers used here; the leading zero makes k09 sort before k10.
    char text[8];
    std::snprintf(text, sizeof text, "k%02d", i);
    return text;
}

// Sets keys from..to (downwards when from > to) with LxNumber values equal to the number.
void fill(LxDictionary* dictionary, int from, int to)
{
    const int step = from <= to ? 1 : -1;
    // The end is tested after the insertion, so "to" is included in both directions and from == to
    // sets one key.
    for (int i = from;; i += step) {
        dictionary->setObject(LxNumber::numberWithInt(i), key(keyText(i)).get());
        if (i == to) {
            break;
        }
    }
}

// -1 stands for a missing key, so no test stores -1 as a value. The lookup may sort the dictionary
// as a side effect.
int valueFor(LxDictionary* dictionary, const std::string& text)
{
    auto* value = static_cast<LxNumber*>(dictionary->objectForKey(key(text).get()));
    return value != nullptr ? value->intValue() : -1;
}

// Reads by index and never looks a key up, so it shows the stored order without causing a sort.
std::vector<std::string> keysOf(const LxDictionary* dictionary)
{
    std::vector<std::string> keys;
    for (int i = 0; i < dictionary->count(); ++i) {
        keys.push_back(dictionary->keyAtIndex(i)->text());
    }
    return keys;
}

} // namespace

TEST(LxDictionary, SortsOnTheFirstLookupThatSeesThirtyTwoEntries)
{
    TraceRecorder trace(false);
    auto dictionary = newDictionary();
    fill(dictionary.get(), 40, 10); // 31 keys, descending
    // With 31 entries the lookup searches without sorting, and k40, the first key inserted, stays
    // at index 0.
    EXPECT_EQ(valueFor(dictionary.get(), keyText(25)), 25);
    EXPECT_FALSE(dictionary->isSorted());
    EXPECT_EQ(dictionary->keyAtIndex(0)->compareCString("k40"), 0);

    fill(dictionary.get(), 9, 9); // 32 keys; inserting does not sort
    EXPECT_FALSE(dictionary->isSorted());
    EXPECT_EQ(dictionary->capacity(), 32);
    // The lookup, not the insertion, does the sorting: the same 32 entries were still unsorted
    // just before.
    EXPECT_EQ(valueFor(dictionary.get(), keyText(9)), 9);
    EXPECT_TRUE(dictionary->isSorted());
    const std::vector<std::string> keys = keysOf(dictionary.get());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));

    // Every key is found by binary search, a missing one is not.
    for (int i = 9; i <= 40; ++i) {
        EXPECT_EQ(valueFor(dictionary.get(), keyText(i)), i);
        // The lookup by plain C string has to find the same entry as the lookup by LxString.
        EXPECT_EQ(
            static_cast<LxNumber*>(dictionary->objectForKey(keyText(i).c_str()))->intValue(), i);
    }
    EXPECT_EQ(valueFor(dictionary.get(), "k00"), -1);
    EXPECT_EQ(valueFor(dictionary.get(), "k99"), -1);

    fill(dictionary.get(), 5, 5); // a new key makes it unsorted again
    EXPECT_FALSE(dictionary->isSorted());
    // The new key is appended behind the 32 sorted ones, at index 32, although it would sort
    // first. As the 33rd entry it also doubles the capacity from 32 to 64.
    EXPECT_EQ(dictionary->keyAtIndex(32)->compareCString("k05"), 0);
    EXPECT_EQ(dictionary->capacity(), 64);
    EXPECT_EQ(valueFor(dictionary.get(), "k05"), 5);
}

TEST(LxDictionary, SortingTakesBytesAsSigned)
{
    TraceRecorder trace(false);
    auto dictionary = newDictionary();
    // 31 keys plus the one below make 32, so the lookup that follows sorts.
    fill(dictionary.get(), 1, 31);
    // As a signed byte \xE9 is -23 and comes before "k" at 107; as an unsigned byte it would be
    // 233 and come last. Sorting and searching must agree on this order or the key would not be
    // found.
    dictionary->setObject(LxNumber::numberWithInt(99), key("\xE9t\xE9").get());
    EXPECT_EQ(valueFor(dictionary.get(), "\xE9t\xE9"), 99);
    EXPECT_EQ(dictionary->keyAtIndex(0)->compareCString("\xE9t\xE9"), 0);
}

TEST(LxDictionary, SettingAnExistingKeyReplacesOnlyTheValue)
{
    TraceRecorder trace(false);
    std::vector<int> deaths;
    auto dictionary = newDictionary();
    auto firstKey = key("name");
    auto* oldValue = new sw::test::Probe(1, &deaths);
    dictionary->setObject(oldValue, firstKey.get());
    // From here the dictionary alone owns the old value, so replacing it destroys it at once and
    // fills deaths.
    oldValue->release();
    EXPECT_EQ(firstKey->retainCount(), 2);

    auto sameText = key("name");
    auto newValue = LxRef<LxString>::adopt(new LxString("v"));
    dictionary->setObject(newValue.get(), sameText.get());
    EXPECT_EQ(deaths, std::vector<int> {1});
    EXPECT_EQ(dictionary->count(), 1);
    // The stored key object is the first one; the second, equal in text, served for the comparison
    // and was not retained.
    EXPECT_EQ(dictionary->keyAtIndex(0), firstKey.get());
    EXPECT_EQ(sameText->retainCount(), 1);
    EXPECT_EQ(dictionary->objectForKey(sameText.get()), newValue.get());

    dictionary->setObject(newValue.get(), sameText.get()); // the same value again
    // The local reference and the dictionary's make two. Setting the value it already holds must
    // neither add a reference nor drop the last one.
    EXPECT_EQ(newValue->retainCount(), 2);

    dictionary->setObject(nullptr, sameText.get()); // a null value removes the key
    EXPECT_EQ(dictionary->count(), 0);
    EXPECT_EQ(firstKey->retainCount(), 1);
    EXPECT_EQ(newValue->retainCount(), 1);
}

TEST(LxDictionary, RemovalKeepsOrderWhenSortedAndFillsTheGapWhenNot)
{
    struct Case {
        bool sorted;
        std::vector<std::string> afterRemoval; // first four keys
    };
    // Unsorted, the last entry k32 moves into the gap of k02, which is cheap. Sorted, the later
    // entries move up by one, because a binary search needs the order intact.
    const Case cases[] = {
        {false, {"k01", "k32", "k03", "k04"}},
        {true, {"k01", "k03", "k04", "k05"}},
    };
    TraceRecorder trace(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sorted);
        auto dictionary = newDictionary();
        fill(dictionary.get(), 1, 32);
        if (c.sorted) {
            // Called for its side effect: with 32 entries present this lookup sorts the
            // dictionary.
            valueFor(dictionary.get(), "k01");
        }
        ASSERT_EQ(dictionary->isSorted(), c.sorted);
        dictionary->removeObjectForKey(key("k02").get());
        // Neither an unknown key nor a null one changes anything, so the count drops by one in
        // total, to 31.
        dictionary->removeObjectForKey(key("missing").get());
        dictionary->removeObjectForKey(nullptr);
        EXPECT_EQ(dictionary->count(), 31);
        std::vector<std::string> keys = keysOf(dictionary.get());
        keys.resize(4);
        EXPECT_EQ(keys, c.afterRemoval);
        EXPECT_EQ(valueFor(dictionary.get(), "k02"), -1);
        EXPECT_EQ(valueFor(dictionary.get(), "k32"), 32);
    }
}

TEST(LxDictionary, CopyRetainsEntriesAgainAndKeepsTheSortedFlag)
{
    TraceRecorder trace(false);
    auto dictionary = newDictionary();
    fill(dictionary.get(), 1, 33);
    // Values from numberWithInt are also held by the pool. Without this cleaning, the count of 2
    // expected below would include the pool's reference.
    cleanPool(); // the dictionary is the values' only owner now
    valueFor(dictionary.get(), "k01");
    auto copy = LxRef<LxDictionary>::adopt(dictionary->copy());
    EXPECT_TRUE(copy->isSorted());
    EXPECT_EQ(copy->count(), 33);
    // The copy is allocated to fit its 33 entries and does not take over the doubled capacity of
    // the original.
    EXPECT_EQ(copy->capacity(), 33);
    EXPECT_EQ(copy->keyAtIndex(4), dictionary->keyAtIndex(4));
    EXPECT_EQ(copy->valueAtIndex(4)->retainCount(), 2);
    EXPECT_EQ(valueFor(copy.get(), "k17"), 17);

    // The source is a temporary that is gone after this line, so the copy must stand alone. It has
    // no storage at all, and a lookup in it still has to return null.
    auto empty = LxRef<LxDictionary>::adopt(newDictionary()->copy());
    EXPECT_EQ(empty->capacity(), 0);
    EXPECT_EQ(empty->objectForKey("k01"), nullptr);
}

TEST(LxDictionary, DescriptionListsEntriesWithIndent)
{
    TraceRecorder trace;
    auto dictionary = newDictionary();
    dictionary->setObject(LxNumber::numberWithInt(2), key("b").get());
    dictionary->setObject(LxString::stringWithFormat("x"), key("a").get());
    // Indent 1 puts the entries eight spaces in and the closing brace four. A number brings its
    // own indent and line end, while a text follows the equals sign directly. Two entries stay in
    // insertion order, b before a.
    EXPECT_STREQ(dictionary->descriptionWithIndent(1),
        "{\n"
        "        b = "
        "        2.000000\n"
        ";\n"
        "        a = x;\n"
        "    }");
    // Leaves the destructor's line as the one that is counted.
    trace.clear();
    dictionary.reset();
    EXPECT_EQ(trace.count(sw::test::arrayLine("LxDictionary ~LxDictionary()")), 1);
}
