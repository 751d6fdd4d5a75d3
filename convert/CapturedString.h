#pragma once

#include "foundation/ReadingFrame.h"
#include "foundation/RgbColour.h"

#include <string>

namespace sw {

// One string operand drawn by a page (a Tj string, one string element of a TJ array, or the
// string of ' and "), or one piece of it between column gaps, as the text capture device
// records it. Texts are UTF-8. Positions are in points, y downward, in the reading frame of
// the string's direction: the displayed page (crop box, page rotation applied) turned by
// quarter turns so that the string runs left to right (ReadingFrame); for upright text,
// the page itself. x, y, top and bottom went through single precision. A string at another
// angle (oblique) is measured by its bounding box in the frame of the nearest quarter
// turn: x and width, top and bottom are that box's, height its height.
struct CapturedString {
    std::string text; // every Unicode value of every character code, ligatures spelt out
    std::string fontName; // subset tag and style suffix removed
    RgbColour fill; // the fill colour, which text is drawn in
    // Carried along for the text items, which expect them; nothing in the capture changes
    // them.
    RgbColour secondColour {255, 255, 255};
    double displayFontSize = 0; // font size as shown on the page
    double fontSize = 0; // the Tf operand
    bool bold = false;
    bool italic = false;
    bool extraFlag1 = false; // the text items carry two more flags, never set here
    bool extraFlag2 = false;
    double x = 0; // start point on the baseline, text rise included
    double y = 0;
    double width = 0; // horizontal advance of the whole string or piece
    double height = 0; // displayFontSize x (|ascent| + |descent|)
    double top = 0; // em-box top line
    double reserved = 0;
    double bottom = 0; // descender line
    // The frame the geometry above is in; its quarter turns are the string's direction.
    ReadingFrame frame;
    bool oblique = false; // farther from the frame's direction than a small tilt
    float angle = 0; // the baseline's angle anticlockwise on the page, degrees [0, 360)

    // Drawn neither filled nor stroked (render mode 3 or 7): the hidden text layer that
    // scanners and OCR programs lay over a page image.
    bool invisible = false;
    // The advance of the blank glyphs at the start and at the end of the record, in page
    // points along its line (kept for invisible records only, whose word box leaves them
    // out; 0 otherwise).
    double blankBefore = 0;
    double blankAfter = 0;
    // A word box without a font: a word read by OCR, or a word of a hidden text layer over a
    // scan. Its box is where the word's letters stand, its size comes from its line's height,
    // and font, bold, italic and colour are unknown.
    bool wordBox = false;
    // How sure the OCR was of the word, 0..100 (100 for every other record).
    float confidence = 100;
};

} // namespace sw
