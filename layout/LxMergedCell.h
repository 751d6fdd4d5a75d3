#pragma once

// LxMergedCell: one merged range of a worksheet as first row, first column, last row and
// last column (1-based, kept as single-precision floats; truncated when written).

#include "foundation/LxObject.h"

namespace sw {

class LxMergedCell : public LxObject {
public:
    LxMergedCell() = default;
    LxMergedCell(float firstRow, float firstColumn, float lastRow, float lastColumn);
    ~LxMergedCell() override;
    LxMergedCell* copy() const override;
    const char* className() const override;

    float firstRow = 0.0F;
    float firstColumn = 0.0F;
    float lastRow = 0.0F;
    float lastColumn = 0.0F;

private:
    LxMergedCell(const LxMergedCell& other) = default;
};

} // namespace sw
