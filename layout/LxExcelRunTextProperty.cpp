/*
 * Fills font records from text items and compares them at two levels: sameRunStyle looks at size
 * and colour, sameRunFormat also at font name and family.
 */
#include "layout/LxExcelRunTextProperty.h"

#include "layout/Lx_TextInfo.h"

namespace sw {

LxExcelRunTextProperty::LxExcelRunTextProperty()
    : name("Times New Roman")
    , family("3")
{
}

LxExcelRunTextProperty::LxExcelRunTextProperty(const LxExcelRunTextProperty& other) = default;

LxExcelRunTextProperty::~LxExcelRunTextProperty() = default;

LxExcelRunTextProperty* LxExcelRunTextProperty::copy() const
{
    return new LxExcelRunTextProperty(*this);
}

const char* LxExcelRunTextProperty::className() const
{
    return "LxExcelRunTextProperty";
}

LxExcelRunTextProperty* LxExcelRunTextProperty::runProperties(const Lx_TextInfo& item)
{
    auto* properties = new LxExcelRunTextProperty();
    properties->takeFrom(item);
    properties->autorelease();
    return properties;
}

void LxExcelRunTextProperty::takeFrom(const Lx_TextInfo& item)
{
    size = item.displayFontSize;
    // The constructor has already put "Times New Roman" here, and appending without clearing would
    // run the two names together. Family is not taken from the item, so records from runProperties
    // all keep "3" and differ in it only if it is set afterwards.
    name.clear();
    name.appendString(&item.fontName);
    look() = item.look();
    extraFlag = item.fourthFlag;
}

bool LxExcelRunTextProperty::sameRunStyle(
    const LxExcelRunTextProperty& a, const LxExcelRunTextProperty& b)
{
    // Sizes are compared without tolerance, so 10 and 10.01 points count as different.
    return a.size == b.size && a.colour() == b.colour();
}

bool LxExcelRunTextProperty::sameRunStyle(const Lx_TextInfo& a, const Lx_TextInfo& b)
{
    return Lx_TextInfo::sameSize(a, b) && a.colour() == b.colour();
}

bool LxExcelRunTextProperty::sameRunFormat(
    const LxExcelRunTextProperty& a, const LxExcelRunTextProperty& b)
{
    return a.size == b.size && a.name.compare(&b.name) == 0 && a.colour() == b.colour()
        && a.family.compare(&b.family) == 0;
}

} // namespace sw
