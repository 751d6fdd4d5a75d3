#pragma once

// StyleSheetAppends: a style sheet's records as plain values, for carrying the records one
// page's analysis added to a style sheet to another process's copy of it, and for placing
// them there as if that page had been analysed against that copy.
//
// A style sheet only grows: its lists are appended to and no record changes once filed
// (LxExcelStyle, LxCellFormats). A process that analyses some of a document's pages keeps a
// copy that is an earlier state of the workbook's style sheet (its lengths, a SheetMark, say
// which); a page adds records at the ends of its lists. The workbook may have grown
// meanwhile by other pages' records. Each lookup of the page that found a record of the copy
// finds the same one in the workbook (lookups take the first match, and the copy is the
// workbook's beginning). Each record the page added was made by a lookup that found nothing
// in the copy; in the workbook that lookup finds the first record filed meanwhile that its
// key matches, if any:
//   fonts, borders       an equal record
//   number formats       one of the same code (it keeps that one's id)
//   fills                one of the same foreground colour (the low-confidence mark)
//   cell formats         by the key of the lookup that makes such a record: a bordered one
//                        by everything but its style parent; a marked one by its fill, font,
//                        number format, border and alignment; any other by its font, number
//                        format, no border and alignment, and, unless its format is General,
//                        also by its font, number format and wrapping alone (grouped numbers
//                        and currency amounts do not compare the alignment texts)
// placeAfter places the page's records, in the order the page made them, where those
// lookups would: on an equal record filed meanwhile (the page then holds the same record
// under the workbook's index), or after the workbook's records. Where the first match is a
// record that differs, the page's later lookups could go otherwise: it does not fit, and the
// page is analysed again against the workbook as it is.
//
// Nothing here fails; the records' strings are bytes.

#include "foundation/RgbColour.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sw {

class LxExcelStyle;

// The lengths of a style sheet's lists, and the id its next custom number format would get.
struct SheetMark {
    std::int32_t numberFormats = 0;
    std::int32_t fonts = 0;
    std::int32_t fills = 0;
    std::int32_t borders = 0;
    std::int32_t cellStyleFormats = 0;
    std::int32_t cellFormats = 0;
    std::int32_t cellStyles = 0;
    std::int32_t differentialFormats = 0;
    std::int32_t tableStyles = 0;
    bool operator==(const SheetMark&) const = default;
};

struct FontRecord {
    std::string name;
    std::int32_t charset = 0;
    std::int32_t family = 0;
    double size = 0;
    std::int32_t scheme = 0;
    RgbColour colour;
    std::uint8_t bold = 0;
    std::uint8_t italic = 0;
    bool operator==(const FontRecord&) const = default;
};

struct NumberFormatRecord {
    std::int32_t id = 0;
    std::string code;
    bool operator==(const NumberFormatRecord&) const = default;
};

struct FillRecord {
    std::string patternType;
    std::string foreground;
    std::string background;
    bool operator==(const FillRecord&) const = default;
};

struct BorderRecord {
    std::array<std::string, 5> edges; // left, right, top, bottom, diagonal
    bool operator==(const BorderRecord&) const = default;
};

struct CellFormatRecord {
    std::int32_t numFmtId = 0;
    std::int32_t fontId = 0;
    std::int32_t fillId = 0;
    std::int32_t borderId = 0;
    std::int32_t xfId = 0;
    // quotePrefix, pivotButton, applyNumberFormat, applyFont, applyFill, applyBorder,
    // applyAlignment, applyProtection
    std::array<std::uint8_t, 8> flags {};
    std::string horizontal;
    std::string vertical;
    std::uint8_t wrapText = 0;
    bool operator==(const CellFormatRecord&) const = default;
};

// The records a style sheet holds past a mark, list by list.
struct StyleAppends {
    std::vector<NumberFormatRecord> numberFormats;
    std::vector<FontRecord> fonts;
    std::vector<FillRecord> fills;
    std::vector<BorderRecord> borders;
    std::vector<CellFormatRecord> cellFormats;
    // Records of the lists no analysis adds to (cell style formats, cell styles, differential
    // formats, table styles) were added: they cannot be carried.
    bool uncarried = false;
    bool empty() const
    {
        return numberFormats.empty() && fonts.empty() && fills.empty() && borders.empty()
            && cellFormats.empty() && !uncarried;
    }
    bool operator==(const StyleAppends&) const = default;
};

// Where a page's records go in a workbook: the workbook's index (or number format id) of
// each record the page added, in the page's order.
struct StylePlacement {
    SheetMark base; // the copy the page was analysed against
    std::vector<std::int32_t> numberFormatIds;
    std::vector<std::int32_t> fonts;
    std::vector<std::int32_t> fills;
    std::vector<std::int32_t> borders;
    std::vector<std::int32_t> cellFormats;
    bool operator==(const StylePlacement&) const = default;

    // The workbook's index of the page's cell format at index (in the copy's numbering).
    std::int32_t cellFormat(std::int32_t index) const
    {
        const std::int64_t added = std::int64_t {index} - base.cellFormats;
        return added >= 0 && added < static_cast<std::int64_t>(cellFormats.size())
            ? cellFormats[static_cast<std::size_t>(added)]
            : index;
    }
};

class StyleSheetAppends {
public:
    static SheetMark markOf(const LxExcelStyle& style);
    // The records past mark (a mark of this style sheet, or of an earlier state of it).
    static StyleAppends since(const LxExcelStyle& style, const SheetMark& mark);
    // Drops the records past mark.
    static void truncate(LxExcelStyle& style, const SheetMark& mark);

    // Where records a page added to a copy marked base go in the workbook; nothing when they
    // do not fit (see the header comment).
    static std::optional<StylePlacement> placeAfter(
        const LxExcelStyle& workbook, const SheetMark& base, const StyleAppends& page);
    // Files the page's records that placement puts after the workbook's, with their
    // references as placement says.
    static void append(
        LxExcelStyle& workbook, const StyleAppends& page, const StylePlacement& placement);
    // Appends records taken with since from a workbook to a copy of it, as they are.
    static void appendAsTheyAre(LxExcelStyle& copy, const StyleAppends& records);
};

} // namespace sw
