#pragma once

// LxExcelTempRow: a horizontal band of a page: items that overlap vertically, directly or
// through a chain of neighbours. Its children are column bands (LxExcelTempCell).

#include "layout/LxExcelTempBand.h"

namespace sw {

class LxExcelTempRow : public LxExcelTempBand {
public:
    // A band holding the same items as items (retained); no children yet.
    explicit LxExcelTempRow(const LxArray* items);
    ~LxExcelTempRow() override;
    const char* className() const override;
};

} // namespace sw
