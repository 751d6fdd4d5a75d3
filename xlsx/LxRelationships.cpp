/*
 * Sets both texts in the constructor's initializer list; no member function here changes them
 * afterwards.
 */
#include "xlsx/LxRelationships.h"

namespace sw {

LxRelationships::LxRelationships(std::string_view type, std::string_view target)
    : type_(type)
    , target_(target)
{
}

LxRelationships::~LxRelationships() = default;

const char* LxRelationships::className() const
{
    return "LxRelationships";
}

} // namespace sw
