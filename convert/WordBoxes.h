#pragma once

// WordBoxes: records of word boxes without fonts (CapturedString::wordBox), made from the
// words OCR read on a page, or from a hidden text layer's records. Both become the same kind
// of record: the word's extent along its line, its line's height, a size from that height,
// no font name, black, neither bold nor italic, so that both give the analysis the same
// evidence. Nothing here fails.

#include "convert/CapturedString.h"
#include "foundation/PageShape.h"

#include <vector>

namespace sw {

struct OcrPage;

class WordBoxes {
public:
    // The words of an OCR page in page points (pixels x 72 / dpi), in reading order, and its
    // ruling lines as the shapes of stroked segments (black, as thick as their ink), levelled
    // with the words, so that the rulings are read as a drawn page's are.
    static void fromOcr(
        const OcrPage& page, std::vector<CapturedString>& records, std::vector<PageShape>& shapes);
    // Turns a hidden text layer's records into word boxes: blanks at their ends leave the
    // text and the box (but for the recogniser's layers, whose box holds the blank after a
    // word); records with nothing but blanks go.
    static void fromHiddenLayer(std::vector<CapturedString>& records);
    // The font of the hidden layers the recogniser writes (its PDF output, and the OCR
    // programs built on it): it draws each word and the blank after it stretched over the
    // word's letters, so the blank is inside the word's box.
    static constexpr char kRecognisersFont[] = "GlyphLessFont";
    // Levels word boxes whose lines slope (a text layer laid over a scan that was not
    // straightened): the median slope between neighbouring words of a line, when it is
    // between kLeastSlope and kMostSlope, is turned out of every box's place (and out of
    // shapes, when given).
    static void straighten(
        std::vector<CapturedString>& records, std::vector<PageShape>* shapes = nullptr);
    static constexpr double kLeastSlope = 0.0005; // 0.03 degrees: nothing to level
    static constexpr double kMostSlope = 0.09; // 5 degrees: not a skew but turned text

    // The font size shown for a line this many points high (ascenders to descenders), in
    // half points as fonts are set.
    static double sizeFromHeight(double lineHeight);
    // A line's height from its ascenders to its descenders, in font sizes, for Latin faces
    // (Helvetica, Arial 0.93, Times 0.90).
    static constexpr double kLineHeightEms = 0.92;
    // Its parts above and below the baseline.
    static constexpr double kAscenderEms = 0.72;
    static constexpr double kDescenderEms = kLineHeightEms - kAscenderEms;
};

} // namespace sw
