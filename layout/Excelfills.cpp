/*
 * Keeps the three texts of a fill as separate string objects, all created on construction, so the
 * getters have an object to return even for a colour nobody set; each setter swaps in a new
 * string.
 */
#include "layout/Excelfills.h"

namespace sw {

Excelfills::Excelfills()
    : Excelfills("none")
{
}

Excelfills::Excelfills(std::string_view patternType)
    : patternType_(LxRef<LxString>::adopt(new LxString(patternType)))
    , foregroundColor_(LxRef<LxString>::adopt(new LxString()))
    , backgroundColor_(LxRef<LxString>::adopt(new LxString()))
{
}

Excelfills::~Excelfills() = default;

void Excelfills::setPatternType(std::string_view text)
{
    patternType_ = LxRef<LxString>::adopt(new LxString(text));
}

void Excelfills::setForegroundColor(std::string_view text)
{
    foregroundColor_ = LxRef<LxString>::adopt(new LxString(text));
}

void Excelfills::setBackgroundColor(std::string_view text)
{
    backgroundColor_ = LxRef<LxString>::adopt(new LxString(text));
}

} // namespace sw
