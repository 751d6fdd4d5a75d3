#pragma once

// LxExcelStyle: the workbook's style sheet: number formats, fonts, fills, borders, cell style
// formats, cell formats, cell styles, differential formats and table styles, nine lists in
// this order. A record's index in its list is its id in the file.
//
// A new style sheet holds the defaults: no number format; the default font; the fills
// "none" and "gray125"; the default border; the default cell format, which is entry 0 of
// both the cell style formats and the cell formats (the same object). The last three lists
// stay empty.
//
// The workbook manager owns the style sheet; the style sheet's lists own the records. Lookups
// are linear scans: the lists hold one entry per distinct font and format of a document.
// Nothing here fails.

#include "foundation/LxArray.h"
#include "foundation/LxObject.h"
#include "foundation/LxRef.h"

#include <cstdint>
#include <string_view>

namespace sw {

class ExcelFonts;
class ExcelStyleNumFmt;
class Excelxf;

class LxExcelStyle : public LxObject {
public:
    // First id given to a custom number format: ids below it are the spreadsheet's built-in
    // formats.
    static constexpr std::int32_t kFirstCustomNumFmtId = 164;

    LxExcelStyle();
    ~LxExcelStyle() override;

    LxArray* numberFormats() const { return numberFormats_.get(); }
    LxArray* fonts() const { return fonts_.get(); }
    LxArray* fills() const { return fills_.get(); }
    LxArray* borders() const { return borders_.get(); }
    LxArray* cellStyleFormats() const { return cellStyleFormats_.get(); }
    LxArray* cellFormats() const { return cellFormats_.get(); }
    LxArray* cellStyles() const { return cellStyles_.get(); }
    LxArray* differentialFormats() const { return differentialFormats_.get(); }
    LxArray* tableStyles() const { return tableStyles_.get(); }

    // Takes over the caller's reference to font: returns the index of the first equal font
    // of the list (and releases font), or appends font and returns its new index.
    std::int32_t findOrAddFont(ExcelFonts* font);

    // Files code unless a number format with the same code (byte for byte) exists. A new
    // record gets numFmtId when the list is empty, else the last record's id plus 1, never
    // 40. Returns the id under which code is filed, new or old: that is the id a cell format
    // showing code must carry.
    std::int32_t registerNumberFormat(std::int32_t numFmtId, std::string_view code);

    // Typed access to the records (null outside the lists).
    ExcelFonts* fontAt(std::int32_t index) const;
    ExcelStyleNumFmt* numberFormatAt(std::int32_t index) const;
    Excelxf* cellFormatAt(std::int32_t index) const;

    // Takes over the caller's reference to format, appends it to the cell formats and returns
    // its index.
    std::int32_t addCellFormat(Excelxf* format);

    // The index of the border record whose left, right, top and bottom edges are thin where
    // asked and none elsewhere (the diagonal none), added when new. All four false: the
    // default border, 0.
    std::int32_t findOrAddThinBorder(bool left, bool right, bool top, bool bottom);
    // The index of a cell format equal to the one at formatIndex (the default one when it is
    // out of the list) but for its border, borderId, added when new.
    std::int32_t withBorder(std::int32_t formatIndex, std::int32_t borderId);

private:
    LxRef<LxArray> numberFormats_;
    LxRef<LxArray> fonts_;
    LxRef<LxArray> fills_;
    LxRef<LxArray> borders_;
    LxRef<LxArray> cellStyleFormats_;
    LxRef<LxArray> cellFormats_;
    LxRef<LxArray> cellStyles_;
    LxRef<LxArray> differentialFormats_;
    LxRef<LxArray> tableStyles_;
};

} // namespace sw
