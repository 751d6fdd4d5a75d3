/*
 * Both constructors create a string object for the format code, so formatCode() has one to return
 * even before a code is set.
 */
#include "layout/ExcelStyleNumFmt.h"

namespace sw {

ExcelStyleNumFmt::ExcelStyleNumFmt()
    : formatCode_(LxRef<LxString>::adopt(new LxString()))
{
}

ExcelStyleNumFmt::ExcelStyleNumFmt(std::int32_t id, std::string_view code)
    : numFmtId(id)
    , formatCode_(LxRef<LxString>::adopt(new LxString(code)))
{
}

ExcelStyleNumFmt::~ExcelStyleNumFmt() = default;

void ExcelStyleNumFmt::setFormatCode(std::string_view code)
{
    formatCode_ = LxRef<LxString>::adopt(new LxString(code));
}

} // namespace sw
