/*
 * Gives a band its two lists and lets either be replaced. The constructor copies the list it
 * receives, so adding or removing entries in the band leaves the source list alone.
 */
#include "layout/LxExcelTempBand.h"

namespace sw {

namespace {

void replaceList(LxRef<LxArray>& field, LxArray* list)
{
    if (list != nullptr) {
        // Shares the caller's list instead of copying it, unlike the constructor.
        field = LxRef<LxArray>::retain(list);
    }
}

} // namespace

LxExcelTempBand::LxExcelTempBand(const LxArray* items)
    : items_(LxRef<LxArray>::adopt(items != nullptr ? items->copy() : new LxArray()))
    , children_(LxRef<LxArray>::adopt(new LxArray()))
{
}

LxExcelTempBand::~LxExcelTempBand() = default;

void LxExcelTempBand::setItems(LxArray* items)
{
    replaceList(items_, items);
}

void LxExcelTempBand::setChildren(LxArray* children)
{
    replaceList(children_, children);
}

} // namespace sw
