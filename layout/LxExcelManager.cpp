/*
 * Collects each page's text clues and hands the questions they leave open to readAhead.
 */
#include "layout/LxExcelManager.h"

namespace sw {

LxExcelManager::LxExcelManager()
    : styleSheet_(LxRef<LxExcelStyle>::adopt(new LxExcelStyle()))
{
}

LxExcelManager::~LxExcelManager() = default;

void LxExcelManager::takePageTexts(const LxArray* items)
{
    const LxDocumentEvidence::Questions open
        = evidence.takeTexts(items, thousandSeparator, countPageClues);
    // Set before readAhead runs, so the callback can still switch it off for the next page.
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
