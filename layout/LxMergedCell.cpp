/*
 * Stores the four bounds as given, without ordering or range checks; copy() returns a new heap
 * object holding the same values.
 */
#include "layout/LxMergedCell.h"

namespace sw {

LxMergedCell::LxMergedCell(float top, float left, float bottom, float right)
    : firstRow(top)
    , firstColumn(left)
    , lastRow(bottom)
    , lastColumn(right)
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
