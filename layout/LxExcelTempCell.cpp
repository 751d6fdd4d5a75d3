/*
 * Hands the items to the base band, which copies the list, and supplies the type name.
 */
#include "layout/LxExcelTempCell.h"

namespace sw {

LxExcelTempCell::LxExcelTempCell(const LxArray* items)
    : LxExcelTempBand(items)
{
}

LxExcelTempCell::~LxExcelTempCell() = default;

const char* LxExcelTempCell::className() const
{
    return "LxExcelTempCell";
}

} // namespace sw
