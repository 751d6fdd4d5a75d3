/*
 * Supplies the type name and destructor; the box holds plain numbers.
 */
#include "layout/LxExcelStringItemInfo.h"

namespace sw {

LxExcelStringItemInfo::~LxExcelStringItemInfo() = default;

const char* LxExcelStringItemInfo::className() const
{
    return "LxExcelStringItemInfo";
}

} // namespace sw
