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

void LxExcelManager::takePageTexts(const LxArray* items)
{
    const LxDocumentEvidence::Questions open
        = evidence.takeTexts(items, thousandSeparator, countPageClues);
    countPageClues = true;
    if (open.any() && readAhead) {
        readAhead(open);
    }
}

const char* LxExcelManager::className() const
{
    return "LxExcelManager";
}

} // namespace sw
