#pragma once

// ExcelFonts: one font record of the style sheet. A new record is the workbook's default
// font: Times New Roman, 12 points, black, neither bold nor italic, charset 134, family 3,
// scheme 2. The style sheet's font list owns the records; the name is owned by the record.

#include "foundation/LxObject.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"

#include <cstdint>
#include <string_view>

namespace sw {

class ExcelFonts : public LxObject {
public:
    ExcelFonts();
    ~ExcelFonts() override;

    const LxString* name() const { return name_.get(); }
    // The name's bytes are kept as they are (font names in PDFs are arbitrary bytes).
    void setName(std::string_view name);
    void setName(const LxString* name);

    // Equal when name (byte for byte), charset, family, bold, italic, colour, size (exactly)
    // and scheme are all equal.
    bool isSameFont(const ExcelFonts& other) const;

    std::int32_t charset = 134;
    std::int32_t family = 3;
    std::uint8_t bold = 0;
    std::uint8_t italic = 0;
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    double size = 12.0;
    std::int32_t scheme = 2;

private:
    LxRef<LxString> name_;
};

} // namespace sw
