#pragma once

// OcrMarks: the small marks of a line checked against the ink they stand for. The recogniser
// reads the letters of a word well but its dashes and points poorly: an en dash between two
// numbers comes out as a hyphen ("(1.1-1.2)"), and the decimal point of small print goes
// missing ("779" for 77.9). Both marks are plain to measure on the page: a dash's length says
// which dash it is, and a point is a dot on the baseline between two digits. Each word is
// mended only where the ink and the text agree on how many marks there are; anything else
// stays as read. Nothing here fails.

#include "ocr/InkMap.h"
#include "ocr/OcrPage.h"

#include <vector>

namespace sw {

class OcrMarks {
public:
    // A dash between two letters or digits is a hyphen up to kHyphenLengths line heights
    // long, an en dash up to kEnDashLengths, and an em dash beyond (line height: ascender to
    // descender line, about 0.95 font sizes). Measured on scans of Times, Helvetica, Arial
    // and Myriad faces at 200 dpi read at 300: hyphens 0.25 to 0.32 line heights, en dashes
    // 0.39 to 0.53, em dashes from 0.73. A dash at the start or the end of a word (a minus
    // sign, a word broken at the line's end) is left as read.
    static constexpr double kHyphenLengths = 0.36;
    static constexpr double kEnDashLengths = 0.64;
    // A line's height in the heights of its capitals and digits (0.95 / 0.72).
    static constexpr double kLineHeightsPerCap = 1.32;
    // The dash this many pixels long is on a line lineHeight pixels high.
    static const char* dashOfLength(double length, double lineHeight);
    // Makes each word's dashes the ones its ink shows.
    static void mendDashes(const std::vector<InkBlob>& blobs, std::vector<OcrWord>& words);

    // Between two digits of a number (a word of digits, brackets, signs and marks), the mark
    // its ink shows: a point (a dot on the baseline) or a comma (reaching below it), where the
    // text has another mark there or none. A piece of ink smaller than kLeastMark line
    // heights is a speck, no mark.
    static constexpr double kLeastMark = 0.1;
    static void mendPoints(const std::vector<InkBlob>& blobs, std::vector<OcrWord>& words);

    // A number the recogniser read as two words, split at its point ("987" and "-50" for
    // 987.50: monospaced faces leave wide gaps around a point): the two become one where
    // the ink shows a point or a comma between them, closer to the digits on both sides
    // than kMostMarkGap digit widths.
    static constexpr double kMostMarkGap = 0.8;
    static void joinSplitNumbers(const std::vector<InkBlob>& blobs, std::vector<OcrWord>& words);

    // The line height of word's line: the middle one of the words that stand on its baseline
    // (a single word's own line can be measured from too few letters).
    static double lineHeightAt(const std::vector<OcrWord>& words, const OcrWord& word);
};

} // namespace sw
