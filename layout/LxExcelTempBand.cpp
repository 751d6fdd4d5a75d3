#include "layout/LxExcelTempBand.h"

#include "foundation/LxArray.h"

namespace sw {

namespace {

void replaceList(LxArray*& field, LxArray* list)
{
    if (list == nullptr || list == field) {
        return;
    }
    list->retain();
    field->release();
    field = list;
}

} // namespace

LxExcelTempBand::LxExcelTempBand(const LxArray* items)
    : items_(items != nullptr ? items->copy() : new LxArray())
    , children_(new LxArray())
{
}

LxExcelTempBand::~LxExcelTempBand()
{
    children_->release();
    items_->release();
}

void LxExcelTempBand::setItems(LxArray* items)
{
    replaceList(items_, items);
}

void LxExcelTempBand::setChildren(LxArray* children)
{
    replaceList(children_, children);
}

} // namespace sw
