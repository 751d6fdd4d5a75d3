#include "layout/PageAnalysis.h"

#include "foundation/LxArray.h"
#include "foundation/LxLog.h"
#include "foundation/LxRef.h"
#include "layout/FootnoteMarks.h"
#include "layout/IndentedLabels.h"
#include "layout/LineByLineLayout.h"
#include "layout/LxCellFormats.h"
#include "layout/LxExcelBandCutter.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelGridBuilder.h"
#include "layout/LxExcelLineCompanions.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelNumbering.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelSortUtilities.h"
#include "layout/LxExcelSpanGrower.h"
#include "layout/LxExcelStackedLines.h"
#include "layout/LxExcelTempBand.h"
#include "layout/LxExcelTextMerger.h"
#include "layout/LxWordJoiner.h"
#include "layout/RuledBorders.h"
#include "layout/RuledRows.h"
#include "layout/RuledTables.h"

namespace sw {

namespace {

LxExcelTempBand* bandAt(const LxArray* bands, std::int32_t index)
{
    return static_cast<LxExcelTempBand*>(bands->objectAtIndex(index));
}

// The row bands of items, sorted in reading order first. A new list, owned by the caller.
LxRef<LxArray> rowBandsOf(LxArray* items)
{
    LxExcelSortUtilities::sortInReadingOrder(items);
    return LxRef<LxArray>::adopt(LxExcelBandCutter::cutRowBands(items));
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

// Whether the page's conversion is being stopped: the analysis leaves it unfinished.
bool stopping(const LxExcelPage& page)
{
    return page.manager() != nullptr && page.manager()->stopping();
}

std::int32_t itemCount(const LxArray* bands)
{
    std::int32_t count = 0;
    for (std::int32_t r = 0; r < bands->count(); ++r) {
        count += bandAt(bands, r)->items()->count();
    }
    return count;
}

} // namespace

void PageAnalysis::numberItems(LxExcelPage& page)
{
    if (page.allRunText() == nullptr) {
        return;
    }
    // In this order; a stop asked for is seen between any two.
    using Step = void (*)(LxExcelPage&);
    const Step steps[] = {
        &RuledTables::findRulings,
        &RuledTables::takeRuledCells,
        &joinWords,
        &cutRowBands,
        &mergeAcross,
        &joinStackedLines,
        &mergeDown,
        &cutColumnBands,
        &numberRowsAndColumns,
        &placeMarks,
        &joinIndentedLabels,
        &growSpans,
        &RuledRows::joinRuledRows,
        &RuledTables::placeRuledCells,
    };
    for (const Step step : steps) {
        if (stopping(page)) {
            return;
        }
        step(page);
    }
}

void PageAnalysis::buildSheet(LxExcelPage& page)
{
    if (page.allRunText() == nullptr) {
        return;
    }
    logMessage(kLogDebug, kLogStartTypeset);
    numberItems(page);
    logMessage(kLogDebug, kLogTypesetOk);
    logMessage(kLogDebug, kLogAllRunTextCount, page.allRunText()->count());
    logMessage(kLogDebug, kLogAllTempRowCount, page.allTempRowArray()->count());
    logMessage(kLogDebug, kLogAllTempCellCount, page.allTempCellArray()->count());
    if (stopping(page)) {
        return;
    }
    if (LineByLineLayout::overflowsSheet(page.allRunText())) {
        LineByLineLayout::layOut(page);
    }
    readNumberClues(page);
    LxExcelGridBuilder::Grid grid = LxExcelGridBuilder::buildGrid(page);
    if (stopping(page)) {
        return;
    }
    LxExcelGridBuilder::typeCells(page, grid);
    LxExcelGridBuilder::formatTextCells(page, grid);
    RuledBorders::drawRulings(page, grid);
    markLowConfidence(page, grid);
    LxExcelGridBuilder::placeGrid(page, grid);
}

void PageAnalysis::joinWords(LxExcelPage& page)
{
    LxWordJoiner::joinWords(page.allRunText());
}

void PageAnalysis::markLowConfidence(LxExcelPage& page, LxExcelGridBuilder::Grid& grid)
{
    if (page.manager() == nullptr) {
        return;
    }
    for (const LxRef<LxExcelCell>& cell : grid.cells) {
        if (LxCellFormats::holdsLowConfidence(*cell->content())) {
            cell->styleIndex = LxCellFormats::lowConfidenceFormat(
                *page.manager()->styleSheet(), cell->styleIndex);
        }
    }
}

void PageAnalysis::cutRowBands(LxExcelPage& page)
{
    page.setAllTempRowArray(
        RuledRows::splitAtRules(rowBandsOf(page.allRunText()).get(), page.rulings.rules).get());
}

void PageAnalysis::mergeAcross(LxExcelPage& page)
{
    const LxArray* rowBands = page.allTempRowArray();
    for (std::int32_t r = 0; r < rowBands->count(); ++r) {
        LxExcelTempBand* rowBand = bandAt(rowBands, r);
        LxExcelSortUtilities::sortInColumnOrder(rowBand->items());
        LxExcelTextMerger::mergeAcross(rowBand);
    }
}

void PageAnalysis::joinStackedLines(LxExcelPage& page)
{
    // No stack is joined over a rule that parts rows.
    const LxRef<LxArray> joined = LxRef<LxArray>::adopt(LxExcelStackedLines::joinStacks(
        page.allTempRowArray(), RuledRows::partedBy(page.rulings.rules)));
    if (joined->count() != itemCount(page.allTempRowArray())) {
        // The joined cells reach over several lines: the rows are cut again around them.
        page.setAllTempRowArray(
            RuledRows::splitAtRules(rowBandsOf(joined.get()).get(), page.rulings.rules).get());
    }
}

void PageAnalysis::mergeDown(LxExcelPage& page)
{
    const LxArray* rowBands = page.allTempRowArray();
    for (std::int32_t r = 0; r < rowBands->count(); ++r) {
        LxExcelTempBand* rowBand = bandAt(rowBands, r);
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
    LxArray* items = page.allRunText();
    for (std::int32_t i = items->count() - 1; i >= 0; --i) {
        items->removeObjectAtIndex(i);
    }
    for (std::int32_t r = 0; r < rowBands->count(); ++r) {
        LxExcelBandCutter::flattenBands(bandAt(rowBands, r), items);
    }
}

void PageAnalysis::cutColumnBands(LxExcelPage& page)
{
    LxExcelSortUtilities::sortInColumnOrder(page.allRunText());
    page.setAllTempCellArray(
        LxRef<LxArray>::adopt(LxExcelBandCutter::cutColumnBands(page.allRunText())).get());

    const LxArray* columnBands = page.allTempCellArray();
    for (std::int32_t k = 0; k < columnBands->count(); ++k) {
        LxExcelTempBand* columnBand = bandAt(columnBands, k);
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

void PageAnalysis::numberRowsAndColumns(LxExcelPage& page)
{
    LxArray* rowForest = LxExcelNumbering::nestedForest(page.allTempRowArray());
    LxExcelNumbering::numberRows(rowForest);
    rowForest->release();
    LxArray* columnForest = LxExcelNumbering::nestedForest(page.allTempCellArray());
    LxExcelNumbering::numberColumns(columnForest);
    columnForest->release();
}

void PageAnalysis::placeMarks(LxExcelPage& page)
{
    FootnoteMarks::placeMarks(page.allRunText());
}

void PageAnalysis::joinIndentedLabels(LxExcelPage& page)
{
    IndentedLabels::joinIndentedColumns(page.allRunText());
}

void PageAnalysis::growSpans(LxExcelPage& page)
{
    LxExcelSpanGrower::shiftColumns(page.allRunText());
    LxExcelSpanGrower::growSpans(page.allRunText());
}

void PageAnalysis::readNumberClues(LxExcelPage& page)
{
    if (page.manager() != nullptr && page.manager()->recogniseNumbers != 0) {
        // The merged texts tell how this document writes numbers, before any is typed.
        page.manager()->takePageTexts(page.allRunText());
    }
}

} // namespace sw
