/*
 * Keeps a font's name and decides when two records count as the same font; the pointer form of
 * setName() goes through the text form, and null gives an empty name rather than the default.
 */
#include "layout/ExcelFonts.h"

namespace sw {

ExcelFonts::ExcelFonts()
    : name_(LxRef<LxString>::adopt(new LxString("Times New Roman")))
{
}

ExcelFonts::~ExcelFonts() = default;

void ExcelFonts::setName(std::string_view name)
{
    name_ = LxRef<LxString>::adopt(new LxString(name));
}

void ExcelFonts::setName(const LxString* name)
{
    setName(name != nullptr ? name->view() : std::string_view());
}

bool ExcelFonts::isSameFont(const ExcelFonts& other) const
{
    return name_->compare(other.name_.get()) == 0 && charset == other.charset
        && family == other.family && look() == other.look() && size == other.size
        && scheme == other.scheme;
}

} // namespace sw
