#include "layout/LxExcelPage.h"

#include "foundation/LxArray.h"
#include "foundation/LxRef.h"
#include "layout/DirectionGroups.h"
#include "layout/LxExcelBandCutter.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelColumn.h"
#include "layout/LxExcelGridBuilder.h"
#include "layout/LxExcelLineCompanions.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelNumbering.h"
#include "layout/LxExcelRow.h"
#include "layout/LxExcelSpanGrower.h"
#include "layout/LxExcelStackedLines.h"
#include "layout/LxExcelStringItem.h"
#include "layout/LxExcelTempBand.h"
#include "layout/LxExcelTextMerger.h"

namespace sw {

namespace {

// Puts list into field, retained, and releases what field held.
void replaceList(LxArray*& field, LxArray* list)
{
    if (list == field) {
        return;
    }
    if (list != nullptr) {
        list->retain();
    }
    if (field != nullptr) {
        field->release();
    }
    field = list;
}

void releaseList(LxArray*& field)
{
    if (field != nullptr) {
        field->release();
        field = nullptr;
    }
}

LxExcelTempBand* bandAt(const LxArray* bands, std::int32_t index)
{
    return static_cast<LxExcelTempBand*>(bands->objectAtIndex(index));
}

// Cuts band's items (sorted first in the order the cut needs) into its children.
void cutIntoRows(LxExcelTempBand* band)
{
    LxExcelSortUtilities::sortInReadingOrder(band->items());
    LxArray* children = LxExcelBandCutter::cutRowBands(band->items());
    band->setChildren(children);
    children->release();
}

void cutIntoColumns(LxExcelTempBand* band)
{
    LxExcelSortUtilities::sortInColumnOrder(band->items());
    LxArray* children = LxExcelBandCutter::cutColumnBands(band->items());
    band->setChildren(children);
    children->release();
}

} // namespace

LxExcelPage::LxExcelPage() = default;

LxExcelPage::~LxExcelPage()
{
    releaseWorkLists();
}

const char* LxExcelPage::className() const
{
    return "LxExcelPage";
}

void LxExcelPage::setUp(std::string_view folder, LxExcelManager* manager)
{
    releaseWorkLists();
    columns_ = new LxArray();
    rows_ = new LxArray();
    mergedRanges_ = new LxArray();
    stringItems_ = new LxArray();
    allRunText_ = new LxArray();
    allTempRowArray_ = new LxArray();
    allTempCellArray_ = new LxArray();
    outputFolder.clear();
    outputFolder.appendBytes(folder.data(), static_cast<std::int32_t>(folder.size()));
    manager_ = manager;

    auto* column = new LxExcelColumn();
    column->number = 1;
    column->rect.set(0.0, 0.0, 15.0, 0.0);
    column->customWidth = 1;
    auto* row = new LxExcelRow();
    row->number = 1;
    row->setSpans("1:1");
    row->rect.set(0.0, 0.0, 0.0, 20.0);
    row->customHeight = 1;
    auto* cell = new LxExcelCell();
    cell->styleIndex = 0;
    cell->content()->row = 1;
    cell->content()->column = 1;
    row->addCell(cell); // only the row holds the default cell
    cell->release();
    columns_->addObject(column);
    column->release();
    rows_->addObject(row);
    row->release();
}

void LxExcelPage::setSheetNumber(std::int32_t n)
{
    sheetNumber = n;
    LxString* path
        = LxString::initWithFormat("%sxl/worksheets/sheet%d.xml", outputFolder.text(), n);
    sheetPartPath.clear();
    sheetPartPath.appendString(path);
    path->release();
}

void LxExcelPage::typesetRunTexts()
{
    if (allRunText_ == nullptr) {
        return;
    }
    if (!DirectionGroups::areMixed(allRunText_)) {
        buildRowTrees();
        buildColumnTrees();
        numberItems();
        return;
    }
    // The sheet is that of the main direction; the other directions' cells join it.
    const ReadingFrame frame = DirectionGroups::mainFrame(allRunText_);
    const LxRef<LxArray> others
        = LxRef<LxArray>::adopt(DirectionGroups::takeOthers(allRunText_, frame));
    buildRowTrees();
    buildColumnTrees();
    numberItems();
    DirectionGroups::placeOthers(allRunText_, others.get(), frame);
}

void LxExcelPage::createSheet()
{
    LxExcelGridBuilder::createSheet(*this);
}

void LxExcelPage::buildRowTrees()
{
    LxExcelSortUtilities::sortInReadingOrder(allRunText_);
    LxArray* rowBands = LxExcelBandCutter::cutRowBands(allRunText_);
    replaceList(allTempRowArray_, rowBands);
    rowBands->release();

    for (std::int32_t r = 0; r < allTempRowArray_->count(); ++r) {
        LxExcelTempBand* rowBand = bandAt(allTempRowArray_, r);
        LxExcelSortUtilities::sortInColumnOrder(rowBand->items());
        LxExcelTextMerger::mergeAcross(rowBand);
    }
    joinStackedLines();

    for (std::int32_t r = 0; r < allTempRowArray_->count(); ++r) {
        LxExcelTempBand* rowBand = bandAt(allTempRowArray_, r);
        cutIntoColumns(rowBand);
        const LxExcelLineCompanions companions(rowBand->items());
        const LxArray* columnBands = rowBand->children();
        for (std::int32_t k = 0; k < columnBands->count(); ++k) {
            LxExcelTempBand* columnBand = bandAt(columnBands, k);
            LxExcelSortUtilities::sortInReadingOrder(columnBand->items());
            LxExcelTextMerger::mergeDown(columnBand, companions);
            cutIntoRows(columnBand);
            const LxArray* innerRows = columnBand->children();
            for (std::int32_t g = 0; g < innerRows->count(); ++g) {
                cutIntoColumns(bandAt(innerRows, g));
            }
        }
    }

    // From here on the page's items are the merged ones: the pieces a merge consumed go.
    for (std::int32_t i = allRunText_->count() - 1; i >= 0; --i) {
        allRunText_->removeObjectAtIndex(i);
    }
    for (std::int32_t r = 0; r < allTempRowArray_->count(); ++r) {
        LxExcelBandCutter::flattenBands(bandAt(allTempRowArray_, r), allRunText_);
    }
}

void LxExcelPage::joinStackedLines()
{
    std::int32_t count = 0;
    for (std::int32_t r = 0; r < allTempRowArray_->count(); ++r) {
        count += bandAt(allTempRowArray_, r)->items()->count();
    }
    LxArray* joined = LxExcelStackedLines::joinStacks(allTempRowArray_);
    if (joined->count() != count) {
        // The joined cells reach over several lines: the rows are cut again around them.
        LxExcelSortUtilities::sortInReadingOrder(joined);
        LxArray* rowBands = LxExcelBandCutter::cutRowBands(joined);
        replaceList(allTempRowArray_, rowBands);
        rowBands->release();
    }
    joined->release();
}

void LxExcelPage::buildColumnTrees()
{
    LxExcelSortUtilities::sortInColumnOrder(allRunText_);
    LxArray* columnBands = LxExcelBandCutter::cutColumnBands(allRunText_);
    replaceList(allTempCellArray_, columnBands);
    columnBands->release();

    for (std::int32_t k = 0; k < allTempCellArray_->count(); ++k) {
        LxExcelTempBand* columnBand = bandAt(allTempCellArray_, k);
        cutIntoRows(columnBand);
        const LxArray* rowBands = columnBand->children();
        for (std::int32_t r = 0; r < rowBands->count(); ++r) {
            LxExcelTempBand* rowBand = bandAt(rowBands, r);
            cutIntoColumns(rowBand);
            const LxArray* innerColumns = rowBand->children();
            for (std::int32_t c = 0; c < innerColumns->count(); ++c) {
                cutIntoRows(bandAt(innerColumns, c));
            }
        }
    }
}

void LxExcelPage::numberItems()
{
    LxArray* rowForest = LxExcelNumbering::nestedForest(allTempRowArray_);
    LxExcelNumbering::numberRows(rowForest);
    rowForest->release();
    LxArray* columnForest = LxExcelNumbering::nestedForest(allTempCellArray_);
    LxExcelNumbering::numberColumns(columnForest);
    columnForest->release();
    LxExcelSpanGrower::shiftColumns(allRunText_);
    LxExcelSpanGrower::growSpans(allRunText_);
}

void LxExcelPage::setColumns(LxArray* list)
{
    replaceList(columns_, list);
}

void LxExcelPage::setRows(LxArray* list)
{
    replaceList(rows_, list);
}

void LxExcelPage::setMergedRanges(LxArray* list)
{
    replaceList(mergedRanges_, list);
}

void LxExcelPage::setStringItems(LxArray* list)
{
    replaceList(stringItems_, list);
}

void LxExcelPage::releaseWorkLists()
{
    releaseList(columns_);
    releaseList(rows_);
    releaseList(mergedRanges_);
    releaseList(stringItems_);
    releaseList(allTempRowArray_);
    releaseList(allTempCellArray_);
    releaseList(allRunText_);
}

} // namespace sw
