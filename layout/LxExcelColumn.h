#pragma once

// LxExcelColumn: one column of a worksheet: its number (1-based), its cells in row order and
// its rect (x = left edge, width = column width in points).
//
// The column owns its cells list; the list retains the cells (which the rows hold too).

#include "foundation/LxArray.h"
#include "foundation/LxObject.h"
#include "foundation/LxRef.h"
#include "layout/LxRectangle.h"

#include <cstdint>

namespace sw {

class LxExcelCell;

class LxExcelColumn : public LxObject {
public:
    // Number 0, no cells, custom width.
    LxExcelColumn();
    ~LxExcelColumn() override;
    // The cells list belongs to this column alone.
    LxExcelColumn(const LxExcelColumn&) = delete;
    const char* className() const override;

    LxArray* cells() const { return cells_.get(); }
    void addCell(LxExcelCell* cell);

    std::int32_t number = 0;
    LxRectangle rect;
    std::uint8_t customWidth = 1;

private:
    LxRef<LxArray> cells_;
};

} // namespace sw
