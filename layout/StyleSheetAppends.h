#pragma once

// StyleSheetAppends: a style sheet's records as plain values, for carrying the records one
// page's analysis added to a style sheet to another process's copy of it, and for placing
// them there as if that page had been analysed against that copy.
//
// A style sheet only grows: its lists are appended to and no record changes once filed
// (LxExcelStyle, LxCellFormats). A process that analyses some of a document's pages keeps a
// copy that is an earlier state of the workbook's style sheet (its lengths, a SheetMark, say
// which); a page adds records at the ends of its lists. The workbook may have grown
// meanwhile by other pages' records (its lists are longer than the mark). The page's records
// then fit after those whenever none of its lookups could have found one of them: every
// lookup that found a record of the copy finds the same one (lookups take the first match,
// and the copy is the workbook's beginning), and every lookup that added a record adds it
// again, after the others, so indices past the mark move by the number of records between.
// placeAfter decides this conservatively, by the keys the lookups compare: the same font,
// number format code, fill colour or border, or a cell format of the same font and number
// format. When they do not fit, the page is analysed again against the workbook as it is.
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

// How indices and ids past a mark move when a page's records go after a workbook's.
struct StyleShift {
    SheetMark base; // the copy the page was analysed against
    std::int32_t fonts = 0;
    std::int32_t fills = 0;
    std::int32_t borders = 0;
    std::int32_t cellFormats = 0;
    std::int32_t firstNumFmtId = 0; // the first id the page's number formats had
    std::int32_t numFmtIds = 0; // added to the ids from firstNumFmtId on
    bool operator==(const StyleShift&) const = default;

    std::int32_t cellFormat(std::int32_t index) const
    {
        return index >= base.cellFormats ? index + cellFormats : index;
    }
};

class StyleSheetAppends {
public:
    static SheetMark markOf(const LxExcelStyle& style);
    // The records past mark (a mark of this style sheet, or of an earlier state of it).
    static StyleAppends since(const LxExcelStyle& style, const SheetMark& mark);
    // Drops the records past mark.
    static void truncate(LxExcelStyle& style, const SheetMark& mark);

    // Whether records a page added to a copy marked base fit after the workbook's records,
    // and how they move then; nothing when they do not (see the header comment).
    static std::optional<StyleShift> placeAfter(
        const LxExcelStyle& workbook, const SheetMark& base, const StyleAppends& page);
    // Appends the page's records, moved by shift (a StyleShift of placeAfter, or the zero
    // one for records taken with since from a copy's own workbook).
    static void append(LxExcelStyle& style, const StyleAppends& page, const StyleShift& shift);
    // The zero shift for records past base.
    static StyleShift unmoved(const SheetMark& base);
};

} // namespace sw
