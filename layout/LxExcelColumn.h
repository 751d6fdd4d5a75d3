#pragma once

// LxExcelColumn: one column of a worksheet: its number (1-based), its cells in row order and
// its rect (x = left edge, width = column width in points).
//
// The column owns its cells list; the list retains the cells (which the rows hold too).

#include "foundation/LxObject.h"
#include "layout/LxRectangle.h"

#include <cstdint>

namespace sw {

class LxArray;
class LxExcelCell;

class LxExcelColumn : public LxObject {
public:
    // Number 0, no cells, custom width.
    LxExcelColumn();
    ~LxExcelColumn() override;
    const char* className() const override;

    LxArray* cells() const { return cells_; }
    void addCell(LxExcelCell* cell);

    std::int32_t number = 0;
    LxRectangle rect;
    std::uint8_t customWidth = 1;

private:
    LxArray* cells_;
};

} // namespace sw
