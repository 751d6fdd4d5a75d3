#pragma once

// LxExcelRow: one row of a worksheet: its number (1-based), its cells in column order, the
// spans text ("1:<last column>") and its rect (y = top edge, height = row height in points).
//
// The row owns its cells list; the list retains the cells (which the columns hold too).

#include "foundation/LxArray.h"
#include "foundation/LxObject.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"
#include "layout/LxRectangle.h"

#include <cstdint>
#include <string_view>

namespace sw {

class LxExcelCell;

class LxExcelRow : public LxObject {
public:
    // Number 1, no cells, spans "1:1", custom height.
    LxExcelRow();
    ~LxExcelRow() override;
    // The cells list belongs to this row alone.
    LxExcelRow(const LxExcelRow&) = delete;
    const char* className() const override;

    LxArray* cells() const { return cells_.get(); }
    void addCell(LxExcelCell* cell);
    void setSpans(std::string_view text);

    std::int32_t number = 1;
    LxString spans;
    LxRectangle rect;
    std::uint8_t customHeight = 1;

private:
    LxRef<LxArray> cells_;
};

} // namespace sw
