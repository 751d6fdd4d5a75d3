#include "layout/StyleSheetAppends.h"

#include "foundation/LxArray.h"
#include "foundation/LxString.h"
#include "layout/ExcelFonts.h"
#include "layout/ExcelStyleNumFmt.h"
#include "layout/Excelborders.h"
#include "layout/Excelfills.h"
#include "layout/Excelxf.h"
#include "layout/LxExcelStyle.h"

#include <algorithm>
#include <limits>

namespace sw {

namespace {

template <typename Record> const Record& at(const LxArray* list, std::int32_t index)
{
    return *static_cast<const Record*>(list->objectAtIndex(index));
}

void addOwned(LxArray* list, LxObject* record)
{
    list->addObject(record);
    record->release();
}

FontRecord recordOf(const ExcelFonts& font)
{
    return {std::string(font.name()->view()), font.charset, font.family, font.size, font.scheme,
        font.colour(), font.bold, font.italic};
}

FillRecord recordOf(const Excelfills& fill)
{
    return {std::string(fill.patternType()->view()), std::string(fill.foregroundColor()->view()),
        std::string(fill.backgroundColor()->view())};
}

BorderRecord recordOf(const Excelborders& border)
{
    BorderRecord record;
    for (int edge = Excelborders::Left; edge < Excelborders::EdgeCount; ++edge) {
        record.edges[static_cast<std::size_t>(edge)]
            = std::string(border.style(static_cast<Excelborders::Edge>(edge))->view());
    }
    return record;
}

CellFormatRecord recordOf(const Excelxf& xf)
{
    return {xf.numFmtId, xf.fontId, xf.fillId, xf.borderId, xf.xfId,
        {xf.quotePrefix, xf.pivotButton, xf.applyNumberFormat, xf.applyFont, xf.applyFill,
            xf.applyBorder, xf.applyAlignment, xf.applyProtection},
        std::string(xf.alignment.horizontal()->view()),
        std::string(xf.alignment.vertical()->view())};
}

// The id the style sheet gives the number format it files after one of id (see
// LxExcelStyle::registerNumberFormat).
std::int32_t nextNumFmtId(std::int32_t id)
{
    return id + 1 == 40 ? 41 : id + 1;
}

void truncateList(LxArray* list, std::int32_t count)
{
    for (std::int32_t i = list->count() - 1; i >= count; --i) {
        list->removeObjectAtIndex(i);
    }
}

} // namespace

SheetMark StyleSheetAppends::markOf(const LxExcelStyle& style)
{
    return {style.numberFormats()->count(), style.fonts()->count(), style.fills()->count(),
        style.borders()->count(), style.cellStyleFormats()->count(), style.cellFormats()->count(),
        style.cellStyles()->count(), style.differentialFormats()->count(),
        style.tableStyles()->count()};
}

StyleAppends StyleSheetAppends::since(const LxExcelStyle& style, const SheetMark& mark)
{
    StyleAppends appends;
    for (std::int32_t i = mark.numberFormats; i < style.numberFormats()->count(); ++i) {
        const auto& format = at<ExcelStyleNumFmt>(style.numberFormats(), i);
        appends.numberFormats.push_back(
            {format.numFmtId, std::string(format.formatCode()->view())});
    }
    for (std::int32_t i = mark.fonts; i < style.fonts()->count(); ++i) {
        appends.fonts.push_back(recordOf(at<ExcelFonts>(style.fonts(), i)));
    }
    for (std::int32_t i = mark.fills; i < style.fills()->count(); ++i) {
        appends.fills.push_back(recordOf(at<Excelfills>(style.fills(), i)));
    }
    for (std::int32_t i = mark.borders; i < style.borders()->count(); ++i) {
        appends.borders.push_back(recordOf(at<Excelborders>(style.borders(), i)));
    }
    for (std::int32_t i = mark.cellFormats; i < style.cellFormats()->count(); ++i) {
        appends.cellFormats.push_back(recordOf(at<Excelxf>(style.cellFormats(), i)));
    }
    appends.uncarried = style.cellStyleFormats()->count() > mark.cellStyleFormats
        || style.cellStyles()->count() > mark.cellStyles
        || style.differentialFormats()->count() > mark.differentialFormats
        || style.tableStyles()->count() > mark.tableStyles;
    return appends;
}

void StyleSheetAppends::truncate(LxExcelStyle& style, const SheetMark& mark)
{
    truncateList(style.numberFormats(), mark.numberFormats);
    truncateList(style.fonts(), mark.fonts);
    truncateList(style.fills(), mark.fills);
    truncateList(style.borders(), mark.borders);
    truncateList(style.cellStyleFormats(), mark.cellStyleFormats);
    truncateList(style.cellFormats(), mark.cellFormats);
    truncateList(style.cellStyles(), mark.cellStyles);
    truncateList(style.differentialFormats(), mark.differentialFormats);
    truncateList(style.tableStyles(), mark.tableStyles);
}

StyleShift StyleSheetAppends::unmoved(const SheetMark& base)
{
    StyleShift shift;
    shift.base = base;
    shift.firstNumFmtId = std::numeric_limits<std::int32_t>::max();
    return shift;
}

std::optional<StyleShift> StyleSheetAppends::placeAfter(
    const LxExcelStyle& workbook, const SheetMark& base, const StyleAppends& page)
{
    const SheetMark now = markOf(workbook);
    if (page.uncarried || now.numberFormats < base.numberFormats || now.fonts < base.fonts
        || now.fills < base.fills || now.borders < base.borders
        || now.cellFormats < base.cellFormats) {
        return std::nullopt;
    }
    StyleShift shift = unmoved(base);
    shift.fonts = now.fonts - base.fonts;
    shift.fills = now.fills - base.fills;
    shift.borders = now.borders - base.borders;
    shift.cellFormats = now.cellFormats - base.cellFormats;

    // The page's number formats got consecutive ids after the copy's last; here they get them
    // after the workbook's last.
    if (!page.numberFormats.empty()) {
        const LxArray* formats = workbook.numberFormats();
        const std::int32_t localFirst = base.numberFormats > 0
            ? nextNumFmtId(at<ExcelStyleNumFmt>(formats, base.numberFormats - 1).numFmtId)
            : page.numberFormats.front().id;
        const std::int32_t globalFirst = now.numberFormats > 0
            ? nextNumFmtId(at<ExcelStyleNumFmt>(formats, now.numberFormats - 1).numFmtId)
            : localFirst;
        shift.firstNumFmtId = localFirst;
        shift.numFmtIds = globalFirst - localFirst;
        std::int32_t local = localFirst;
        std::int32_t global = globalFirst;
        for (const NumberFormatRecord& format : page.numberFormats) {
            if (format.id != local || local + shift.numFmtIds != global) {
                return std::nullopt; // ids the shift does not carry over
            }
            local = nextNumFmtId(local);
            global = nextNumFmtId(global);
        }
    }
    if (now == base) {
        return shift;
    }

    // Would a lookup of the page have found a record filed meanwhile?
    const StyleAppends between = since(workbook, base);
    const auto clash = [](const auto& ours, const auto& theirs, const auto& same) {
        return std::any_of(ours.begin(), ours.end(), [&](const auto& a) {
            return std::any_of(
                theirs.begin(), theirs.end(), [&](const auto& b) { return same(a, b); });
        });
    };
    const auto equal = [](const auto& a, const auto& b) { return a == b; };
    const auto sameCode
        = [](const NumberFormatRecord& a, const NumberFormatRecord& b) { return a.code == b.code; };
    const auto sameColour = [](const FillRecord& a, const FillRecord& b) {
        return a == b || a.foreground == b.foreground;
    };
    // A cell format lookup compares the font, the number format and the alignment (and
    // more); those of grouped numbers and currency amounts (never of the General format) do
    // not compare the alignment of formats without a border.
    const auto sameKeys = [&shift](const CellFormatRecord& a, const CellFormatRecord& b) {
        const std::int32_t font = a.fontId >= shift.base.fonts ? a.fontId + shift.fonts : a.fontId;
        const std::int32_t format
            = a.numFmtId >= shift.firstNumFmtId ? a.numFmtId + shift.numFmtIds : a.numFmtId;
        if (font != b.fontId || format != b.numFmtId) {
            return false;
        }
        const bool sameAlignment = a.horizontal == b.horizontal && a.vertical == b.vertical;
        return sameAlignment || (format != 0 && a.borderId == 0 && b.borderId == 0);
    };
    if (clash(page.fonts, between.fonts, equal)
        || clash(page.numberFormats, between.numberFormats, sameCode)
        || clash(page.fills, between.fills, sameColour)
        || clash(page.borders, between.borders, equal)
        || clash(page.cellFormats, between.cellFormats, sameKeys)) {
        return std::nullopt;
    }
    return shift;
}

void StyleSheetAppends::append(
    LxExcelStyle& style, const StyleAppends& page, const StyleShift& shift)
{
    const auto moved = [](std::int32_t value, std::int32_t from, std::int32_t by) {
        return value >= from ? value + by : value;
    };
    for (const NumberFormatRecord& format : page.numberFormats) {
        addOwned(style.numberFormats(),
            new ExcelStyleNumFmt(
                moved(format.id, shift.firstNumFmtId, shift.numFmtIds), format.code));
    }
    for (const FontRecord& record : page.fonts) {
        auto* font = new ExcelFonts();
        font->setName(record.name);
        font->charset = record.charset;
        font->family = record.family;
        font->size = record.size;
        font->scheme = record.scheme;
        font->colour() = record.colour;
        font->bold = record.bold;
        font->italic = record.italic;
        addOwned(style.fonts(), font);
    }
    for (const FillRecord& record : page.fills) {
        auto* fill = new Excelfills(record.patternType);
        fill->setForegroundColor(record.foreground);
        fill->setBackgroundColor(record.background);
        addOwned(style.fills(), fill);
    }
    for (const BorderRecord& record : page.borders) {
        auto* border = new Excelborders();
        for (int edge = Excelborders::Left; edge < Excelborders::EdgeCount; ++edge) {
            border->setStyle(static_cast<Excelborders::Edge>(edge),
                record.edges[static_cast<std::size_t>(edge)]);
        }
        addOwned(style.borders(), border);
    }
    for (const CellFormatRecord& record : page.cellFormats) {
        auto* xf = new Excelxf();
        xf->numFmtId = moved(record.numFmtId, shift.firstNumFmtId, shift.numFmtIds);
        xf->fontId = moved(record.fontId, shift.base.fonts, shift.fonts);
        xf->fillId = moved(record.fillId, shift.base.fills, shift.fills);
        xf->borderId = moved(record.borderId, shift.base.borders, shift.borders);
        xf->xfId = record.xfId;
        xf->quotePrefix = record.flags[0];
        xf->pivotButton = record.flags[1];
        xf->applyNumberFormat = record.flags[2];
        xf->applyFont = record.flags[3];
        xf->applyFill = record.flags[4];
        xf->applyBorder = record.flags[5];
        xf->applyAlignment = record.flags[6];
        xf->applyProtection = record.flags[7];
        xf->alignment.setHorizontal(record.horizontal);
        xf->alignment.setVertical(record.vertical);
        addOwned(style.cellFormats(), xf);
    }
}

} // namespace sw
