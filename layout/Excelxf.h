#pragma once

// Excelxf: one cell format (or cell style format) of the style sheet: the ids of its number
// format, font, fill, border and parent style, its apply flags and its alignment. Of the
// eight flag bytes only the five apply... flags below reach the file; quotePrefix,
// pivotButton and applyFont are kept but never written. The style sheet's lists own the
// records (the default record sits in two lists at once).

#include "foundation/LxObject.h"
#include "layout/Alignment.h"

#include <cstdint>

namespace sw {

class Excelxf : public LxObject {
public:
    Excelxf();
    ~Excelxf() override;

    std::int32_t numFmtId = 0;
    std::int32_t fontId = 0;
    std::int32_t fillId = 0;
    std::int32_t borderId = 0;
    std::int32_t xfId = 0;

    std::uint8_t quotePrefix = 0;
    std::uint8_t pivotButton = 0;
    std::uint8_t applyNumberFormat = 0;
    std::uint8_t applyFont = 0;
    std::uint8_t applyFill = 0;
    std::uint8_t applyBorder = 0;
    std::uint8_t applyAlignment = 0;
    std::uint8_t applyProtection = 0;

    Alignment alignment;
};

} // namespace sw
