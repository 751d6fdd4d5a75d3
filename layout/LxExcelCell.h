#pragma once

// LxExcelCell: one cell of a worksheet: its content (owned), its value and type, and the
// index of its cell format in the style sheet (-1: none).
//
// A new cell has an empty content item, type "s" and value "-1" (no value). The same cell is
// held by its row and its column at once. Nothing here fails.

#include "foundation/LxObject.h"
#include "foundation/LxString.h"

#include <cstdint>
#include <string_view>

namespace sw {

class LxExcelStringItem;

class LxExcelCell : public LxObject {
public:
    LxExcelCell();
    ~LxExcelCell() override;
    const char* className() const override;

    // The content (never null). setContent retains the new content and releases the old.
    LxExcelStringItem* content() const { return content_; }
    void setContent(LxExcelStringItem* content);

    void setType(std::string_view text);
    void setValue(std::string_view text);

    // 1 when value is the decimal index of a shared string.
    std::uint8_t isSharedString = 0;
    std::int32_t styleIndex = -1;
    LxString type;
    LxString value;

private:
    LxExcelStringItem* content_;
};

} // namespace sw
