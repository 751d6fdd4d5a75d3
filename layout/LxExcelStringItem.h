#pragma once

// LxExcelStringItem: the content of one cell: the text items (runs) that fall into it, its
// row and column (1-based), the further rows and columns it covers, and its measured box.
// One entry of the shared strings is written from its runs.
//
// The item owns its runs list (which retains the text items). copy() gives a new item with
// the same numbers and box and a new runs list holding the same text items.

#include "foundation/LxArray.h"
#include "foundation/LxObject.h"
#include "foundation/LxRef.h"
#include "layout/LxExcelStringItemInfo.h"

#include <cstdint>

namespace sw {

class Lx_TextInfo;

class LxExcelStringItem : public LxObject {
public:
    LxExcelStringItem();
    LxExcelStringItem(std::int32_t row, std::int32_t column);
    ~LxExcelStringItem() override;
    LxExcelStringItem* copy() const override;
    const char* className() const override;

    // The runs in the order they were added (never null).
    LxArray* runs() const { return runs_.get(); }
    void addRun(Lx_TextInfo* run);

    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t rowSpan = 0;
    std::int32_t columnSpan = 0;
    LxExcelStringItemInfo info;

private:
    LxExcelStringItem(const LxExcelStringItem& other);

    LxRef<LxArray> runs_;
};

} // namespace sw
