#pragma once

// LxCellFormats: which cell format (font, number format, alignment) each kind of cell asks
// for, and the reuse of an existing cell format of the style sheet.
//
// A request is a font index, a number format id and the horizontal and vertical alignment
// texts. The first cell format of the list that matches the request's keys is reused; when
// none does, a new one with these four values and applyAlignment 1 is appended. The keys are
// the font, the number format and the alignment, except for grouped numbers and currency
// amounts, whose alignment is not compared (number cells are always "left" / "center").
// Whether the text wraps is always a key: a text of several lines (joined with line feeds)
// asks for a format that wraps, and no other cell ever gets one.
//
// Number formats: 0 (General) for text; for numbers and dates the format that shows the
// value as its page wrote it (LxNumberFormatCode, LxDateReader), by its built-in id when the
// spreadsheet has one, otherwise filed in the style sheet from id 164 on, and the cell
// format carries the id under which that very code was filed.
//
// The style sheet is the workbook manager's; these operations only add to it.

#include "layout/LxValueTyping.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sw {

class ExcelFonts;
class LxExcelManager;
class LxExcelStringItem;
class LxExcelStyle;
class LxRectangle;
class Lx_TextInfo;

class LxCellFormats {
public:
    static constexpr std::int32_t kGeneralFormat = 0;
    // Points within which a text counts as touching an edge of its merged area.
    static constexpr double kEdgeTolerance = 3.0;

    // The index of the first cell format with fontId, numFmtId, no border and the wrapping
    // wrap asks for (and the two alignment texts, when compareAlignment), or of a new one
    // appended with these values.
    static std::int32_t findOrAddCellFormat(LxExcelStyle& style, std::int32_t fontId,
        std::int32_t numFmtId, std::string_view horizontal, std::string_view vertical,
        bool compareAlignment, bool wrap);

    // Horizontal alignment of a text cell: "left", or, for content spanning further columns,
    // where the text sits in its area: "left" within 3 points of the area's left edge, else
    // "right" within 3 points of its right edge, else "center". forceLeft makes it "left".
    static const char* horizontalAlignment(double textX, double textWidth, double areaX,
        double areaWidth, std::int32_t columnSpan, bool forceLeft);

    // The cell format of a number cell whose text was recognised as typed, in the font
    // fontId: files its number format code when needed.
    static std::int32_t numberCellFormat(
        LxExcelStyle& style, std::int32_t fontId, const LxTypedValue& typed);

    // A new font record (owned by the caller) with the run's name, size on the page, bold,
    // italic and colour; charset, family and scheme keep their defaults.
    static ExcelFonts* fontFor(const Lx_TextInfo& run);
    // The index of the run's font in the style sheet, added when new.
    static std::int32_t fontIndex(LxExcelStyle& style, const Lx_TextInfo& run);

    // The cell format of a text cell (one that holds a shared string), given its content and
    // its area (the rectangle of the columns it covers). Font: 0 when the runs differ in
    // size, name or colour (they then carry their own fonts as rich text), else the first
    // run's font, bold and italic included. Alignment: horizontalAlignment() with the
    // manager's forceLeft, vertical "center", wrapping when the text holds a line feed.
    // Number format 0.
    static std::int32_t textCellFormat(
        LxExcelManager& manager, const LxExcelStringItem& content, const LxRectangle& area);

    // Whether a run of content holds a line feed (the text shows as several lines).
    static bool holdsSeveralLines(const LxExcelStringItem& content);
    // Whether a run of content was read by OCR with low confidence.
    static bool holdsLowConfidence(const LxExcelStringItem& content);
    // The cell format that marks a cell read with low confidence: format's own, with the
    // light orange fill kLowConfidenceFill (both added to the style sheet when new).
    static std::int32_t lowConfidenceFormat(LxExcelStyle& style, std::int32_t format);
    static constexpr std::string_view kLowConfidenceFill = "FFFFCC99";
};

} // namespace sw
