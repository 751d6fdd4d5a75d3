// The letters of glyph names by the rules of the Adobe Glyph List, and when they overrule a
// code's Unicode map.
#include "convert/GlyphNames.h"

#include <gtest/gtest.h>

#include <map>

namespace sw {
namespace {

// A few names of the list, as the PDF library's copy has them.
char32_t listed(const std::string& name)
{
    static const std::map<std::string, char32_t> list = {{"T", U'T'}, {"h", U'h'}, {"f", U'f'},
        {"i", U'i'}, {"fi", 0xFB01}, {"ffi", 0xFB03}, {"a", U'a'}, {"Lcommaaccent", 0x013B},
        {"uni20AC", 0x2030}}; // a listed name wins over reading it as "uni" digits
    const auto it = list.find(name);
    return it != list.end() ? it->second : 0;
}

std::u32string read(const char* name)
{
    const std::vector<char32_t> values = GlyphNames::valuesOf(name, &listed);
    return std::u32string(values.begin(), values.end());
}

TEST(GlyphNames, ReadsNamesByTheListRules)
{
    struct Case {
        const char* name;
        std::u32string text;
    };
    const Case cases[] = {
        {"T", U"T"},
        {"Lcommaaccent", U"\u013B"},
        {"fi", U"fi"},
        {"ffi", U"ffi"}, // the list's ligature forms spelt out
        {"T_h", U"Th"},
        {"f_f_i", U"ffi"},
        {"f_fi", U"ffi"}, // components joined by "_"
        {"a.sc", U"a"},
        {"T_h.alt", U"Th"},
        {".notdef", U""}, // a suffix from the full stop
        {"uni0041", U"A"},
        {"uni00410042", U"AB"},
        {"uni20AC", U"\u2030"},
        {"uni004", U""},
        {"uni0041004", U""},
        {"uni00e9", U""}, // four upper-case digits each
        {"uniD800", U""}, // no surrogates
        {"u0041", U"A"},
        {"u1F600", U"\U0001F600"},
        {"u10FFFF", U"\U0010FFFF"},
        {"u041", U""},
        {"u1100000", U""},
        {"u110000", U""},
        {"uD801", U""},
        {"g123", U""},
        {"cid42", U""},
        {"", U""},
        {"_", U""},
        {"T_g123_h", U"Th"}, // a component that means nothing drops out
        {"uni0054_h", U"Th"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(c.name), c.text) << c.name;
    }
}

TEST(GlyphNames, OverrulesOnlyAnEmptyMapOrOneThatKeepsPartOfTheName)
{
    struct Case {
        std::u32string name;
        std::u32string mapping;
        bool better;
    };
    const Case cases[] = {
        {U"fi", U"", true},
        {U"fi", U"i", true}, // the ligature's map kept its last letter
        {U"Th", U"h", true},
        {U"ffi", U"fi", true},
        {U"ffi", U"\uFB01", true}, // spelt out, the map's form is "fi"
        {U"fi", U"\uFB01", false}, // the same letters
        {U"fi", U"fi", false},
        {U"fi", U"x", false}, // the map says something else: it stands
        {U"Th", U"hT", false}, // not in the name's order
        {U"A", U"B", false},
        {U"", U"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlyphNames::betterThanMapping(
                      {c.name.begin(), c.name.end()}, {c.mapping.begin(), c.mapping.end()}),
            c.better);
    }
}

} // namespace
} // namespace sw
