#pragma once

// GlyphNames: the letters a glyph name stands for, by the rules of the Adobe Glyph List
// specification. A simple font names the glyph of each code (its encoding, a /Differences
// array); where the font's Unicode map has nothing for a code, or gives only one letter of
// a ligature ("i" for the glyph "fi", "h" for "T_h"), the name still says what a reader sees.
//
// A name is read as: everything from its first full stop on is a variant suffix and dropped
// ("a.sc" is "a"); the rest splits at underscores into components ("f_f_i", "T_h"), and the
// letters of the components, in order, are the name's text. A component is a name of the
// list (looked up through listLookup), or "uni" and one or more groups of four upper-case
// hexadecimal digits (each a value outside the surrogates), or "u" and four to six such
// digits (a value up to U+10FFFF outside the surrogates). A component that is none of these
// stands for nothing. The list's ligature forms U+FB00..U+FB06 ("fi" is U+FB01) are spelt
// out letter by letter, as every ligature is. Nothing here fails.

#include <string>
#include <string_view>
#include <vector>

namespace sw {

class GlyphNames {
public:
    // The Unicode value of a name of the list, or 0 when the list does not hold it.
    using ListLookup = char32_t (*)(const std::string& name);

    // The values a glyph name stands for, in order; empty when it stands for nothing.
    static std::vector<char32_t> valuesOf(std::string_view glyphName, ListLookup listLookup);

    // Appends value, a ligature form U+FB00..U+FB06 as its letters.
    static void appendSpelt(std::vector<char32_t>& out, char32_t value);

    // Whether the name's values should replace a code's mapping: the mapping is empty, or it
    // gives fewer values than the name and they appear in the name's values in order (a
    // ligature's Unicode map keeping one of its letters). Both spelt out (appendSpelt).
    static bool betterThanMapping(
        const std::vector<char32_t>& nameValues, const std::vector<char32_t>& mapping);
};

} // namespace sw
