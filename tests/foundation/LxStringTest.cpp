/*
 * Tests LxString from its buffer up to searching, replacing and splitting, mostly through tables
 * of inputs and expected results. Strings the test owns come from str and maybe and are freed by
 * LxRef. Results of the string factories and of the deriving methods belong to the pool, so they
 * are used as plain pointers and stay valid until the recorder empties the pool at the end of the
 * test. The exceptions are initWithFormat, copy and substring, whose results the caller owns and
 * has to adopt.
 */
#include "TraceRecorder.h"

#include "foundation/LxArray.h"
#include "foundation/LxGarbager.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace sw;
using sw::test::objectLine;
using sw::test::TraceRecorder;

namespace {

// Takes over the only reference, so a string used as a temporary is freed at the end of its full
// expression.
LxRef<LxString> str(const std::string& text)
{
    return LxRef<LxString>::adopt(new LxString(text));
}

// A null pointer for a null string, else a fresh string with the text.
LxRef<LxString> maybe(const char* text)
{
    return text != nullptr ? str(text) : LxRef<LxString>();
}

// Expects every element to be an LxString, as the cast is not checked. Reading through view keeps
// bytes after an embedded null.
std::vector<std::string> texts(LxArray* array)
{
    std::vector<std::string> result;
    for (int i = 0; i < array->count(); ++i) {
        result.emplace_back(static_cast<LxString*>(array->objectAtIndex(i))->view());
    }
    return result;
}

} // namespace

TEST(LxString, BufferSizeFollowsTheStorageRule)
{
    // The step is the smallest of 8, 16, 32, ... (at most 1 MiB) that is at least the length;
    // the size is length + step rounded down to a multiple of the step.
    const struct {
        std::int64_t length;
        std::int64_t size;
    } cases[] = {
        {0, 8},
        {7, 8},
        {8, 16},
        {9, 16},
        {16, 32},
        {17, 32},
        {1000, 1024},
        {1048575, 1048576},
        {1048576, 2097152},
        {1048577, 2097152},
        {3000000, 3145728},
    };
    // Length 9 takes step 16, and 25 rounds down to 16. Length 1048577 keeps the largest step,
    // 1048576, and 2097153 rounds down to 2097152. The result is always greater than the length,
    // which leaves room for the terminator.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(LxString::bufferSizeFor(c.length), c.size);
    }

    TraceRecorder trace(false);
    auto text = LxRef<LxString>::adopt(new LxString());
    // A new string has no buffer yet, unlike one of length 0 that was cleared and holds 8 bytes.
    // Its text still reads as empty, not as null.
    EXPECT_EQ(text->bufferSize(), 0);
    EXPECT_STREQ(text->text(), "");
    text->appendCString("abc");
    EXPECT_EQ(text->bufferSize(), 8);
    const char* kept = text->text();
    text->appendCString("defg"); // 7 bytes: the same size, the same buffer
    EXPECT_EQ(text->text(), kept);
    // Eight bytes and the terminator no longer fit into 8, so the buffer moves to the next size.
    text->appendCString("h");
    EXPECT_EQ(text->bufferSize(), 16);
    EXPECT_STREQ(text->text(), "abcdefgh");
    text->clear(); // shrinking takes a buffer of the smaller size too
    EXPECT_EQ(text->bufferSize(), 8);
    EXPECT_EQ(text->length(), 0);
    EXPECT_STREQ(text->text(), "");

    // Growing past the small buffers and shrinking back keeps the text, also when a string
    // appends itself while its buffer moves.
    std::string expected = "0123456789";
    text->appendCString(expected.c_str());
    // The length doubles from 10 to 160 bytes, and the buffer size has to follow the rule at each
    // step.
    for (int i = 0; i < 4; ++i) {
        text->appendString(text.get());
        expected += expected;
        ASSERT_STREQ(text->text(), expected.c_str());
        EXPECT_EQ(text->bufferSize(), LxString::bufferSizeFor(text->length()));
    }
    auto head = LxRef<LxString>::adopt(text->substring(0, 12));
    text->clear();
    text->appendString(head.get());
    EXPECT_STREQ(text->text(), "012345678901");
    // Twelve bytes take step 16, and 28 rounds down to 16.
    EXPECT_EQ(text->bufferSize(), 16);
}

TEST(LxString, ConstructorsTraceRootOwnLineAndSetup)
{
    const std::string root = objectLine("LxObject LxObject()");
    const std::string setup = objectLine("LxString setup()");
    TraceRecorder trace;
    // The length is passed because the text holds a null byte; reading it as a C string would stop
    // after "ab".
    auto source = LxRef<LxString>::adopt(new LxString("ab\0cd", 5));
    EXPECT_EQ(trace.lines(),
        (std::vector<std::string> {root, objectLine("LxString LxString()-Chars-Length"), setup}));
    EXPECT_EQ(source->length(), 5);
    EXPECT_EQ(source->view(), std::string_view("ab\0cd", 5));

    trace.clear();
    auto copy = LxRef<LxString>::adopt(source->copy());
    EXPECT_EQ(trace.lines(),
        (std::vector<std::string> {root, objectLine("LxString LxString()-LxString"), setup}));
    EXPECT_EQ(copy->view(), source->view());
    EXPECT_EQ(copy->encoding(), 4);
    EXPECT_EQ(copy->retainCount(), 1);

    trace.clear();
    // Unlike stringWithFormat, this gives a string outside the pool that the caller has to
    // release.
    auto formatted = LxRef<LxString>::adopt(LxString::initWithFormat("%s-%d", "p", 3));
    EXPECT_EQ(trace.lines(),
        (std::vector<std::string> {root, objectLine("LxString LxString()-Format"), setup}));
    EXPECT_STREQ(formatted->text(), "p-3");
    EXPECT_FALSE(formatted->inPool());

    trace.clear();
    formatted.reset();
    auto empty = LxRef<LxString>::adopt(new LxString());
    empty.reset();
    // The destructor's line carries the text. A string that never had a buffer shows as (null)
    // there, although its text() is empty.
    EXPECT_EQ(trace.count(objectLine("LxString ~LxString(p-3)")), 1);
    EXPECT_EQ(trace.count(objectLine("LxString ~LxString((null))")), 1);
    EXPECT_EQ(trace.count(objectLine("LxString LxString()")), 1);
}

TEST(LxString, FactoriesFormatAndAreAutoreleased)
{
    TraceRecorder trace(false);
    // The strings are made while the table is built, and all of them sit in the pool together. The
    // table only borrows them, so nothing here releases them.
    const struct {
        LxString* made;
        const char* expected;
    } cases[] = {
        {LxString::stringWithFormat("%s|%5.1f|%x", "a", 2.5, 255), "a|  2.5|ff"},
        {LxString::stringWithInt(-42), "-42"},
        {LxString::stringWithDouble(1.5), "1.500000"},
        {LxString::stringWithFormat("%s", ""), ""},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.made->text(), c.expected);
        EXPECT_STREQ(c.made->description(), c.expected);
        EXPECT_TRUE(LxGarbager::ShareGarbager()->contains(c.made));
        EXPECT_EQ(c.made->retainCount(), 1);
    }
}

TEST(LxString, FormattedTextIsCutAt102399Bytes)
{
    TraceRecorder trace(false);
    const std::string longText(200000, 'x');
    // A text of exactly the limit passes uncut, so the limit is the greatest length kept and not
    // the first one refused.
    const std::string exact(LxString::kFormatLimit, 'y');
    EXPECT_EQ(LxString::stringWithFormat("%s", longText.c_str())->length(), 102399);
    EXPECT_EQ(LxString::stringWithFormat("%s", exact.c_str())->view(), exact);
    // The cut applies to the whole result: "ab" takes two bytes and leaves room for 102397 of the
    // x's.
    auto owned = LxRef<LxString>::adopt(LxString::initWithFormat("ab%s", longText.c_str()));
    EXPECT_EQ(owned->length(), 102399);
    EXPECT_EQ(owned->view().substr(0, 3), "abx");
    // Appending has no such limit.
    owned->appendCString(longText.c_str());
    EXPECT_EQ(owned->length(), 102399 + 200000);
}

// As a signed byte 0xE9 is -23, so it sorts before 'a' (97) and 'Z' (90), the opposite of what
// strcmp gives. Where one text is the start of the other, the shorter comes first. A null argument
// compares like an empty string.
TEST(LxString, CompareTakesBytesAsSignedThenLength)
{
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"ab", "abc", -1},
        {"abc", "ab", 1},
        {"abd", "abc", 1},
        {"\xE9", "a", -1},
        {"Z", "\xE9", 1},
        {"same", "same", 0},
        {"", "", 0},
        {"", nullptr, 0},
        {"a", nullptr, 1},
    };
    TraceRecorder trace(false);
    // Reduces a result to -1, 0 or 1, since the table fixes only the direction.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + (c.b ? c.b : "(null)"));
        EXPECT_EQ(sign(str(c.a)->compare(maybe(c.b).get())), c.sign);
        EXPECT_EQ(sign(str(c.a)->compareCString(c.b)), c.sign);
    }
    // The result is the difference of the first unequal bytes, here 99 - 100 = -1.
    EXPECT_EQ(str("abc")->compare(str("abd").get()), 'c' - 'd');
}

// The lead byte claims a length, but a character ends early at the end of the text or at a byte
// that does not continue it. 0xFE claims seven bytes, so in the last case it takes six of the 0x80
// bytes and the seventh counts as a character of its own.
TEST(LxString, CharacterCountIsLenientUtf8)
{
    const struct {
        const char* text;
        int characters;
    } cases[] = {
        {"", 0}, {"\xC3\xA9x", 2}, // two-byte and ASCII
        {"\xE2\x82\xAC", 1}, // three bytes
        {"\xF0\x9F\x98\x80!", 2}, // four bytes
        {"\xE2\x82", 1}, // cut off by the end
        {"\xC3x", 2}, // ended early by a non-continuation byte
        {"\x80\x80", 2}, // stray continuation bytes
        {"\xFE\x80\x80\x80\x80\x80\x80\x80", 2}, // seven-byte claim, then a stray byte
    };
    TraceRecorder trace(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(str(c.text)->characterCount(), c.characters);
    }
}

// A negative start becomes 0 without shortening the piece, so (-2, 2) gives "he". A length of -1
// means up to the end, and one that is too long is cut there. When no bytes are left the result is
// null, not an empty string, so callers have to check it.
TEST(LxString, SubstringClampsAndGivesNullForNothing)
{
    const struct {
        int start;
        int n;
        const char* expected; // null: no string
    } cases[] = {
        {1, 3, "ell"},
        {-2, 2, "he"},
        {2, -1, "llo"},
        {3, 99, "lo"},
        {0, 0, nullptr},
        {5, 1, nullptr},
        {6, 1, nullptr},
    };
    TraceRecorder trace(false);
    auto hello = str("hello");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "," << c.n);
        // Adopting null is allowed and gives a reference that tests false.
        auto part = LxRef<LxString>::adopt(hello->substring(c.start, c.n));
        if (c.expected == nullptr) {
            EXPECT_FALSE(part);
        } else {
            ASSERT_TRUE(part);
            EXPECT_STREQ(part->text(), c.expected);
            EXPECT_EQ(part->retainCount(), 1);
            EXPECT_FALSE(part->inPool()) << "substring is owned by the caller";
        }
    }
}

TEST(LxString, RangesInBytesAndInCharacters)
{
    // A range is position and length, with {-1, -1} for no match, an empty or null target, or a
    // start beyond the end. In the accented text the target follows seven bytes but six
    // characters, and is itself three bytes but two characters long, hence {7, 3} and {6, 2}.
    const struct {
        const char* text;
        const char* target;
        int from;
        LxRange bytes;
        LxRange characters; // always from the start
    } cases[] = {
        {"a.b.c", ".", 0, {1, 1}, {1, 1}},
        {"a.b.c", ".", 2, {3, 1}, {1, 1}},
        {"a.b.c", ".", 6, {-1, -1}, {1, 1}},
        {"a.b.c", "x", 0, {-1, -1}, {-1, -1}},
        {"a.b.c", "", 0, {-1, -1}, {-1, -1}},
        {"a.b.c", nullptr, 0, {-1, -1}, {-1, -1}},
        {"h\xC3\xA9llo w\xC3\xB6rld", "w\xC3\xB6", 0, {7, 3}, {6, 2}},
        // Positions count lead bytes: 0xFE skips one byte, 0xE2 three even when cut short.
        {"\xFEx", "x", 0, {1, 1}, {1, 1}},
        {"\xE2"
         "ab",
            "b", 0, {2, 1}, {1, 1}},
    };
    TraceRecorder trace(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << (c.target ? c.target : "(null)"));
        auto text = str(c.text);
        auto target = maybe(c.target);
        EXPECT_EQ(text->rangeOfString(target.get(), c.from), c.bytes);
        EXPECT_EQ(text->rangeOfStringInCharacters(target.get()), c.characters);
    }
}

// The search goes on behind each match and never looks at inserted text. So "aaa" with "aa" to "b"
// gives "ba", and "a" to "aa" ends at "aaaa" instead of growing without end. A null replacement
// deletes the matches, while a null or empty target changes nothing.
TEST(LxString, ReplaceOccurrencesLeftToRightWithoutOverlap)
{
    const struct {
        const char* text;
        const char* target;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"a.b.c", ".", "--", "a--b--c"},
        {"aaa", "aa", "b", "ba"},
        {"aa", "a", "aa", "aaaa"},
        {"a.b", ".", nullptr, "ab"},
        {"a.b", ".", "", "ab"},
        {"abc", "x", "y", "abc"},
        {"abc", "", "y", "abc"},
        {"abc", nullptr, "y", "abc"},
        {"abc", "abc", "", ""},
    };
    TraceRecorder trace(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto text = str(c.text);
        auto target = maybe(c.target);
        auto replacement = maybe(c.replacement);
        // The deriving call has to come first, because replaceOccurrences below changes the
        // receiver. Even with no match the result is a pooled string and not the receiver, which
        // was never pooled.
        LxString* derived = text->stringByReplacingOccurrences(target.get(), replacement.get());
        EXPECT_STREQ(derived->text(), c.expected);
        EXPECT_TRUE(LxGarbager::ShareGarbager()->contains(derived));
        EXPECT_STREQ(text->text(), c.text) << "the receiver stays";
        text->replaceOccurrences(target.get(), replacement.get());
        EXPECT_STREQ(text->text(), c.expected);
    }
}

// Separators at either end or side by side yield no empty strings, so "..." gives an empty array.
// A longer separator such as ", " has to match as a whole.
TEST(LxString, ComponentsLeaveOutEmptyPieces)
{
    const struct {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    } cases[] = {
        {"1.5", ".", {"1", "5"}},
        {"15.", ".", {"15"}},
        {".5", ".", {"5"}},
        {"a..b", ".", {"a", "b"}},
        {"", ".", {}},
        {"...", ".", {}},
        {"a, b, c", ", ", {"a", "b", "c"}},
        {"abc", ",", {"abc"}},
    };
    TraceRecorder trace(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The source and the separator are temporaries that die with this statement, so the array
        // and its pieces must not depend on them.
        LxArray* pieces = str(c.text)->componentsSeparatedByString(str(c.separator).get());
        EXPECT_EQ(texts(pieces), c.pieces);
        EXPECT_TRUE(LxGarbager::ShareGarbager()->contains(pieces));
    }

    // Without a separator the array holds the string itself.
    auto text = str("abc");
    auto empty = str("");
    // The cast gives both list elements one type, without which the list's type could not be
    // deduced.
    for (LxString* separator : {static_cast<LxString*>(nullptr), empty.get()}) {
        LxArray* pieces = text->componentsSeparatedByString(separator);
        ASSERT_EQ(pieces->count(), 1);
        // Compares pointers: the array holds the receiver itself and not a copy.
        EXPECT_EQ(pieces->objectAtIndex(0), text.get());
    }
    // An empty receiver gives an empty array even without a separator, not one holding "".
    EXPECT_EQ(str("")->componentsSeparatedByString(nullptr)->count(), 0);
}

TEST(LxString, AppendingKeepsTextTerminatedAndHandlesItself)
{
    TraceRecorder trace(false);
    auto text = str("ab");
    // The explicit length lets the null byte in as ordinary text, so two bytes are added.
    text->appendBytes("\0c", 2);
    EXPECT_EQ(text->length(), 4);
    EXPECT_EQ(text->view(), std::string_view("ab\0c", 4));
    text->appendString(text.get()); // from its own buffer, which moves while it grows
    EXPECT_EQ(text->view(), std::string_view("ab\0cab\0c", 8));
    // The terminator stands behind the counted bytes and is not part of the length.
    EXPECT_EQ(text->text()[8], '\0');
    // Appending null is allowed and leaves the text as it is.
    text->appendCString(nullptr);
    text->appendString(nullptr);
    EXPECT_EQ(text->length(), 8);

    auto left = str("left");
    // The result has its own bytes, as the appended temporary is gone after this statement.
    LxString* joined = left->stringByAppendingString(str("+right").get());
    EXPECT_STREQ(joined->text(), "left+right");
    EXPECT_STREQ(left->text(), "left");
    EXPECT_TRUE(LxGarbager::ShareGarbager()->contains(joined));
}
