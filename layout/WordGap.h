#pragma once

// WordGap: whether two pieces of text that end up in one text were drawn apart: side by
// side with a gap a reader sees as a word space, or on different lines. Such pieces keep
// a space between them, so that joined words and numbers stay apart ("are preserved", not
// "arepreserved"). Letters a font kerns together, or pieces of one word a producer drew
// as separate strings, touch and join without one. Nothing here fails.

#include <string_view>

namespace sw {

class Lx_TextInfo;

class WordGap {
public:
    // A gap wider than this many font sizes is visible. Measured on real documents: pieces
    // of one word lie within 0.13 font sizes of each other (kerning, justification); the
    // narrowest word spaces of justified text are 0.2 font sizes.
    static constexpr double visibleEms = 0.15;

    // Whether a gap (points) between two pieces on one line is visible at this font size.
    static bool isVisibleGap(double gap, double fontSize);

    // Whether right, which starts at or after left's start, lies visibly apart from left:
    // its start more than visibleEms of left's size past left's right edge, or the two not
    // sharing any height (different lines).
    static bool isVisible(const Lx_TextInfo& left, const Lx_TextInfo& right);

    // Whether a and b (either order) are words of one line a word space apart or less: they
    // share height and the gap between them is below wordSpaceEms of a's size, and neither
    // reaches over the other by as much (a text drawn over another is not its neighbour
    // word: "EXECUTIVE SUMMARY" printed over "APPENDIX A" stays apart). Measured on
    // real documents: word spaces of prose lie between 0.2 and 0.6 font sizes; the
    // tightest table columns seen were 1.2 font sizes apart.
    // Never a footnote mark and its number (FootnoteMarks), nor two dash marks ("-" for
    // "none" in columns side by side).
    static bool isWordApart(const Lx_TextInfo& a, const Lx_TextInfo& b);
    // Whether text is dashes only ("-", "–", "—", spaces between).
    static bool isDashMark(std::string_view text);
    static constexpr double wordSpaceEms = 1.0;

    // Whether a space is wanted between texts that end and start like these: not when
    // either side already has one at the join, nor when either is empty.
    static bool wantsSpace(std::string_view before, std::string_view after);
};

} // namespace sw
