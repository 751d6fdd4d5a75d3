#include "xlsx/LxExcelStyleWriter.h"

#include "xlsx/LxFontSize.h"

#include "foundation/LxArray.h"
#include "layout/ExcelFonts.h"
#include "layout/ExcelStyleNumFmt.h"
#include "layout/Excelborders.h"
#include "layout/Excelfills.h"
#include "layout/Excelxf.h"
#include "layout/LxExcelStyle.h"
#include "xlsx/LxNamespaces.h"
#include "xlsx/LxNumberText.h"
#include "xlsx/LxPartFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

namespace sw {

namespace {

// Font sizes round half up to whole points, within what spreadsheet programs accept.
int roundedFontSize(double size)
{
    return static_cast<int>(LxFontSize::clamped(size + 0.5));
}

// Leaves the element open: the caller writes one child per list entry, which keeps count true, and
// then ends it.
void writeCount(LxXMLFileWriter& writer, const char* name, const LxArray* list)
{
    writer.startElement(name);
    writer.addAttribute("count", LxNumberText::decimal(list->count()));
}

void writeValue(LxXMLFileWriter& writer, const char* name, std::string_view value)
{
    writer.startElement(name);
    writer.addAttribute("val", value);
    writer.endElement();
}

} // namespace

IoStatus LxExcelStyleWriter::writeStyleSheet(
    const LxExcelStyle& style, std::string_view packageFolder)
{
    // The path join adds a separator only when packageFolder does not end in one.
    const std::filesystem::path path
        = std::filesystem::path(std::string(packageFolder)) / "xl" / "styles.xml";
    LxPartFile part(path.string());
    writeStyleSheetElement(part.writer(), style);
    // The section functions return nothing, so a failed write can be reported only through this
    // status.
    return part.finish();
}

// The spreadsheet schema fixes the order of these sections, so a new one belongs at its schema
// position, not simply at the end.
void LxExcelStyleWriter::writeStyleSheetElement(LxXMLFileWriter& writer, const LxExcelStyle& style)
{
    writer.startElement("styleSheet");
    writer.addAttribute("xmlns", xmlns::kSpreadsheetMain);
    writeNumberFormats(writer, style);
    writeFonts(writer, style);
    writeFills(writer, style);
    writeBorders(writer, style);
    writeCellStyleFormats(writer, style);
    writeCellFormats(writer, style);
    writeCellStyles(writer, style);
    writeDifferentialFormats(writer);
    writeTableStyles(writer);
    writer.endElement();
}

void LxExcelStyleWriter::writeNumberFormats(LxXMLFileWriter& writer, const LxExcelStyle& style)
{
    const LxArray* list = style.numberFormats();
    if (list->count() == 0) {
        return;
    }
    writeCount(writer, "numFmts", list);
    for (std::int32_t i = 0; i < list->count(); ++i) {
        const ExcelStyleNumFmt* format = style.numberFormatAt(i);
        writer.startElement("numFmt");
        // A format's numFmtId refers to this id, not to a position in the list, so the ids need
        // not be consecutive.
        writer.addAttribute("numFmtId", LxNumberText::decimal(format->numFmtId));
        writer.addAttribute("formatCode", format->formatCode()->view());
        writer.endElement();
    }
    writer.endElement();
}

void LxExcelStyleWriter::writeFonts(LxXMLFileWriter& writer, const LxExcelStyle& style)
{
    const LxArray* list = style.fonts();
    if (list->count() == 0) {
        return;
    }
    writeCount(writer, "fonts", list);
    for (std::int32_t i = 0; i < list->count(); ++i) {
        writeFont(writer, *style.fontAt(i));
    }
    writer.endElement();
}

void LxExcelStyleWriter::writeFont(LxXMLFileWriter& writer, const ExcelFonts& font)
{
    writer.startElement("font");
    writeValue(writer, "sz", LxNumberText::decimal(roundedFontSize(font.size)));
    writer.startElement("color");
    writer.addAttribute("rgb", LxNumberText::argb(font.colour(), LxNumberText::HexCase::upper));
    writer.endElement();
    writeValue(writer, "name", font.name()->view());
    // Bold and italic are written even when 0, because a bare element without val reads as
    // switched on.
    writeValue(writer, "b", LxNumberText::decimal(font.bold));
    writeValue(writer, "i", LxNumberText::decimal(font.italic));
    writer.endElement();
}

void LxExcelStyleWriter::writeFills(LxXMLFileWriter& writer, const LxExcelStyle& style)
{
    const LxArray* list = style.fills();
    if (list->count() == 0) {
        return;
    }
    writeCount(writer, "fills", list);
    for (std::int32_t i = 0; i < list->count(); ++i) {
        // The cast is unchecked: it relies on the fills list holding nothing but Excelfills
        // objects. Borders and cell style formats are read the same way.
        writeFill(writer, *static_cast<const Excelfills*>(list->objectAtIndex(i)));
    }
    writer.endElement();
}

void LxExcelStyleWriter::writeFill(LxXMLFileWriter& writer, const Excelfills& fill)
{
    writer.startElement("fill");
    writer.startElement("patternFill");
    writer.addAttribute("patternType", fill.patternType()->view());
    // An empty colour string leaves its element out instead of writing an empty rgb value. The
    // schema wants fgColor before bgColor; in a solid fill the foreground is the colour that
    // shows.
    if (fill.foregroundColor()->length() > 0) {
        writer.startElement("fgColor");
        writer.addAttribute("rgb", fill.foregroundColor()->view());
        writer.endElement();
    }
    if (fill.backgroundColor()->length() > 0) {
        writer.startElement("bgColor");
        writer.addAttribute("rgb", fill.backgroundColor()->view());
        writer.endElement();
    }
    writer.endElement();
    writer.endElement();
}

void LxExcelStyleWriter::writeBorders(LxXMLFileWriter& writer, const LxExcelStyle& style)
{
    const LxArray* list = style.borders();
    if (list->count() == 0) {
        return;
    }
    writeCount(writer, "borders", list);
    for (std::int32_t i = 0; i < list->count(); ++i) {
        writeBorder(writer, *static_cast<const Excelborders*>(list->objectAtIndex(i)));
    }
    writer.endElement();
}

void LxExcelStyleWriter::writeBorder(LxXMLFileWriter& writer, const Excelborders& border)
{
    writer.startElement("border");
    // Edges come out in the order of the Edge enum, so reordering the enum reorders the XML. An
    // edge without a style still gets its element, only without the attribute.
    for (int edge = Excelborders::Left; edge < Excelborders::EdgeCount; ++edge) {
        const auto which = static_cast<Excelborders::Edge>(edge);
        writer.startElement(Excelborders::edgeName(which));
        if (border.style(which)->length() > 0) {
            writer.addAttribute("style", border.style(which)->view());
        }
        writer.endElement();
    }
    writer.endElement();
}

void LxExcelStyleWriter::writeCellStyleFormats(LxXMLFileWriter& writer, const LxExcelStyle& style)
{
    const LxArray* list = style.cellStyleFormats();
    if (list->count() == 0) {
        return;
    }
    writeCount(writer, "cellStyleXfs", list);
    for (std::int32_t i = 0; i < list->count(); ++i) {
        // The xfId is left out here because it points from a cell format into this very list.
        writeXf(writer, *static_cast<const Excelxf*>(list->objectAtIndex(i)), false);
    }
    writer.endElement();
}

// Cells choose their format by zero-based position in this list, so dropping or reordering an
// entry would restyle cells that use later positions.
void LxExcelStyleWriter::writeCellFormats(LxXMLFileWriter& writer, const LxExcelStyle& style)
{
    const LxArray* list = style.cellFormats();
    if (list->count() == 0) {
        return;
    }
    writeCount(writer, "cellXfs", list);
    for (std::int32_t i = 0; i < list->count(); ++i) {
        writeXf(writer, *style.cellFormatAt(i), true);
    }
    writer.endElement();
}

void LxExcelStyleWriter::writeXf(LxXMLFileWriter& writer, const Excelxf& xf, bool withXfId)
{
    writer.startElement("xf");
    writer.addAttribute("numFmtId", LxNumberText::decimal(xf.numFmtId));
    writer.addAttribute("fontId", LxNumberText::decimal(xf.fontId));
    writer.addAttribute("fillId", LxNumberText::decimal(xf.fillId));
    writer.addAttribute("borderId", LxNumberText::decimal(xf.borderId));
    if (withXfId) {
        writer.addAttribute("xfId", LxNumberText::decimal(xf.xfId));
    }
    const std::pair<const char*, std::uint8_t> flags[] = {
        {"applyNumberFormat", xf.applyNumberFormat},
        {"applyFill", xf.applyFill},
        {"applyBorder", xf.applyBorder},
        {"applyAlignment", xf.applyAlignment},
        {"applyProtection", xf.applyProtection},
    };
    for (const auto& [name, value] : flags) {
        if (value != 0) {
            writer.addAttribute(name, LxNumberText::decimal(value));
        }
    }
    writer.startElement("alignment");
    if (xf.alignment.vertical()->length() > 0) {
        writer.addAttribute("vertical", xf.alignment.vertical()->view());
    }
    if (xf.alignment.horizontal()->length() > 0) {
        writer.addAttribute("horizontal", xf.alignment.horizontal()->view());
    }
    if (xf.alignment.wrapText != 0) {
        writer.addAttribute("wrapText", "1");
    }
    writer.endElement();
    writer.endElement();
}

// The style's xfId 0 needs a first entry in cellStyleXfs. When that list is empty its section is
// left out too, so the reference would point at nothing.
void LxExcelStyleWriter::writeCellStyles(LxXMLFileWriter& writer, const LxExcelStyle& style)
{
    // Readers look for the built-in "Normal" style on the first cell style format; without
    // it some warn on every file and apply a default of their own.
    if (style.cellStyleFormats()->count() == 0) {
        return;
    }
    writer.startElement("cellStyles");
    writer.addAttribute("count", "1");
    writer.startElement("cellStyle");
    writer.addAttribute("name", "Normal");
    writer.addAttribute("xfId", "0");
    writer.addAttribute("builtinId", "0");
    writer.endElement();
    writer.endElement();
}

void LxExcelStyleWriter::writeDifferentialFormats(LxXMLFileWriter& writer)
{
    writer.startElement("dxfs");
    writer.addAttribute("count", "0");
    writer.endElement();
}

// The count is 0 because the workbook defines no table styles of its own; the two defaults name
// styles built into spreadsheet programs.
void LxExcelStyleWriter::writeTableStyles(LxXMLFileWriter& writer)
{
    writer.startElement("tableStyles");
    writer.addAttribute("count", "0");
    writer.addAttribute("defaultTableStyle", "TableStyleMedium9");
    writer.addAttribute("defaultPivotStyle", "PivotStyleLight16");
    writer.endElement();
}

} // namespace sw
