/*
 * Leaves list handling to the base band and adds only its own type name.
 */
#include "layout/LxExcelTempRow.h"

namespace sw {

LxExcelTempRow::LxExcelTempRow(const LxArray* items)
    : LxExcelTempBand(items)
{
}

LxExcelTempRow::~LxExcelTempRow() = default;

const char* LxExcelTempRow::className() const
{
    return "LxExcelTempRow";
}

} // namespace sw
