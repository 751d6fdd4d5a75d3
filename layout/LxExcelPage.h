#pragma once

// LxExcelPage: one PDF page on its way to one worksheet. It holds the page's text items,
// the band trees of the analysis, and the worksheet model built from them (columns, rows,
// merged ranges, shared-string entries).
//
// Life cycle: construct (no lists), setUp (empty lists plus the default column 1 and row 1
// with the empty cell A1), setSheetNumber, fill allRunText, typesetRunTexts and the grid
// building, write, release. The page owns its lists and releases them when it dies; the
// manager belongs to the workbook job. Before setUp every list is null and typesetRunTexts
// does nothing.

#include "foundation/LxObject.h"
#include "foundation/LxString.h"
#include "layout/LxExcelPageMargin.h"
#include "layout/LxExcelSortUtilities.h"

#include <cstdint>
#include <string_view>

namespace sw {

class LxArray;
class LxExcelManager;

class LxExcelPage : public LxObject {
public:
    LxExcelPage();
    ~LxExcelPage() override;
    // The page owns its lists: it is held, never copied.
    LxExcelPage(const LxExcelPage&) = delete;
    const char* className() const override;

    // Makes the seven lists (releasing any earlier ones), keeps the folder text and the
    // manager, and puts the default column and row in place.
    void setUp(std::string_view outputFolder, LxExcelManager* manager);
    // Stores n and sets sheetPartPath to "<outputFolder>xl/worksheets/sheet<n>.xml".
    void setSheetNumber(std::int32_t n);

    // Sorts, cuts, merges and numbers the items of allRunText: afterwards allRunText holds
    // the merged items in column order, each with its row, column and spans, and the two
    // band trees are in allTempRowArray and allTempCellArray. On a page whose text runs in
    // several directions this is done for the main direction's items, and the others'
    // cells are placed among them (DirectionGroups); the trees are the main direction's.
    void typesetRunTexts();
    // typesetRunTexts, then the worksheet model: cells, rows, columns, merged ranges and
    // shared-string entries (LxExcelGridBuilder::createSheet).
    void createSheet();

    // The lists (null before setUp). The setters retain the new list and release the old.
    LxArray* columns() const { return columns_; }
    LxArray* rows() const { return rows_; }
    LxArray* mergedRanges() const { return mergedRanges_; }
    LxArray* stringItems() const { return stringItems_; }
    LxArray* allRunText() const { return allRunText_; }
    LxArray* allTempRowArray() const { return allTempRowArray_; }
    LxArray* allTempCellArray() const { return allTempCellArray_; }
    void setColumns(LxArray* list);
    void setRows(LxArray* list);
    void setMergedRanges(LxArray* list);
    void setStringItems(LxArray* list);

    // Releases the seven lists (each once) and leaves them null.
    void releaseWorkLists();

    LxExcelManager* manager() const { return manager_; }

    std::int32_t sheetNumber = 0;
    // Items createSheet found numbered past the sheet's last row or column (joined into it).
    std::int32_t itemsBeyondSheet = 0;
    LxString outputFolder;
    LxString sheetPartPath;
    LxExcelPageMargin margins;
    LxExcelSortUtilities sortUtilities;

private:
    // Steps of typesetRunTexts: cutting and merging, then numbering and spans.
    void buildRowTrees();
    // Joins the lines of one cell that lie in row bands of their own (LxExcelStackedLines)
    // and cuts the rows again when any were joined.
    void joinStackedLines();
    void buildColumnTrees();
    void numberItems();

    LxArray* columns_ = nullptr;
    LxArray* rows_ = nullptr;
    LxArray* mergedRanges_ = nullptr;
    LxArray* stringItems_ = nullptr;
    LxArray* allRunText_ = nullptr;
    LxArray* allTempRowArray_ = nullptr;
    LxArray* allTempCellArray_ = nullptr;
    LxExcelManager* manager_ = nullptr;
};

} // namespace sw
