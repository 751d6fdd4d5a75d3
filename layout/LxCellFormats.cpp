/*
 * Chooses the cell format index for a cell, searching the style sheet for a usable record before
 * adding one. Text and number cells work out their font, number format and alignment separately,
 * then meet in findOrAddCellFormat. The low-confidence mark is a later step: it takes a finished
 * index and returns that of a filled counterpart. The results are positions in the lists of the
 * style sheet passed in, which these calls may extend.
 */
#include "layout/LxCellFormats.h"

#include "foundation/LxArray.h"
#include "layout/ExcelFonts.h"
#include "layout/Excelfills.h"
#include "layout/Excelxf.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelRunTextProperty.h"
#include "layout/LxExcelStringItem.h"
#include "layout/LxExcelStyle.h"
#include "layout/LxNumberFormatCode.h"
#include "layout/LxRectangle.h"
#include "layout/Lx_TextInfo.h"

#include <cmath>

namespace sw {

namespace {

constexpr std::string_view kLeft = "left";
constexpr std::string_view kCenter = "center";

// Whether any run of the cell's text passes test.
template <typename Test> bool anyRun(const LxExcelStringItem& content, Test test)
{
    // The list of runs must exist, though it may be empty; an empty one gives false.
    const LxArray* runs = content.runs();
    for (std::int32_t i = 0; i < runs->count(); ++i) {
        if (test(*static_cast<const Lx_TextInfo*>(runs->objectAtIndex(i)))) {
            return true;
        }
    }
    return false;
}

} // namespace

// The first match in list order wins, and a format with a border is passed over. With
// compareAlignment false the wrap flag must still agree, but the alignment found may differ from
// the one asked for, which then only serves a new record.
std::int32_t LxCellFormats::findOrAddCellFormat(LxExcelStyle& style, std::int32_t fontId,
    std::int32_t numFmtId, std::string_view horizontal, std::string_view vertical,
    bool compareAlignment, bool wrap)
{
    const std::uint8_t wrapText = wrap ? 1 : 0;
    const std::int32_t count = style.cellFormats()->count();
    for (std::int32_t i = 0; i < count; ++i) {
        const Excelxf* format = style.cellFormatAt(i);
        if (format->fontId == fontId && format->numFmtId == numFmtId && format->borderId == 0
            && (compareAlignment ? format->alignment.isSameAlignment(horizontal, vertical, wrapText)
                                 : format->alignment.wrapText == wrapText)) {
            return i;
        }
    }
    auto* format = new Excelxf();
    format->fontId = fontId;
    format->numFmtId = numFmtId;
    format->applyAlignment = 1;
    format->alignment.setHorizontal(horizontal);
    format->alignment.setVertical(vertical);
    format->alignment.wrapText = wrapText;
    return style.addCellFormat(format);
}

const char* LxCellFormats::horizontalAlignment(double textX, double textWidth, double areaX,
    double areaWidth, std::int32_t columnSpan, bool forceLeft)
{
    if (forceLeft || columnSpan <= 0) {
        return "left";
    }
    // The left edge is tested first, so text that fills its area is "left". In an area from 100 to
    // 150, text from 120 to 150 is "right". Text touching neither edge is "center", even when it
    // is not in the middle.
    if (std::fabs(textX - areaX) < kEdgeTolerance) {
        return "left";
    }
    if (std::fabs((textX + textWidth) - (areaX + areaWidth)) < kEdgeTolerance) {
        return "right";
    }
    return "center";
}

std::int32_t LxCellFormats::numberCellFormat(
    LxExcelStyle& style, std::int32_t fontId, const LxTypedValue& typed)
{
    // A negative id means that the code is not a built-in one, so it is registered with the style
    // sheet as a custom format.
    std::int32_t numFmtId = LxNumberFormatCode::builtInId(typed.formatCode);
    if (numFmtId < 0) {
        numFmtId = style.registerNumberFormat(LxExcelStyle::kFirstCustomNumFmtId, typed.formatCode);
    }
    // Grouped and currency amounts reuse a cell format whatever its alignment.
    const bool compareAlignment
        = typed.kind != LxTypedValue::GroupedNumber && typed.kind != LxTypedValue::Currency;
    return findOrAddCellFormat(style, fontId, numFmtId, kLeft, kCenter, compareAlignment, false);
}

// The caller receives a new record and must hand it on, as fontIndex does. Only name, size and
// look come from the run; charset, family and scheme keep the defaults of a new record.
ExcelFonts* LxCellFormats::fontFor(const Lx_TextInfo& run)
{
    auto* font = new ExcelFonts();
    font->setName(&run.fontName);
    font->size = run.displayFontSize;
    font->look() = run.look();
    return font;
}

std::int32_t LxCellFormats::fontIndex(LxExcelStyle& style, const Lx_TextInfo& run)
{
    return style.findOrAddFont(fontFor(run));
}

// Only a line feed inside a run counts, not the number of runs. textCellFormat turns the answer
// into the wrap flag.
bool LxCellFormats::holdsSeveralLines(const LxExcelStringItem& content)
{
    return anyRun(content, [](const Lx_TextInfo& run) {
        return run.text.view().find('\n') != std::string_view::npos;
    });
}

bool LxCellFormats::holdsLowConfidence(const LxExcelStringItem& content)
{
    return anyRun(content, [](const Lx_TextInfo& run) { return run.isLowConfidence(); });
}

std::int32_t LxCellFormats::lowConfidenceFormat(LxExcelStyle& style, std::int32_t format)
{
    // The fill: a solid pattern in the mark's colour.
    LxArray* fills = style.fills();
    std::int32_t fillId = -1;
    // A fill is recognised by its foreground colour alone, and the search stops at the first hit.
    for (std::int32_t i = 0; i < fills->count() && fillId < 0; ++i) {
        const auto* fill = static_cast<const Excelfills*>(fills->objectAtIndex(i));
        if (fill->foregroundColor()->view() == kLowConfidenceFill) {
            fillId = i;
        }
    }
    if (fillId < 0) {
        auto* fill = new Excelfills("solid");
        fill->setForegroundColor(kLowConfidenceFill);
        fill->setBackgroundColor("FFFFFFFF");
        fills->addObject(fill);
        // The list keeps its own reference, so the one from new is given up here; otherwise the
        // record would never be freed.
        fill->release();
        fillId = fills->count() - 1;
    }
    const Excelxf* base = style.cellFormatAt(format);
    // An index without a format is returned as it came, and so is one that already has this fill,
    // so marking a cell twice changes nothing.
    if (base == nullptr || base->fillId == fillId) {
        return format;
    }
    const std::int32_t count = style.cellFormats()->count();
    for (std::int32_t i = 0; i < count; ++i) {
        const Excelxf* candidate = style.cellFormatAt(i);
        // Borders are compared with those of the base, since the format to be marked may have one.
        if (candidate->fillId == fillId && candidate->fontId == base->fontId
            && candidate->numFmtId == base->numFmtId && candidate->borderId == base->borderId
            && candidate->alignment.isSameAlignment(base->alignment)) {
            return i;
        }
    }
    // The base record is copied, not changed, because other cells may use the same index and would
    // be coloured too.
    auto* marked = new Excelxf();
    marked->fontId = base->fontId;
    marked->numFmtId = base->numFmtId;
    marked->applyAlignment = base->applyAlignment;
    marked->alignment.copyFrom(base->alignment);
    marked->borderId = base->borderId;
    marked->applyBorder = base->applyBorder;
    marked->fillId = fillId;
    marked->applyFill = 1;
    return style.addCellFormat(marked);
}

std::int32_t LxCellFormats::textCellFormat(
    LxExcelManager& manager, const LxExcelStringItem& content, const LxRectangle& area)
{
    LxExcelStyle& style = *manager.styleSheet();
    const LxArray* runs = content.runs();
    // Font 0 stays for a cell without runs and for one whose runs differ in format, as no single
    // font would fit it.
    std::int32_t fontId = 0;
    if (runs->count() > 0) {
        const auto* first = static_cast<const Lx_TextInfo*>(runs->objectAtIndex(0));
        LxExcelRunTextProperty firstFormat;
        firstFormat.takeFrom(*first);
        bool rich = false;
        for (std::int32_t i = 1; i < runs->count() && !rich; ++i) {
            LxExcelRunTextProperty format;
            format.takeFrom(*static_cast<const Lx_TextInfo*>(runs->objectAtIndex(i)));
            // Each run is compared with the first one, and the loop ends at the first difference:
            // with two equal runs and a third in bold, the cell is rich and no font is looked up
            // or added for it.
            rich = !LxExcelRunTextProperty::sameRunFormat(firstFormat, format);
        }
        fontId = rich ? 0 : fontIndex(style, *first);
    }
    const LxExcelStringItemInfo::Box& box = content.info.box;
    const char* horizontal = horizontalAlignment(
        box.x, box.width, area.x, area.width, content.columnSpan, manager.forceLeft != 0);
    // Alignment is compared here, so two texts with the same font but different alignment get
    // separate formats.
    return findOrAddCellFormat(
        style, fontId, kGeneralFormat, horizontal, kCenter, true, holdsSeveralLines(content));
}

} // namespace sw
