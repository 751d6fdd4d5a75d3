/*
 * Supplies the destructor and class name of the page margins.
 */
#include "layout/LxExcelPageMargin.h"

namespace sw {

LxExcelPageMargin::~LxExcelPageMargin() = default;

const char* LxExcelPageMargin::className() const
{
    return "LxExcelPageMargin";
}

} // namespace sw
