#pragma once

// OcrPage: what the recogniser read on one page: its words with their boxes and confidences,
// the ruling lines its ink draws, and how the page was turned and straightened first. Positions are
// pixels of the upright, straightened page (origin top-left, y downward), `width` by `height` at
// `dpi`.

#include <string>
#include <vector>

namespace sw {

struct OcrWord {
    std::string text; // UTF-8, never empty or blank
    // The word's ink.
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    // Its text line's ascender and descender lines at the word (from the line's baseline and
    // heights): the same for every word of a line, so that a line reads as one height.
    double lineTop = 0;
    double lineBottom = 0;
    double baseline = 0; // the line's baseline at the word
    float confidence = 0; // 0..100, as the recogniser rates the word
};

// A straight line of ink across or down the page, long beyond any letter: a ruling.
struct OcrLine {
    bool across = true; // a line across (horizontal), else down
    double position = 0; // the middle of its thickness: y of a line across, x of one down
    double start = 0; // its left (across) or top (down) end
    double end = 0;
    double thickness = 0; // its ink per pixel of length
};

struct OcrPage {
    int width = 0;
    int height = 0;
    int dpi = 0;
    // Degrees clockwise the page was turned to stand upright (0, 90, 180 or 270), and the
    // small angle it was straightened by.
    int turn = 0;
    double skewDegrees = 0;
    std::vector<OcrWord> words; // in the recogniser's reading order
    std::vector<OcrLine> lines; // by direction, then position
};

} // namespace sw
