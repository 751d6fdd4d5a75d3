#include "layout/LxExcelRow.h"

#include "foundation/LxArray.h"
#include "layout/LxExcelCell.h"

namespace sw {

LxExcelRow::LxExcelRow()
    : spans("1:1")
    , cells_(new LxArray())
{
}

LxExcelRow::~LxExcelRow()
{
    cells_->release();
}

const char* LxExcelRow::className() const
{
    return "LxExcelRow";
}

void LxExcelRow::addCell(LxExcelCell* cell)
{
    cells_->addObject(cell);
}

void LxExcelRow::setSpans(std::string_view text)
{
    spans.clear();
    spans.appendBytes(text.data(), static_cast<std::int32_t>(text.size()));
}

} // namespace sw
