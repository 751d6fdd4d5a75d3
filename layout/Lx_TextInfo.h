#pragma once

// Lx_TextInfo: one string a PDF page drew (a text item), with its text, font, look (colour,
// bold, italic: TextLook) and box in page points (origin top-left, y downward). The analysis
// adds row, column and spans. The box is in the reading frame of the string's direction (the
// page turned so that it runs left to right; for upright text the page itself): the item
// keeps that frame, and whether the string runs at another angle (oblique; its box is then
// its bounding box in the frame of the nearest quarter turn). An item whose cell the
// analysis placed on the sheet of another direction (DirectionGroups) is measured in the
// sheet's frame from then on, and marked placed.
//
// Both texts are embedded by value, so a copy never shares them. The class-name text is
// "Lx_TextInfo" exactly: the numbering tells an item from a nested list by that text.
// Nothing here fails.

#include "foundation/LxObject.h"
#include "foundation/LxString.h"
#include "foundation/ReadingFrame.h"
#include "layout/TextLook.h"

#include <cstdint>
#include <string_view>

namespace sw {

class Lx_TextInfo : public LxObject, public TextLook {
public:
    // All numbers 0, both texts empty, second colour white.
    Lx_TextInfo();
    ~Lx_TextInfo() override;
    // A new item, retain count 1, owned by the caller; every field equal to this one's.
    Lx_TextInfo* copy() const override;
    const char* className() const override;
    const char* descriptionWithIndent(int level) override;

    // Replaces the text or the font name with bytes.
    void setText(std::string_view bytes);
    void setFontName(std::string_view bytes);

    double right() const { return x + width; }
    double bottom() const { return y + height; }

    // 1-based numbers, 0 until the numbering; spans count further rows / columns covered.
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::int32_t columnSpan = 0;
    std::int32_t rowSpan = 0;
    // The drawn characters exactly as drawn (UTF-8), and the font name from the capture.
    LxString text;
    LxString fontName;
    // Carried with the item; the analysis does not read it.
    RgbColour secondColour {255, 255, 255};
    // The size as shown on the page (points), and the Tf size operand (carried).
    double displayFontSize = 0.0;
    double fontSize = 0.0;
    // Carried; the fourth style byte goes into the run properties' extra flag.
    std::uint8_t thirdFlag = 0;
    std::uint8_t fourthFlag = 0;
    // Left edge (the string's start point), baseline (carried), advance width, height.
    double x = 0.0;
    double baselineY = 0.0;
    double width = 0.0;
    double height = 0.0;
    // Top edge: the top line of the em box.
    double y = 0.0;
    double reserved = 0.0;
    // The descender line (carried).
    double bottomY = 0.0;
    // The frame of the string's direction, and 1 when it runs at another angle than that.
    ReadingFrame frame;
    std::uint8_t oblique = 0;
    // 1 when the box is in the frame of the sheet it was placed on rather than in frame.
    std::uint8_t placed = 0;

    // A word box without a font (an OCR word, or a word of a hidden text layer over a scan):
    // its box is where its letters stand, its size comes from its line's height, and its font
    // name, bold, italic and colour say nothing. The analysis joins such words into phrases
    // by the gaps between their boxes (LxWordJoiner) and compares their sizes loosely.
    std::uint8_t wordBox = 0;
    // How sure the OCR was of the word (0..100; 100 for drawn text); a phrase joined from
    // words takes its least sure word's.
    float confidence = 100.0F;

    bool hasFont() const { return wordBox == 0; }
    // Below this confidence a word counts as read with low confidence: kept, and its cell
    // marked (filled orange in a workbook, "lowConfidence" in JSON Lines).
    static constexpr float kLowConfidence = 60.0F;
    bool isLowConfidence() const { return confidence < kLowConfidence; }
    // Whether a reader sees the same size in both: equal sizes, or, between word boxes,
    // sizes within kWordBoxSizeShare of each other (heights measured on pixels vary).
    static bool sameSize(const Lx_TextInfo& a, const Lx_TextInfo& b);
    static constexpr double kWordBoxSizeShare = 0.2;

private:
    Lx_TextInfo(const Lx_TextInfo& other);
};

} // namespace sw
