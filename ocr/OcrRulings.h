#pragma once

// OcrRulings: the ruling lines of a page's black and white image (the recogniser's, of the
// upright, straightened page): runs of ink across or down the page at least kMinLength long,
// which no letter is, and at most kMaxThickness thick, which leaves out filled areas (a
// photograph, a black box). A line broken by the scan comes out in pieces; whoever uses them
// joins what lies on one line. Filled areas break no line that meets them (see kBlockFill).
// Nothing here fails: a Pix Leptonica cannot work on gives no
// lines.

#include "ocr/OcrPage.h"

#include <cstddef>
#include <vector>

struct Pix;

namespace sw {

// A filled rectangle of the black and white page (a shaded cell or band, black once
// binarised), in its pixels; ends one past the last pixel.
struct FilledArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class OcrRulings {
public:
    // Inches: a quarter inch is wider than any letter or dash of body text and shorter than
    // the narrowest ruled column...
    static constexpr double kMinLength = 0.25;
    // ...and a line is at most about 3 points thick.
    static constexpr double kMaxThickness = 0.042;
    // Filled areas (anything a square thicker than a line fits in) break the lines that meet
    // them. One that fills this share of its bounding box is a rectangle, a shaded cell: its
    // sides where at least kEdgeMeetings lines end are lines too, and a line that meets it on
    // both sides at one height runs on under it.
    static constexpr double kBlockFill = 0.9;
    static constexpr std::size_t kEdgeMeetings = 2;

    // The lines of binary (1 bit, set for ink) at dpi, in its pixels; with filled, its
    // filled rectangles too.
    static std::vector<OcrLine> find(
        Pix* binary, int dpi, std::vector<FilledArea>* filled = nullptr);
};

} // namespace sw
