#pragma once

// LxWordJoiner: the step of the analysis for word boxes (items without fonts: words read by
// OCR, words of a hidden text layer over a scan). Drawn text mostly comes as one string per
// phrase or cell, laid out by its producer; word boxes come one per word. This step joins
// the words of each line into phrases where the gap between two boxes is a word space, and
// keeps them apart where it is wider (a column gap), so that the rest of the analysis sees
// phrases as it sees drawn strings. Gaps are measured in line heights, from the boxes alone;
// nothing about fonts is used. Items with fonts are left as they are, so a page without word
// boxes is not changed at all. Nothing here fails.

#include <cstdint>

namespace sw {

class LxArray;
class Lx_TextInfo;

class LxWordJoiner {
public:
    // Two words of one line are one phrase when the gap between them is below
    // wordSpaceLimit: kWordSpaceHeights line heights, or kWordSpaceLetters of the two words'
    // mean letter width when that is more (a typewriter's word space is a whole letter),
    // but never kMostWordSpaceHeights or more. Measured on scans at 200 and 300 dpi: word
    // spaces of proportional faces lie between 0.2 and 0.5 line heights (a line height,
    // ascenders to descenders, is about 0.93 font sizes), those of typewriter faces at 1.2
    // letters; the columns of tables lie 1 line height and two letters apart and more.
    static constexpr double kWordSpaceHeights = 0.75;
    static constexpr double kWordSpaceLetters = 1.6;
    static constexpr double kMostWordSpaceHeights = 1.05;
    // Words closer than this many line heights touch: pieces of one word (a text layer may
    // draw a word in pieces), joined without a space.
    static constexpr double kTouchHeights = 0.1;
    // Two boxes stand on one line when they share this much of the lower one's height.
    static constexpr double kSameLineShare = 0.5;

    // Replaces the word boxes among items by their phrases (a phrase of one word is the
    // word's own item); the other items stay where they are, the phrases follow them, line
    // by line from the top. A phrase's text is its words' joined by a space (none between pieces
    // that touch), its box the union of theirs, its size its first word's and its confidence its
    // least sure word's.
    static void joinWords(LxArray* items);

    // The gap (points) from which left and right, neighbours on a line, are apart.
    static double wordSpaceLimit(const Lx_TextInfo& left, const Lx_TextInfo& right);
};

} // namespace sw
