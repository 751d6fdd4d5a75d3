/*
 * Checks the UTF-8 helpers against byte tables: which sequences count as well formed, and what
 * becomes of bytes and codes that do not. In decoding, a byte that starts no valid sequence is
 * read as Latin-1. Encoding instead writes U+FFFD for a code that UTF-8 cannot hold.
 */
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
    // 0xE9 announces a three-byte sequence that does not follow, so the text is not UTF-8 and the
    // byte is read as U+00E9, written C3 A9.
    EXPECT_EQ(utf8::fromPdfBytes("Caf\xE9"), "Caf\xC3\xA9");
    EXPECT_EQ(utf8::fromPdfBytes(""), "");
    EXPECT_TRUE(utf8::isValid("plain"));
    EXPECT_FALSE(utf8::isValid("x\xFFy"));
}

TEST(Utf8, ToUtf16ConvertsValidSequencesAndReadsStrayBytesAsLatin1)
{
    const struct {
        const char* name;
        // A std::string, so that the row with the embedded zero can give its length of 3; built
        // from a bare pointer it would end after "a".
        std::string in;
        std::u16string out;
    } cases[] = {
        {"ascii", "a\tb\n", u"a\tb\n"},
        {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},
        {"beyond the basic plane", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"stray continuation byte", "a\x80z", u"a\u0080z"},
        {"Latin-1 e acute", "caf\xE9", u"caf\u00E9"},
        {"overlong form", "\xC0\xAF", u"\u00C0\u00AF"},
        {"encoded surrogate", "\xED\xA0\x80", u"\u00ED\u00A0\u0080"},
        {"cut sequence at the end", "x\xE2\x82", u"x\u00E2\u0082"},
        {"embedded zero", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    // A failed byte is converted alone and reading goes on at the next one, so ED A0 80 gives
    // three characters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8::toUtf16(c.in), c.out);
    }
}

TEST(Utf8, AppendEncodesScalarValuesAndReplacesWhatUtf8CannotHold)
{
    const struct {
        char32_t code;
        const char* bytes;
    } cases[] = {
        {U'A', "A"}, {0xE9, "\xC3\xA9"}, {0x20AC, "\xE2\x82\xAC"}, {0x1F600, "\xF0\x9F\x98\x80"},
        {0xD800, "\xEF\xBF\xBD"}, // a lone surrogate
        {0x110000, "\xEF\xBF\xBD"}, // past U+10FFFF
    };
    for (const auto& c : cases) {
        std::string out;
        utf8::append(out, c.code);
        EXPECT_EQ(out, c.bytes) << static_cast<unsigned long>(c.code);
    }
}

} // namespace
} // namespace sw
