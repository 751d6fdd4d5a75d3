#include "layout/LxExcelManager.h"

#include "layout/LxExcelStyle.h"

namespace sw {

LxExcelManager::LxExcelManager()
    : styleSheet(new LxExcelStyle())
{
}

LxExcelManager::~LxExcelManager()
{
    styleSheet->release();
}

const char* LxExcelManager::className() const
{
    return "LxExcelManager";
}

} // namespace sw
