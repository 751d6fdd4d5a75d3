#pragma once

// Alignment: the horizontal and vertical alignment texts of a cell format ("left" and
// "center" when created; an empty text is not written) and whether its text wraps (a cell
// that holds several lines shows them as lines only with wrapText on). Embedded in Excelxf by
// value, so it lives and dies with its cell format and is never released on its own.

#include "foundation/LxObject.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"

#include <cstdint>
#include <string_view>

namespace sw {

class Alignment : public LxObject {
public:
    Alignment();
    ~Alignment() override;

    const LxString* horizontal() const { return horizontal_.get(); }
    const LxString* vertical() const { return vertical_.get(); }
    void setHorizontal(std::string_view text);
    void setVertical(std::string_view text);

    // Both texts equal, byte for byte, and the same wrapping.
    bool isSameAlignment(
        std::string_view horizontalText, std::string_view verticalText, std::uint8_t wrap) const;
    bool isSameAlignment(const Alignment& other) const;
    // Takes other's texts and wrapping.
    void copyFrom(const Alignment& other);

    std::uint8_t wrapText = 0;

private:
    LxRef<LxString> horizontal_;
    LxRef<LxString> vertical_;
};

} // namespace sw
