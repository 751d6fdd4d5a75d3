/*
 * The constructor gives each row its own cell list, which addCell extends in call order; setSpans
 * replaces the spans text, clearing it first because appendBytes only adds.
 */
#include "layout/LxExcelRow.h"

#include "layout/LxExcelCell.h"

namespace sw {

LxExcelRow::LxExcelRow()
    : spans("1:1")
    , cells_(LxRef<LxArray>::adopt(new LxArray()))
{
}

LxExcelRow::~LxExcelRow() = default;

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
