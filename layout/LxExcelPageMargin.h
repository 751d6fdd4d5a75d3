#pragma once

// LxExcelPageMargin: the six page margins of a worksheet (left, right, top,
// bottom, header, footer), all 0 when created. Embedded in the page.

#include "foundation/LxObject.h"

namespace sw {

class LxExcelPageMargin : public LxObject {
public:
    LxExcelPageMargin() = default;
    ~LxExcelPageMargin() override;
    const char* className() const override;

    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    double header = 0.0;
    double footer = 0.0;
};

} // namespace sw
