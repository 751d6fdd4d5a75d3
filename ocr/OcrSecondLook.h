#pragma once

// OcrSecondLook: what the recogniser's reading of a whole page leaves out, found on the ink
// and handed back to be read once more. Reading sparse text, the recogniser drops lone
// characters (a table column of single digits, the zeros of a column of percentages) and
// lone dashes: their ink is there, letter-sized, on a line that holds words, and nothing read
// covers it. Each such piece of ink (with its neighbours of the same line, a word of them)
// becomes a region to read by itself, put on a clean white image of its own: there, without
// the specks and rulings around it, a single character reads well. A lone bar at dash height
// needs no reading: its length says which dash it is. And a word read with doubt, with the
// words beside it on its line, is read once more the same way as one line (a number split
// and garbled at its point, "752 -ol1" for 752.51; a dash among specks read as letters): the
// new reading stands where it is surer and covers the same ink. Nothing here fails.

#include "ocr/GreyImage.h"
#include "ocr/InkMap.h"
#include "ocr/OcrPage.h"

#include <vector>

namespace sw {

// Letter-sized ink that no word read covers, on a line of words.
struct InkRegion {
    int left = 0;
    int top = 0;
    int right = 0; // one past
    int bottom = 0;
    std::vector<InkBlob> blobs; // its pieces of ink, marks (points, commas) among them
    // The line it stands on, from the nearest word read on it.
    double lineTop = 0;
    double lineBottom = 0;
    double baseline = 0;
    double letterHeight = 0; // that word's height
};

class OcrSecondLook {
public:
    // A piece of ink is letter-sized from kLeastHeight to kMostHeight times the height of the
    // nearest word read on its line, and no wider than kMostWidth times it (wider ink is a
    // ruling or a picture). Pieces closer than kJoinGap times that height make one word.
    static constexpr double kLeastHeight = 0.5;
    static constexpr double kMostHeight = 1.3;
    static constexpr double kMostWidth = 1.5;
    static constexpr double kJoinGap = 0.6;
    // A lone dash: a bar from kShortestDash to kLongestDash line heights long.
    static constexpr double kShortestDash = 0.2;
    static constexpr double kLongestDash = 1.4;
    // A word read again counts from this confidence (a clean single character reads at 90
    // and more; what is not text reads below 40).
    static constexpr float kLeastConfidence = 40.0F;
    // The confidence given to a dash found by its measure.
    static constexpr float kDashConfidence = 90.0F;
    // White around a region's ink on its image, in its letter heights (at least kLeastPad
    // pixels).
    static constexpr double kPadHeights = 1.0;
    static constexpr int kLeastPad = 8;

    // A word read below this confidence is read again, with its neighbours on its line
    // closer than kJoinGap of their height; the new reading replaces them where its words
    // are no longer doubtful, at least kSurer surer than the least sure of them, and cover
    // kCover of their width.
    static constexpr float kDoubtful = 60.0F;
    static constexpr float kSurer = 10.0F;
    static constexpr double kCover = 0.8;

    struct Reread {
        InkRegion region;
        std::vector<std::size_t> words; // indices of the words read there first
    };
    struct Plan {
        std::vector<InkRegion> regions; // to be read again
        std::vector<OcrWord> dashes; // found by measure, ready
        std::vector<Reread> rereads; // doubtful words to be read again
    };
    // What of blobs (the page's ink) words (what was read) leave unread.
    static Plan plan(const std::vector<InkBlob>& blobs, const std::vector<OcrWord>& words);

    // The region's ink alone on white, kPadHeights around it, at page's dpi.
    static GreyImage imageOf(const GreyImage& page, const InkRegion& region);
    // Where a word read on imageOf(page, region) stands on the page, and its line's.
    static OcrWord placed(const InkRegion& region, OcrWord word);
    // Whether words read again (placed) do better than the words of reread.
    static bool readsBetter(
        const Reread& reread, const std::vector<OcrWord>& first, const std::vector<OcrWord>& again);
    static int padOf(const InkRegion& region);
};

} // namespace sw
