#include "layout/LxExcelColumn.h"

#include "foundation/LxArray.h"
#include "layout/LxExcelCell.h"

namespace sw {

LxExcelColumn::LxExcelColumn()
    : cells_(new LxArray())
{
}

LxExcelColumn::~LxExcelColumn()
{
    cells_->release();
}

const char* LxExcelColumn::className() const
{
    return "LxExcelColumn";
}

void LxExcelColumn::addCell(LxExcelCell* cell)
{
    cells_->addObject(cell);
}

} // namespace sw
