#pragma once

// ExcelFonts: one font record of the style sheet. A new record is the workbook's default
// font: Times New Roman, 12 points, black, neither bold nor italic (its TextLook), charset
// 134, family 3, scheme 2. The style sheet's font list owns the records; a record owns its
// name.

#include "foundation/LxObject.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"
#include "layout/TextLook.h"

#include <cstdint>
#include <string_view>

namespace sw {

class ExcelFonts : public LxObject, public TextLook {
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
    double size = 12.0;
    std::int32_t scheme = 2;

private:
    LxRef<LxString> name_;
};

} // namespace sw
