#include "xlsx/LxExcelWorksheetWriter.h"

#include "foundation/LxArray.h"
#include "foundation/LxString.h"
#include "layout/LxCellReference.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelColumn.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelRow.h"
#include "layout/LxExcelStringItem.h"
#include "xlsx/LxNamespaces.h"
#include "xlsx/LxNumberText.h"
#include "xlsx/LxPartFile.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sw {

namespace {

// value within [0, most]; NaN counts as 0.
double within(double value, double most)
{
    // NaN compares false with both bounds, so clamp alone would let it through. Infinities need no
    // test: they end up at most or at 0.
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, most);
}

} // namespace

std::string LxExcelWorksheetWriter::columnWidthText(double points)
{
    return LxNumberText::fixed(
        within(points / kPointsPerCharacter * kRoomFactor, kMaxColumnWidth), 2);
}

std::string LxExcelWorksheetWriter::rowHeightText(double points)
{
    return LxNumberText::fixed(within(points * kRoomFactor, kMaxRowHeight), 2);
}

IoStatus LxExcelWorksheetWriter::writeWorksheet(const LxExcelPage& page)
{
    LxPartFile part(std::string(page.sheetPartPath.view()));
    writeWorksheetElements(part.writer(), page);
    return part.finish();
}

void LxExcelWorksheetWriter::writeWorksheet(
    const LxExcelPage& page, std::function<void(std::string_view)> sink)
{
    LxPartFile part(std::move(sink));
    writeWorksheetElements(part.writer(), page);
    static_cast<void>(part.finish()); // a sink does not fail
}

void LxExcelWorksheetWriter::writeWorksheetElements(
    LxXMLFileWriter& writer, const LxExcelPage& page)
{
    writeRoot(writer);
    writeSheetViews(writer, page);
    writeSheetFormat(writer, "15.0");
    writeColumns(writer, page);
    writeSheetData(writer, page);
    writeMergeCells(writer, page);
    const LxExcelPageMargin& m = page.margins;
    writePageMargins(writer, m.left, m.right, m.top, m.bottom, m.header, m.footer);
}

IoStatus LxExcelWorksheetWriter::writeEmptyWorksheet(const LxExcelPage& page)
{
    LxPartFile part(std::string(page.sheetPartPath.view()));
    LxXMLFileWriter& writer = part.writer();
    writeRoot(writer);
    writeSheetViews(writer, page);
    writeSheetFormat(writer, "13.5");
    // The schema requires sheetData even in a sheet without rows; with nothing inside, it comes
    // out as one self-closing tag.
    writer.startElement("sheetData");
    writer.endElement();
    writePageMargins(writer, 0.7, 0.7, 0.7, 0.7, 0.3, 0.3);
    return part.finish();
}

// Leaves worksheet open so that what follows becomes its children; finish() ends it. Both
// namespaces must be added before the first child, which closes the start tag.
void LxExcelWorksheetWriter::writeRoot(LxXMLFileWriter& writer)
{
    writer.startElement("worksheet");
    writer.addAttribute("xmlns", xmlns::kSpreadsheetMain);
    writer.addAttribute("xmlns:r", xmlns::kOfficeRelationships);
}

void LxExcelWorksheetWriter::writeSheetViews(LxXMLFileWriter& writer, const LxExcelPage& page)
{
    writer.startElement("sheetViews");
    writer.startElement("sheetView");
    if (page.sheetNumber == 1) {
        writer.addAttribute("tabSelected", "1");
    }
    writer.addAttribute("workbookViewId", "0");
    writer.startElement("selection");
    writer.addAttribute("activeCell", "A1");
    writer.addAttribute("sqref", "A1");
    // endElement() takes no name and closes the innermost element: here selection, then sheetView,
    // then sheetViews.
    writer.endElement();
    writer.endElement();
    writer.endElement();
}

void LxExcelWorksheetWriter::writeSheetFormat(
    LxXMLFileWriter& writer, const char* defaultColumnWidth)
{
    writer.startElement("sheetFormatPr");
    writer.addAttribute("defaultRowHeight", "13.5");
    writer.addAttribute("defaultColWidth", defaultColumnWidth);
    writer.endElement();
}

void LxExcelWorksheetWriter::writeColumns(LxXMLFileWriter& writer, const LxExcelPage& page)
{
    const LxArray* columns = page.columns();
    // The schema does not allow a cols element without a col, so an empty list leaves the element
    // out altogether.
    if (columns == nullptr || columns->count() == 0) {
        return;
    }
    writer.startElement("cols");
    for (std::int32_t i = 0; i < columns->count(); ++i) {
        const auto* column = static_cast<const LxExcelColumn*>(columns->objectAtIndex(i));
        const std::string number = LxNumberText::decimal(column->number);
        writer.startElement("col");
        // min and max bound an inclusive range of columns. Giving both the same number makes an
        // entry cover one column: column 3 has min 3 and max 3.
        writer.addAttribute("min", number);
        writer.addAttribute("max", number);
        writer.addAttribute("width", columnWidthText(column->rect.width));
        writer.addAttribute("customWidth", LxNumberText::decimal(column->customWidth));
        writer.endElement();
    }
    writer.endElement();
}

void LxExcelWorksheetWriter::writeSheetData(LxXMLFileWriter& writer, const LxExcelPage& page)
{
    writer.startElement("sheetData");
    const LxArray* rows = page.rows();
    // A null list counts as an empty one; sheetData is written either way.
    for (std::int32_t i = 0; rows != nullptr && i < rows->count(); ++i) {
        writeRow(writer, *static_cast<const LxExcelRow*>(rows->objectAtIndex(i)));
    }
    writer.endElement();
}

void LxExcelWorksheetWriter::writeRow(LxXMLFileWriter& writer, const LxExcelRow& row)
{
    writer.startElement("row");
    writer.addAttribute("r", LxNumberText::decimal(row.number));
    writer.addAttribute("spans", row.spans.view());
    writer.addAttribute("ht", rowHeightText(row.rect.height));
    writer.addAttribute("customHeight", LxNumberText::decimal(row.customHeight));
    // The row's attributes have to be complete by now: the first cell closes the start tag, and a
    // later attribute would be dropped with a trace line.
    const LxArray* cells = row.cells();
    for (std::int32_t i = 0; i < cells->count(); ++i) {
        writeCell(writer, *static_cast<const LxExcelCell*>(cells->objectAtIndex(i)));
    }
    writer.endElement();
}

void LxExcelWorksheetWriter::writeCell(LxXMLFileWriter& writer, const LxExcelCell& cell)
{
    writer.startElement("c");
    writer.addAttribute(
        "r", LxCellReference::cellName(cell.content()->row, cell.content()->column));
    if (cell.styleIndex != -1) {
        writer.addAttribute("s", LxNumberText::decimal(cell.styleIndex));
    }
    writer.addAttribute("t", cell.type.view());
    if (cell.hasValue()) {
        writer.startElement("v");
        writer.addText(cell.value.view());
        writer.endElement();
    }
    writer.endElement();
}

void LxExcelWorksheetWriter::writeMergeCells(LxXMLFileWriter& writer, const LxExcelPage& page)
{
    const LxArray* ranges = page.mergedRanges();
    // As with cols, an empty mergeCells is not allowed, so nothing is written without ranges.
    if (ranges == nullptr || ranges->count() == 0) {
        return;
    }
    writer.startElement("mergeCells");
    for (std::int32_t i = 0; i < ranges->count(); ++i) {
        writer.startElement("mergeCell");
        writer.addAttribute("ref", static_cast<const LxString*>(ranges->objectAtIndex(i))->view());
        writer.endElement();
    }
    writer.endElement();
}

void LxExcelWorksheetWriter::writePageMargins(LxXMLFileWriter& writer, double left, double right,
    double top, double bottom, double header, double footer)
{
    // Margins go out unconverted, unlike widths and heights; the format reads them as inches. 0.7
    // is written as 0.700000.
    writer.startElement("pageMargins");
    writer.addAttribute("left", LxNumberText::fixed(left, 6));
    writer.addAttribute("right", LxNumberText::fixed(right, 6));
    writer.addAttribute("top", LxNumberText::fixed(top, 6));
    writer.addAttribute("bottom", LxNumberText::fixed(bottom, 6));
    writer.addAttribute("header", LxNumberText::fixed(header, 6));
    writer.addAttribute("footer", LxNumberText::fixed(footer, 6));
    writer.endElement();
}

} // namespace sw
