/*
 * Manages the lists a worksheet page owns and puts its starting state in place. The setters swap
 * lists through replaceList, while setUp and the destructor empty the fields through
 * releaseWorkLists, so each field holds either null or one reference of its own. setOutputFolder
 * and setSheetNumber both rebuild the part path; setUp stores the folder but leaves the path as it
 * was until one of them runs.
 */
#include "layout/LxExcelPage.h"

#include "foundation/LxArray.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelColumn.h"
#include "layout/LxExcelRow.h"

namespace sw {

namespace {

// Puts list into field, retained, and releases what field held.
void replaceList(LxArray*& field, LxArray* list)
{
    if (list == field) {
        return;
    }
    // Retaining before releasing keeps a new list alive even when the old list held the last
    // reference to it. A null list simply empties the field.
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
        // Null marks the field as empty, so running releaseWorkLists again, as the destructor does
        // after an explicit call, releases nothing twice.
        field = nullptr;
    }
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
    // A repeated setUp has to drop the earlier lists first, or the assignments below would
    // overwrite pointers that still hold references.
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

void LxExcelPage::setOutputFolder(std::string_view folder)
{
    outputFolder.clear();
    outputFolder.appendBytes(folder.data(), static_cast<std::int32_t>(folder.size()));
    setSheetNumber(sheetNumber);
}

void LxExcelPage::setSheetNumber(std::int32_t n)
{
    sheetNumber = n;
    // No separator is added, so the folder has to end in its own: "out/" with 3 gives
    // "out/xl/worksheets/sheet3.xml", while "out" would give "outxl/worksheets/sheet3.xml".
    LxString* path
        = LxString::initWithFormat("%sxl/worksheets/sheet%d.xml", outputFolder.text(), n);
    sheetPartPath.clear();
    sheetPartPath.appendString(path);
    path->release();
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

void LxExcelPage::setAllTempRowArray(LxArray* list)
{
    replaceList(allTempRowArray_, list);
}

void LxExcelPage::setAllTempCellArray(LxArray* list)
{
    replaceList(allTempCellArray_, list);
}

void LxExcelPage::setAsideRunText(LxArray* list)
{
    replaceList(asideRunText_, list);
}

void LxExcelPage::releaseWorkLists()
{
    releaseList(asideRunText_);
    releaseList(columns_);
    releaseList(rows_);
    releaseList(mergedRanges_);
    releaseList(stringItems_);
    releaseList(allTempRowArray_);
    releaseList(allTempCellArray_);
    releaseList(allRunText_);
    rulings = PageRulings();
}

} // namespace sw
