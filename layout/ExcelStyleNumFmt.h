#pragma once

// ExcelStyleNumFmt: one custom number format of the style sheet, an id and its format code.
// The style sheet's list owns the records; the code text is owned by the record.

#include "foundation/LxObject.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"

#include <cstdint>
#include <string_view>

namespace sw {

class ExcelStyleNumFmt : public LxObject {
public:
    ExcelStyleNumFmt();
    ExcelStyleNumFmt(std::int32_t id, std::string_view code);
    ~ExcelStyleNumFmt() override;

    const LxString* formatCode() const { return formatCode_.get(); }
    void setFormatCode(std::string_view code);

    std::int32_t numFmtId = 178;

private:
    LxRef<LxString> formatCode_;
};

} // namespace sw
