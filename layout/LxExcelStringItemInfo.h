#pragma once

// LxExcelStringItemInfo: the measured box of a cell's content (the union box of its runs),
// kept as width, height, x, y in page points; all 0 when created. Embedded in
// LxExcelStringItem.

#include "foundation/LxObject.h"

namespace sw {

class LxExcelStringItemInfo : public LxObject {
public:
    struct Box {
        double width = 0.0;
        double height = 0.0;
        double x = 0.0;
        double y = 0.0;
    };

    LxExcelStringItemInfo() = default;
    LxExcelStringItemInfo(const LxExcelStringItemInfo& other) = default;
    ~LxExcelStringItemInfo() override;
    const char* className() const override;

    Box box;
};

} // namespace sw
