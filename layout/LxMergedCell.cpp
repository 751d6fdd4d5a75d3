#include "layout/LxMergedCell.h"

namespace sw {

LxMergedCell::LxMergedCell(float firstRow, float firstColumn, float lastRow, float lastColumn)
    : firstRow(firstRow)
    , firstColumn(firstColumn)
    , lastRow(lastRow)
    , lastColumn(lastColumn)
{
}

LxMergedCell::~LxMergedCell() = default;

LxMergedCell* LxMergedCell::copy() const
{
    return new LxMergedCell(*this);
}

const char* LxMergedCell::className() const
{
    return "LxMergedCell";
}

} // namespace sw
