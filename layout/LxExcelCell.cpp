/*
 * Builds an empty cell and replaces its content, type and value, recording that a value was set.
 */
#include "layout/LxExcelCell.h"

namespace sw {

namespace {

void replaceText(LxString& target, std::string_view text)
{
    // Cleared first because appendBytes() adds to what is there.
    target.clear();
    target.appendBytes(text.data(), static_cast<std::int32_t>(text.size()));
}

} // namespace

LxExcelCell::LxExcelCell()
    : type("s")
    , value("-1")
    , content_(LxRef<LxExcelStringItem>::adopt(new LxExcelStringItem()))
{
}

LxExcelCell::~LxExcelCell() = default;

const char* LxExcelCell::className() const
{
    return "LxExcelCell";
}

void LxExcelCell::setContent(LxExcelStringItem* content)
{
    // A null is ignored and the old content stays, which keeps content() non-null.
    if (content != nullptr) {
        content_ = LxRef<LxExcelStringItem>::retain(content);
    }
}

void LxExcelCell::setType(std::string_view text)
{
    replaceText(type, text);
}

void LxExcelCell::setValue(std::string_view text)
{
    replaceText(value, text);
    hasValue_ = true;
}

} // namespace sw
