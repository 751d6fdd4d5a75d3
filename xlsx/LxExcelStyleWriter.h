#pragma once

// LxExcelStyleWriter: writes a workbook's style sheet (LxExcelStyle) as the part
// xl/styles.xml, once, when the workbook job ends. Sections in order: numFmts (only when a
// number format was registered), fonts, fills, borders, cellStyleXfs, cellXfs, cellStyles
// (the one built-in "Normal" style on the first cell style format), dxfs, tableStyles. One
// private function per element.
//
// Reads the style sheet, changes nothing in it. Fails when the folder or the file cannot be
// made or a write fails.

#include "foundation/IoResult.h"

#include <string_view>

namespace sw {

class ExcelFonts;
class Excelborders;
class Excelfills;
class Excelxf;
class LxExcelStyle;
class LxXMLFileWriter;

class LxExcelStyleWriter {
public:
    // Writes packageFolder + "xl/styles.xml", creating the folders on the way.
    static IoStatus writeStyleSheet(const LxExcelStyle& style, std::string_view packageFolder);

private:
    static void writeStyleSheetElement(LxXMLFileWriter& writer, const LxExcelStyle& style);
    static void writeNumberFormats(LxXMLFileWriter& writer, const LxExcelStyle& style);
    static void writeFonts(LxXMLFileWriter& writer, const LxExcelStyle& style);
    static void writeFont(LxXMLFileWriter& writer, const ExcelFonts& font);
    static void writeFills(LxXMLFileWriter& writer, const LxExcelStyle& style);
    static void writeFill(LxXMLFileWriter& writer, const Excelfills& fill);
    static void writeBorders(LxXMLFileWriter& writer, const LxExcelStyle& style);
    static void writeBorder(LxXMLFileWriter& writer, const Excelborders& border);
    static void writeCellStyleFormats(LxXMLFileWriter& writer, const LxExcelStyle& style);
    static void writeCellFormats(LxXMLFileWriter& writer, const LxExcelStyle& style);
    static void writeXf(LxXMLFileWriter& writer, const Excelxf& xf, bool withXfId);
    static void writeCellStyles(LxXMLFileWriter& writer, const LxExcelStyle& style);
    static void writeDifferentialFormats(LxXMLFileWriter& writer);
    static void writeTableStyles(LxXMLFileWriter& writer);
};

} // namespace sw
