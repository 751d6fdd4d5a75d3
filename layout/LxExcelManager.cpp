#include "layout/LxExcelManager.h"

namespace sw {

LxExcelManager::LxExcelManager()
    : styleSheet_(LxRef<LxExcelStyle>::adopt(new LxExcelStyle()))
{
}

LxExcelManager::~LxExcelManager() = default;

const char* LxExcelManager::className() const
{
    return "LxExcelManager";
}

} // namespace sw
