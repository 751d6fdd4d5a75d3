#pragma once

// LxExcelRunTextProperty: the font properties of one text run (size, name, style, colour),
// used to compare runs while merging and choosing fonts, and to write a run's properties.
//
// A record made without an item is Times New Roman, 12 points, black, plain, charset 134,
// family "3", scheme 2. runProperties() fills it from an item. Nothing here fails.

#include "foundation/LxObject.h"
#include "foundation/LxString.h"
#include "layout/TextLook.h"

#include <cstdint>

namespace sw {

class Lx_TextInfo;

class LxExcelRunTextProperty : public LxObject, public TextLook {
public:
    LxExcelRunTextProperty();
    ~LxExcelRunTextProperty() override;
    LxExcelRunTextProperty* copy() const override;
    const char* className() const override;

    // An autoreleased record with the item's run properties.
    static LxExcelRunTextProperty* runProperties(const Lx_TextInfo& item);
    // Sets size, font name, the look (colour, bold, italic) and the extra flag from item; the
    // other fields keep their values.
    void takeFrom(const Lx_TextInfo& item);

    // Same size (exact) and colour: neighbouring pieces may be joined.
    static bool sameRunStyle(const LxExcelRunTextProperty& a, const LxExcelRunTextProperty& b);
    // sameRunStyle of the two items' run properties, without making the records (the merge
    // passes ask it for every pair of neighbours).
    static bool sameRunStyle(const Lx_TextInfo& a, const Lx_TextInfo& b);
    // Same size, font name (byte-wise), colour and family text; bold and italic are not
    // compared. Runs that differ here need rich text.
    static bool sameRunFormat(const LxExcelRunTextProperty& a, const LxExcelRunTextProperty& b);

    double size = 12.0;
    std::int32_t charset = 134;
    LxString name;
    LxString family;
    std::int32_t scheme = 2;
    std::uint8_t extraFlag = 0;

private:
    LxExcelRunTextProperty(const LxExcelRunTextProperty& other);
};

} // namespace sw
