#pragma once

// FootnoteMarks: the marks a page draws raised and smaller right after a number ("1" and a
// superscript "2", "34" and "a"). Such a mark is a piece of its own: read with the number it
// would make another number ("12"). After numbering, each mark takes its number's row and a
// cell of its own right after it; where the next column of that row is taken, a column is
// put in for it, so that the number keeps its cell and its value.
//
// A mark is at most kMarkCharacters characters (digits, letters, "*", "†", "‡", "§", "¶",
// "#", ","), at most kSmallerShare of its number's size, with its baseline between
// kRaisedEms and one font size above the number's, and it starts within kReachEms of the
// number's right edge. The suffix of an ordinal ("1" and a raised "st") is part of its
// number's word, not a mark.
//
// Works on the page's numbered items (borrowed); changes rows and columns only. Nothing here
// fails.

#include <cstddef>
#include <string_view>

namespace sw {

class LxArray;
class Lx_TextInfo;

class FootnoteMarks {
public:
    static constexpr std::size_t kMarkCharacters = 3;
    static constexpr double kSmallerShare = 0.85;
    static constexpr double kRaisedEms = 0.15;
    static constexpr double kReachEms = 0.3;

    // Whether mark is a footnote mark of number.
    static bool isMarkOf(const Lx_TextInfo& number, const Lx_TextInfo& mark);
    // Gives every mark among items its number's row and a cell of its own right after it.
    static void placeMarks(const LxArray* items);
    // Whether text reads as a mark: short, of the characters above.
    static bool isMarkText(std::string_view text);
};

} // namespace sw
