#pragma once

// LxExcelPage: one PDF page on its way to one worksheet. It holds the page's text items,
// the band trees of the analysis, and the worksheet model built from them (columns, rows,
// merged ranges, shared-string entries).
//
// Life cycle: construct (no lists), setUp (empty lists plus the default column 1 and row 1
// with the empty cell A1), setSheetNumber, fill allRunText, the analysis (PageAnalysis),
// write, release. The page owns its lists and releases them when it dies; the manager
// belongs to the workbook job. Before setUp every list is null and the analysis does
// nothing.

#include "foundation/LxObject.h"
#include "foundation/LxString.h"
#include "foundation/PageShape.h"
#include "foundation/ReadingFrame.h"
#include "layout/LxExcelPageMargin.h"
#include "layout/LxExcelSortUtilities.h"
#include "layout/PageRulings.h"

#include <cstdint>
#include <string_view>
#include <vector>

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
    // Keeps folder as outputFolder and sets sheetPartPath again for the sheet number.
    void setOutputFolder(std::string_view folder);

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
    void setAllTempRowArray(LxArray* list);
    void setAllTempCellArray(LxArray* list);

    // Releases the seven lists (each once), and any set-aside items, and leaves them null;
    // forgets the rulings.
    void releaseWorkLists();

    LxExcelManager* manager() const { return manager_; }

    std::int32_t sheetNumber = 0;
    // Items the grid (PageAnalysis::buildSheet) found numbered past the sheet's last row or column
    // (joined into it).
    std::int32_t itemsBeyondSheet = 0;
    // The grid would have passed the sheet's limits: the page is laid out one line a cell
    // (LineByLineLayout).
    bool laidOutLineByLine = false;
    LxString outputFolder;
    LxString sheetPartPath;
    LxExcelPageMargin margins;
    LxExcelSortUtilities sortUtilities;
    // What the page draws that can rule a table (the capture's shapes), and the size of the
    // page (0 when not known): as displayed until the analysis's first step turns both into
    // the sheet's frame, the frame of the text items.
    std::vector<PageShape> shapes;
    double pageWidth = 0;
    double pageHeight = 0;
    // What the rulings decide (RuledTables).
    PageRulings rulings;
    // The reading frame of the sheet: that of the direction most of the page's text runs in
    // (PageAnalysis); the items of allRunText are measured in it.
    ReadingFrame frame;

    // Items of other directions and angles, set aside while the analysis numbers the main
    // direction's (PageAnalysis); null otherwise. The setter retains the new list (or null)
    // and releases the old.
    LxArray* asideRunText() const { return asideRunText_; }
    void setAsideRunText(LxArray* list);

private:
    LxArray* columns_ = nullptr;
    LxArray* rows_ = nullptr;
    LxArray* mergedRanges_ = nullptr;
    LxArray* stringItems_ = nullptr;
    LxArray* allRunText_ = nullptr;
    LxArray* allTempRowArray_ = nullptr;
    LxArray* allTempCellArray_ = nullptr;
    LxArray* asideRunText_ = nullptr;
    LxExcelManager* manager_ = nullptr;
};

} // namespace sw
