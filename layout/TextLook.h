#pragma once

// TextLook: the colour of a piece of text and whether it is bold or italic (1 or 0 each),
// under the names all its holders use. A text item (Lx_TextInfo), its run properties
// (LxExcelRunTextProperty) and a style sheet font (ExcelFonts) derive from it, so the look
// passes from one to the next, and is compared, as one value.

#include "foundation/RgbColour.h"

#include <cstdint>

namespace sw {

struct TextLook : RgbColour {
    std::uint8_t bold = 0;
    std::uint8_t italic = 0;

    bool operator==(const TextLook&) const = default;

    TextLook& look() { return *this; }
    const TextLook& look() const { return *this; }
    RgbColour& colour() { return *this; }
    const RgbColour& colour() const { return *this; }
};

} // namespace sw
