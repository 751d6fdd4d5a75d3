#include "layout/LxExcelManager.h"

namespace sw {

LxExcelManager::LxExcelManager() = default;

LxExcelManager::~LxExcelManager() = default;

const char* LxExcelManager::className() const
{
    return "LxExcelManager";
}

} // namespace sw
