/*
 * Sets up and duplicates the run list behind one cell's content. Both public constructors create
 * the list at once, so addRun can append without a null check.
 */
#include "layout/LxExcelStringItem.h"

#include "layout/Lx_TextInfo.h"

namespace sw {

LxExcelStringItem::LxExcelStringItem()
    : runs_(LxRef<LxArray>::adopt(new LxArray()))
{
}

LxExcelStringItem::LxExcelStringItem(std::int32_t atRow, std::int32_t atColumn)
    : row(atRow)
    , column(atColumn)
    , runs_(LxRef<LxArray>::adopt(new LxArray()))
{
}

// The list is duplicated, not shared, so adding a run to the copy leaves the original's list
// unchanged.
LxExcelStringItem::LxExcelStringItem(const LxExcelStringItem& other)
    : LxObject(other)
    , row(other.row)
    , column(other.column)
    , rowSpan(other.rowSpan)
    , columnSpan(other.columnSpan)
    , info(other.info)
    , runs_(LxRef<LxArray>::adopt(other.runs_->copy()))
{
}

LxExcelStringItem::~LxExcelStringItem() = default;

LxExcelStringItem* LxExcelStringItem::copy() const
{
    return new LxExcelStringItem(*this);
}

const char* LxExcelStringItem::className() const
{
    return "LxExcelStringItem";
}

void LxExcelStringItem::addRun(Lx_TextInfo* run)
{
    runs_->addObject(run);
}

} // namespace sw
