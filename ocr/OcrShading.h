#pragma once

// OcrShading: the text of shaded cells and bands. The recogniser's black and white page
// turns a grey fill solid black where it is darker than the page's threshold, and the words
// printed on it are gone from that image (OcrRulings finds such areas: filled rectangles).
// The grey pixels still hold them: the area's own threshold (between the text's grey and the
// shading's) parts them, dark text on light shading or light text on dark, and the text,
// dark on white, alone on an image of its own, is read again. The rules that cross the area
// or frame it go first (ink that reaches its edge and runs along it). Nothing here fails.

#include "ocr/GreyImage.h"
#include "ocr/OcrPage.h"
#include "ocr/OcrRulings.h"

#include <vector>

namespace sw {

class OcrShading {
public:
    // The text's grey and the shading's differ by this much at least (on 0..255), or the
    // area is one grey: a black box, a photograph's shadow.
    static constexpr double kLeastContrast = 60;
    // The text's share of the area: less is specks, more is no text on a shading.
    static constexpr double kLeastText = 0.003;
    static constexpr double kMostText = 0.45;
    // Areas less than this high or wide (inches) hold no line of text.
    static constexpr double kLeastSide = 0.08;
    // Ink that reaches the area's edge is a rule when it runs this share of the area's side
    // or kRuleLength inches along it (letters cut by the edge stay).
    static constexpr double kRuleShare = 0.9;
    static constexpr double kRuleLength = 0.25;
    // A word read on the shading counts from this confidence. Where it covers kOverlap of a
    // word of the page's reading (of the smaller of the two), that word stays unless it was
    // read below kDoubtful and less sure than this one.
    static constexpr float kLeastConfidence = 50.0F;
    static constexpr double kOverlap = 0.3;
    static constexpr float kDoubtful = 60.0F;
    // White around the text on its image, in inches.
    static constexpr double kPad = 0.1;

    // The text of area of page, dark on white, kPad around it, at page's dpi; an empty image
    // when the area holds no text.
    static GreyImage imageOf(const GreyImage& page, const FilledArea& area);
    static int padOf(int dpi);
    // The words read on imageOf(page, area), where they stand on the page, added to words:
    // each sure enough, where no sure word of words stands (doubtful ones it covers go).
    static void addRead(
        const FilledArea& area, int dpi, std::vector<OcrWord> read, std::vector<OcrWord>& words);
};

} // namespace sw
