#pragma once

// LxExcelCell: one cell of a worksheet: its content (owned), its value and type, and the
// index of its cell format in the style sheet (-1: none).
//
// A new cell has an empty content item, type "s" and value "-1" (no value). Whether a cell has
// a value is asked of hasValue(), never of the text: a number cell may store -1 itself. The
// same cell is held by its row and its column at once. Nothing here fails.

#include "foundation/LxObject.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"
#include "layout/LxExcelStringItem.h"

#include <cstdint>
#include <string_view>

namespace sw {

class LxExcelCell : public LxObject {
public:
    LxExcelCell();
    ~LxExcelCell() override;
    // A cell is held, not copied: its row and its column refer to the same object.
    LxExcelCell(const LxExcelCell&) = delete;
    const char* className() const override;

    // The content (never null). setContent retains the new content and releases the old.
    LxExcelStringItem* content() const { return content_.get(); }
    void setContent(LxExcelStringItem* content);

    void setType(std::string_view text);
    // Sets the stored value; from then on the cell has one.
    void setValue(std::string_view text);
    bool hasValue() const { return hasValue_; }

    // 1 when value is the decimal index of a shared string.
    std::uint8_t isSharedString = 0;
    std::int32_t styleIndex = -1;
    LxString type;
    LxString value;

private:
    LxRef<LxExcelStringItem> content_;
    bool hasValue_ = false;
};

} // namespace sw
