#pragma once

// LxExcelTempCell: a vertical band of a page: items that overlap horizontally, directly or
// through a chain of neighbours. Its children are row bands (LxExcelTempRow).

#include "layout/LxExcelTempBand.h"

namespace sw {

class LxExcelTempCell : public LxExcelTempBand {
public:
    // A band holding the same items as items (retained); no children yet.
    explicit LxExcelTempCell(const LxArray* items);
    ~LxExcelTempCell() override;
    const char* className() const override;
};

} // namespace sw
