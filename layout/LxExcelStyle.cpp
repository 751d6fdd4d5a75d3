/*
 * Holds the style tables of a workbook as lists whose records refer to one another by index. The
 * constructor puts the default records in first, and later records are only appended, so an index
 * once returned stays valid. Fonts, number formats and thin borders are looked up before they are
 * added, so equal ones share an entry. To give a cell a border, the index from findOrAddThinBorder
 * goes to withBorder, which returns the cell format to use.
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
    // The order matters: spreadsheet programs reserve the first two fills for "none" and
    // "gray125", so fills of the document must come after them.
    addOwned(fills_.get(), new Excelfills("none"));
    addOwned(fills_.get(), new Excelfills("gray125"));
    addOwned(borders_.get(), new Excelborders());
    auto* defaultFormat = new Excelxf();
    // One record serves both lists. The plain addObject comes first, while the creating reference
    // is still held; addOwned then hands that reference over. A change made through one list shows
    // in the other.
    cellStyleFormats_->addObject(defaultFormat);
    addOwned(cellFormats_.get(), defaultFormat);
}

LxExcelStyle::~LxExcelStyle() = default;

// Takes over the caller's reference in both outcomes: a duplicate is released, a new font goes to
// the list. The caller should go on with the index, not the pointer.
std::int32_t LxExcelStyle::findOrAddFont(ExcelFonts* font)
{
    const std::int32_t count = fonts_->count();
    for (std::int32_t i = 0; i < count; ++i) {
        if (fontAt(i)->isSameFont(*font)) {
            font->release();
            return i;
        }
    }
    addOwned(fonts_.get(), font);
    // count was taken before the append, so it is the index of the new font.
    return count;
}

// Looks for the code alone; numFmtId is used only for the very first format. After a first format
// with id 176, the next new code gets 177 whatever id was asked for, so callers must use the
// returned id.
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
        id = numberFormatAt(count - 1)->numFmtId + 1;
        // Numbering steps over 40: after a last id of 39 the next is 41.
        if (id == 40) {
            id = 41; // the built-in grouped-number format
        }
    }
    addOwned(numberFormats_.get(), new ExcelStyleNumFmt(id, code));
    return id;
}

// An index outside the list gives null, as in the two lookups below, so callers can test an index
// by asking for its record.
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

// Takes over the caller's reference and appends without looking for an equal format; withBorder
// does that search itself.
std::int32_t LxExcelStyle::addCellFormat(Excelxf* format)
{
    addOwned(cellFormats_.get(), format);
    return cellFormats_->count() - 1;
}

std::int32_t LxExcelStyle::findOrAddThinBorder(bool left, bool right, bool top, bool bottom)
{
    // Indexed by the Edge values, so the order must follow that enumeration. The fifth entry keeps
    // the edge after these four at "none".
    const bool drawn[] = {left, right, top, bottom, false};
    const auto styleOf = [&drawn](int edge) { return drawn[edge] ? "thin" : "none"; };
    const std::int32_t count = borders_->count();
    for (std::int32_t i = 0; i < count; ++i) {
        const auto* border = static_cast<const Excelborders*>(borders_->objectAtIndex(i));
        bool same = true;
        for (int edge = Excelborders::Left; edge < Excelborders::EdgeCount; ++edge) {
            // Every edge must match, so a border with some other style on one edge is not reused.
            same = same
                && border->style(static_cast<Excelborders::Edge>(edge))->view() == styleOf(edge);
        }
        if (same) {
            return i;
        }
    }
    auto* border = new Excelborders();
    for (int edge = Excelborders::Left; edge < Excelborders::EdgeCount; ++edge) {
        border->setStyle(static_cast<Excelborders::Edge>(edge), styleOf(edge));
    }
    addOwned(borders_.get(), border);
    return count;
}

// Leaves the given format unchanged, because other cells may use the same index, and finds or
// appends a variant that differs in its border.
std::int32_t LxExcelStyle::withBorder(std::int32_t formatIndex, std::int32_t borderId)
{
    // An unknown index falls back to format 0, which the constructor guarantees, so base is not
    // null.
    const std::int32_t index = cellFormatAt(formatIndex) != nullptr ? formatIndex : 0;
    const Excelxf* base = cellFormatAt(index);
    if (base->borderId == borderId) {
        return index;
    }
    const std::uint8_t applyBorder = borderId != 0 ? 1 : 0;
    const std::int32_t count = cellFormats_->count();
    for (std::int32_t i = 0; i < count; ++i) {
        const Excelxf* f = cellFormatAt(i);
        // applyBorder is compared with the value a new variant would get, not with that of base. A
        // variant appended by an earlier call is thus found again: if format 3 with border 2
        // became format 5, the same request returns 5.
        if (f->borderId == borderId && f->numFmtId == base->numFmtId && f->fontId == base->fontId
            && f->fillId == base->fillId && f->applyBorder == applyBorder
            && f->applyNumberFormat == base->applyNumberFormat && f->applyFill == base->applyFill
            && f->applyAlignment == base->applyAlignment
            && f->applyProtection == base->applyProtection
            && f->alignment.isSameAlignment(base->alignment)) {
            return i;
        }
    }
    auto* format = new Excelxf();
    format->numFmtId = base->numFmtId;
    format->fontId = base->fontId;
    format->fillId = base->fillId;
    format->borderId = borderId;
    format->xfId = base->xfId;
    format->applyNumberFormat = base->applyNumberFormat;
    format->applyFill = base->applyFill;
    format->applyBorder = applyBorder;
    format->applyAlignment = base->applyAlignment;
    format->applyProtection = base->applyProtection;
    format->alignment.copyFrom(base->alignment);
    return addCellFormat(format);
}

} // namespace sw
