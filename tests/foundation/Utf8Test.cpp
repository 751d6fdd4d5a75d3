#include "foundation/Utf8.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

TEST(Utf8, SequenceLengthAcceptsOnlyShortestFormsOfScalarValues)
{
    struct Case {
        const char* name;
        std::string text;
        std::size_t length;
    };
    const Case cases[] = {
        {"ascii", "A", 1},
        {"two bytes", "\xC3\xA9", 2},
        {"three bytes", "\xE2\x82\xAC", 3},
        {"four bytes", "\xF0\x9F\x98\x80", 4},
        {"overlong two", "\xC0\xAF", 0},
        {"overlong three", "\xE0\x80\xAF", 0},
        {"surrogate", "\xED\xA0\x80", 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"lone continuation", "\x80", 0},
        {"cut short", "\xE2\x82", 0},
        {"bad continuation", "\xC3\x41", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::sequenceLength(c.text, 0), c.length) << c.name;
    }
}

TEST(Utf8, PdfBytesStayWhenValidAndAreReadAsLatin1Otherwise)
{
    EXPECT_EQ(utf8::fromPdfBytes("Caf\xC3\xA9"), "Caf\xC3\xA9");
    EXPECT_EQ(utf8::fromPdfBytes("Caf\xE9"), "Caf\xC3\xA9");
    EXPECT_EQ(utf8::fromPdfBytes(""), "");
    EXPECT_TRUE(utf8::isValid("plain"));
    EXPECT_FALSE(utf8::isValid("x\xFFy"));
}

} // namespace
} // namespace sw
