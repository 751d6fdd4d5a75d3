/*
 * Implements a worksheet column as a cells list made with it, filled in the order addCell is
 * called.
 */
#include "layout/LxExcelColumn.h"

#include "layout/LxExcelCell.h"

namespace sw {

LxExcelColumn::LxExcelColumn()
    : cells_(LxRef<LxArray>::adopt(new LxArray()))
{
}

LxExcelColumn::~LxExcelColumn() = default;

const char* LxExcelColumn::className() const
{
    return "LxExcelColumn";
}

void LxExcelColumn::addCell(LxExcelCell* cell)
{
    cells_->addObject(cell);
}

} // namespace sw
