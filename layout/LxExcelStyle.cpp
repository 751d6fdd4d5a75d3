/*
 * Fills a new style sheet with its default records and then grows it by appending. Fonts and
 * number formats are searched for an equal record first, while cell formats are appended
 * unchecked. Since positions serve as ids, records must not be removed or reordered once an index
 * has been handed out.
 */
#include "layout/LxExcelStyle.h"

#include "layout/ExcelFonts.h"
#include "layout/ExcelStyleNumFmt.h"
#include "layout/Excelborders.h"
#include "layout/Excelfills.h"
#include "layout/Excelxf.h"

namespace sw {

namespace {

LxRef<LxArray> newList()
{
    return LxRef<LxArray>::adopt(new LxArray());
}

// Appends a new record and gives the list its only reference.
void addOwned(LxArray* list, LxObject* record)
{
    list->addObject(record);
    // The list retained the record on adding, so this drops the creator's reference.
    record->release();
}

} // namespace

LxExcelStyle::LxExcelStyle()
    : numberFormats_(newList())
    , fonts_(newList())
    , fills_(newList())
    , borders_(newList())
    , cellStyleFormats_(newList())
    , cellFormats_(newList())
    , cellStyles_(newList())
    , differentialFormats_(newList())
    , tableStyles_(newList())
{
    addOwned(fonts_.get(), new ExcelFonts());
    addOwned(fills_.get(), new Excelfills("none"));
    addOwned(fills_.get(), new Excelfills("gray125"));
    addOwned(borders_.get(), new Excelborders());
    auto* defaultFormat = new Excelxf();
    cellStyleFormats_->addObject(defaultFormat);
    // The line above leaves the creating reference in place; it is released only here, after both
    // lists hold the object.
    addOwned(cellFormats_.get(), defaultFormat);
}

LxExcelStyle::~LxExcelStyle() = default;

std::int32_t LxExcelStyle::findOrAddFont(ExcelFonts* font)
{
    const std::int32_t count = fonts_->count();
    for (std::int32_t i = 0; i < count; ++i) {
        if (fontAt(i)->isSameFont(*font)) {
            // The caller's font may be gone after this, so only the returned index should be used.
            font->release();
            return i;
        }
    }
    addOwned(fonts_.get(), font);
    // The count taken before the append is the new record's index.
    return count;
}

std::int32_t LxExcelStyle::registerNumberFormat(std::int32_t numFmtId, std::string_view code)
{
    const std::int32_t count = numberFormats_->count();
    for (std::int32_t i = 0; i < count; ++i) {
        const ExcelStyleNumFmt* format = numberFormatAt(i);
        if (format->formatCode()->view() == code) {
            return format->numFmtId;
        }
    }
    std::int32_t id = numFmtId;
    if (count > 0) {
        // A non-empty list overrides the requested id: if the last record has 164, a new code
        // passed with 164 gets 165. Callers must therefore use the returned id.
        id = numberFormatAt(count - 1)->numFmtId + 1;
        if (id == 40) {
            // Reached when the last id is 39.
            id = 41; // the built-in grouped-number format
        }
    }
    addOwned(numberFormats_.get(), new ExcelStyleNumFmt(id, code));
    return id;
}

ExcelFonts* LxExcelStyle::fontAt(std::int32_t index) const
{
    return index >= 0 && index < fonts_->count()
        ? static_cast<ExcelFonts*>(fonts_->objectAtIndex(index))
        : nullptr;
}

ExcelStyleNumFmt* LxExcelStyle::numberFormatAt(std::int32_t index) const
{
    return index >= 0 && index < numberFormats_->count()
        ? static_cast<ExcelStyleNumFmt*>(numberFormats_->objectAtIndex(index))
        : nullptr;
}

Excelxf* LxExcelStyle::cellFormatAt(std::int32_t index) const
{
    return index >= 0 && index < cellFormats_->count()
        ? static_cast<Excelxf*>(cellFormats_->objectAtIndex(index))
        : nullptr;
}

std::int32_t LxExcelStyle::addCellFormat(Excelxf* format)
{
    addOwned(cellFormats_.get(), format);
    return cellFormats_->count() - 1;
}

} // namespace sw
