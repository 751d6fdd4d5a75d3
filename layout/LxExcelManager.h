#pragma once

// LxExcelManager: the workbook-level state that the analysis of every page reads and
// writes: the number-typing and alignment switches, the running shared-string count and the
// style sheet. One per workbook job; pages refer to it without owning it.
//
// The manager creates its style sheet, with the default records, when it is constructed and
// releases it when it is destroyed.

#include "foundation/LxObject.h"
#include "foundation/LxRef.h"
#include "layout/LxExcelStyle.h"

#include <cstdint>

namespace sw {

class LxExcelManager : public LxObject {
public:
    LxExcelManager();
    ~LxExcelManager() override;
    // One per workbook: pages share it by pointer.
    LxExcelManager(const LxExcelManager&) = delete;
    const char* className() const override;

    // Fonts, number formats and cell formats of the workbook (owned; never null).
    LxExcelStyle* styleSheet() const { return styleSheet_.get(); }
    // 0: groups of thousands separated by commas, decimal point; 1: dots, decimal comma.
    std::int32_t thousandSeparator = 0;
    // 1: text cells are always left aligned.
    std::uint8_t forceLeft = 0;
    // 0: no cell is typed as a number.
    std::uint8_t recogniseNumbers = 1;
    // Shared-string entries made so far in this workbook; an entry's index is the count
    // after it was added, minus 1.
    std::int32_t sharedStringCount = 0;

private:
    LxRef<LxExcelStyle> styleSheet_;
};

} // namespace sw
