/*
 * Runs the analysis of one page, from text items to worksheet cells, as steps that share their
 * state through the page. buildSheet calls numberItems, which goes through a fixed table of steps,
 * and then builds, types and formats the grid. The items live in allRunText, the row bands in
 * allTempRowArray and the column bands in allTempCellArray; mergeDown refills the first from the
 * second, and cutColumnBands makes the third from the result. Both band trees must therefore be
 * complete before numbering. A requested stop is noticed between steps and leaves the page half
 * done.
 */
#include "layout/PageAnalysis.h"

#include "foundation/LxArray.h"
#include "foundation/LxLog.h"
#include "foundation/LxRef.h"
#include "layout/DirectionGroups.h"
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
#include "layout/Lx_TextInfo.h"
#include "layout/RuledBorders.h"
#include "layout/RuledRows.h"
#include "layout/RuledTables.h"

#include <map>
#include <utility>

namespace sw {

namespace {

// The cast is unchecked: bands must be a list of LxExcelTempBand. The pointer is borrowed from the
// list.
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
    // The cutter's list belongs to its caller; the band has it by now, so this reference is given
    // up.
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
    // A page without a manager has nobody to stop it and always runs through.
    return page.manager() != nullptr && page.manager()->stopping();
}

// Counts the items held directly by the bands, not those of their children.
std::int32_t itemCount(const LxArray* bands)
{
    std::int32_t count = 0;
    for (std::int32_t r = 0; r < bands->count(); ++r) {
        count += bandAt(bands, r)->items()->count();
    }
    return count;
}

// The capture's shapes and the page's size, as displayed, into the sheet's frame, where the
// text items are measured.
void turnShapesIntoFrame(LxExcelPage& page)
{
    if (page.frame.isUpright()) {
        return;
    }
    for (PageShape& shape : page.shapes) {
        const ReadingFrame::Box box = page.frame.toFrame(
            ReadingFrame::Box {shape.left, shape.top, shape.right, shape.bottom});
        shape.left = box.left;
        shape.top = box.top;
        shape.right = box.right;
        shape.bottom = box.bottom;
    }
    // A quarter turn to either side exchanges the sides: a page of 595 x 842 becomes 842 x 595. A
    // half turn leaves them.
    if (page.frame.quarterTurns() % 2 == 1) {
        std::swap(page.pageWidth, page.pageHeight);
    }
}

// The sheet cells of the boxes of the page's ruled grids. A grid's place on the sheet shows
// in the text of its boxes, which is numbered at its box's cell: a grid without text
// gives none.
std::vector<CellPlacement::Anchor> ruledBoxes(const LxExcelPage& page)
{
    std::vector<CellPlacement::Anchor> boxes;
    const LxArray* items = page.allRunText();
    for (const RuledGrid& grid : page.rulings.grids) {
        bool found = false;
        std::int32_t firstRow = 0;
        std::int32_t firstColumn = 0;
        for (std::int32_t i = 0; i < items->count() && !found; ++i) {
            const auto* item = static_cast<const Lx_TextInfo*>(items->objectAtIndex(i));
            // The centre decides, so text that sticks out slightly over a ruling still counts for
            // its box. On an edge shared by two boxes the first in the list wins.
            const double cx = item->x + item->width / 2.0;
            const double cy = item->y + item->height / 2.0;
            for (const RuledGrid::Box& box : grid.boxes) {
                if (box.left <= cx && cx <= box.right && box.top <= cy && cy <= box.bottom) {
                    // One numbered item fixes the whole grid, since box numbers are relative to
                    // it. An item in row 7 whose box has row 2 gives firstRow 5, so a box with row
                    // 3 lies in sheet row 8.
                    firstRow = item->row - box.row;
                    firstColumn = item->column - box.column;
                    found = true;
                    break;
                }
            }
        }
        if (!found) {
            continue;
        }
        for (const RuledGrid::Box& box : grid.boxes) {
            // The last two numbers are spans counting further rows and columns, so a box covering
            // one cell gives 0 and 0.
            boxes.push_back({firstRow + box.row, firstColumn + box.column, box.lastRow - box.row,
                box.lastColumn - box.column, {box.left, box.top, box.right, box.bottom}});
        }
    }
    return boxes;
}

// What the rulings keep by sheet row or column moves with a row or column made before it.
void moveRulingsOn(PageRulings& rulings, const CellPlacement::Insertion& made)
{
    // With a row made at 5, row 5 becomes 6 and row 4 stays. Different numbers stay different, so
    // no entry is lost when the maps below are rebuilt under their new keys.
    const auto movedOn
        = [&made](std::int32_t number) { return number >= made.number ? number + 1 : number; };
    std::map<std::pair<std::int32_t, std::int32_t>, std::uint8_t> borders;
    for (const auto& [cell, edges] : rulings.borders) {
        borders.emplace(made.row ? std::pair {movedOn(cell.first), cell.second}
                                 : std::pair {cell.first, movedOn(cell.second)},
            edges);
    }
    rulings.borders.swap(borders);
    // Only the sizes along the inserted direction move; a new row leaves the column widths alone.
    std::map<std::int32_t, double>& sizes
        = made.row ? rulings.ruledRowHeights : rulings.ruledColumnWidths;
    std::map<std::int32_t, double> moved;
    for (const auto& [number, size] : sizes) {
        moved.emplace(movedOn(number), size);
    }
    sizes.swap(moved);
}

} // namespace

void PageAnalysis::numberItems(LxExcelPage& page)
{
    if (page.allRunText() == nullptr) {
        return;
    }
    // In this order; a stop asked for is seen between any two.
    using Step = void (*)(LxExcelPage&);
    // The order matters: a step relies on the lists, numbers and rulings left by those above it.
    const Step steps[] = {
        &setAsideOtherDirections,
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
        &placeOtherDirections,
    };
    for (const Step step : steps) {
        // Asked before each step, the first included. Nothing is asked after the last one, so
        // buildSheet asks again itself.
        if (stopping(page)) {
            return;
        }
        step(page);
    }
}

void PageAnalysis::setAsideOtherDirections(LxExcelPage& page)
{
    LxArray* items = page.allRunText();
    if (!DirectionGroups::areMixed(items)) {
        // With one direction, the first item speaks for the page, and an empty page gets the
        // default frame. No list is set aside, which later makes placeOtherDirections return at
        // once.
        page.frame = items->count() > 0
            ? static_cast<const Lx_TextInfo*>(items->objectAtIndex(0))->frame
            : ReadingFrame();
        turnShapesIntoFrame(page);
        return;
    }
    page.frame = DirectionGroups::mainFrame(items);
    // The frame has to be known first, as it decides which items leave. The shapes are turned
    // afterwards in both branches, so that findRulings sees lines and text in the same frame.
    page.setAsideRunText(
        LxRef<LxArray>::adopt(DirectionGroups::takeOthers(items, page.frame)).get());
    turnShapesIntoFrame(page);
}

void PageAnalysis::placeOtherDirections(LxExcelPage& page)
{
    if (page.asideRunText() == nullptr) {
        return;
    }
    // Taken before the other directions are placed, while the item numbers still agree with the
    // grids' own boxes.
    const std::vector<CellPlacement::Anchor> boxes = ruledBoxes(page);
    for (const CellPlacement::Insertion& made :
        DirectionGroups::placeOthers(page.allRunText(), page.asideRunText(), page.frame, boxes)) {
        // Applied one by one in the order returned, each to the numbers the one before it left.
        // Without this, borders and ruled sizes would stay behind when their cells move.
        moveRulingsOn(page.rulings, made);
    }
    // The list has done its work; dropping it keeps a second call from placing the same items
    // again.
    page.setAsideRunText(nullptr);
}

void PageAnalysis::buildSheet(LxExcelPage& page, const ClueTurn& turn)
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
    // A stop seen here returns before either callback of the turn has run.
    if (stopping(page)) {
        return;
    }
    // Decided on the finished numbers, and before the clues and the grid read the items.
    if (LineByLineLayout::overflowsSheet(page.allRunText())) {
        LineByLineLayout::layOut(page);
    }
    // Only the reading of the clues happens between before() and after(), so pages waiting for
    // their turn do not wait for this page's grid as well.
    if (turn.before) {
        turn.before();
    }
    readNumberClues(page);
    if (turn.after) {
        turn.after();
    }
    LxExcelGridBuilder::Grid grid = LxExcelGridBuilder::buildGrid(page);
    if (stopping(page)) {
        return;
    }
    // Typing comes after the clues, which tell how numbers are written. The fill for low
    // confidence comes late because it builds on the style index a cell already has, and placeGrid
    // hands over the finished result.
    LxExcelGridBuilder::typeCells(page, grid);
    LxExcelGridBuilder::formatTextCells(page, grid);
    LxExcelGridBuilder::fitWrappedRows(page, grid);
    RuledBorders::drawRulings(page, grid);
    markLowConfidence(page, grid);
    LxExcelGridBuilder::placeGrid(page, grid);
}

// Runs after takeRuledCells, so text already taken into ruled boxes is not joined here, and before
// the first cut, so the bands are made of phrases rather than single words.
void PageAnalysis::joinWords(LxExcelPage& page)
{
    LxWordJoiner::joinWords(page.allRunText());
}

void PageAnalysis::markLowConfidence(LxExcelPage& page, LxExcelGridBuilder::Grid& grid)
{
    // The formats live in the manager's style sheet; without a manager the cells keep their style.
    if (page.manager() == nullptr) {
        return;
    }
    for (const LxRef<LxExcelCell>& cell : grid.cells) {
        if (LxCellFormats::holdsLowConfidence(*cell->content())) {
            // The new format is derived from the cell's present one, and its index replaces the
            // old.
            cell->styleIndex = LxCellFormats::lowConfidenceFormat(
                *page.manager()->styleSheet(), cell->styleIndex);
        }
    }
}

void PageAnalysis::cutRowBands(LxExcelPage& page)
{
    // The cut sorts allRunText in place; its bands are then split at the rules before the page
    // takes them.
    page.setAllTempRowArray(
        RuledRows::splitAtRules(rowBandsOf(page.allRunText()).get(), page.rulings.rules).get());
}

// Changes the bands' own lists. From here until mergeDown refills allRunText, the bands are what
// holds the current items.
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
    // Joining makes fewer items, so equal counts mean that nothing was joined and the bands can
    // stay. If 12 items became 11, the old bands no longer fit and are cut anew.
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
        // Built from the whole row band before any of its columns is merged, so that it sees the
        // lines still separate.
        const LxExcelLineCompanions companions(rowBand->items());
        const LxArray* columnBands = rowBand->children();
        for (std::int32_t k = 0; k < columnBands->count(); ++k) {
            LxExcelTempBand* columnBand = bandAt(columnBands, k);
            LxExcelSortUtilities::sortInReadingOrder(columnBand->items());
            LxExcelTextMerger::mergeDown(columnBand, companions);
            // Cut only after the merge, so that the inner rows hold whole paragraphs and not their
            // single lines. The tree then runs row, column, inner row, inner column.
            cutIntoRows(columnBand);
            const LxArray* innerRows = columnBand->children();
            for (std::int32_t g = 0; g < innerRows->count(); ++g) {
                cutIntoColumns(bandAt(innerRows, g));
            }
        }
    }

    // From here on the page's items are the merged ones: the pieces a merge consumed go.
    LxArray* items = page.allRunText();
    // The list is emptied first and then filled from the bands, which still hold the merged items.
    for (std::int32_t i = items->count() - 1; i >= 0; --i) {
        items->removeObjectAtIndex(i);
    }
    for (std::int32_t r = 0; r < rowBands->count(); ++r) {
        LxExcelBandCutter::flattenBands(bandAt(rowBands, r), items);
    }
}

// Mirrors the row tree: column, row, inner column, inner row. It needs the list mergeDown
// refilled, so that both trees speak of the same items, and it leaves allRunText in column order.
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

// Rows come from the row tree and columns from the column tree. Each forest is a list owned here
// and released once its numbers are given.
void PageAnalysis::numberRowsAndColumns(LxExcelPage& page)
{
    LxArray* rowForest = LxExcelNumbering::nestedForest(page.allTempRowArray());
    LxExcelNumbering::numberRows(rowForest);
    rowForest->release();
    LxArray* columnForest = LxExcelNumbering::nestedForest(page.allTempCellArray());
    LxExcelNumbering::numberColumns(columnForest);
    columnForest->release();
}

// Needs the numbering done, since a mark takes the row of the number beside it.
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
    // Columns are shifted first, so that spans grow over columns already in their final places.
    LxExcelSpanGrower::shiftColumns(page.allRunText());
    LxExcelSpanGrower::growSpans(page.allRunText());
}

void PageAnalysis::readNumberClues(LxExcelPage& page)
{
    // Without a manager, or with number recognition off, no texts are handed over.
    if (page.manager() != nullptr && page.manager()->recogniseNumbers != 0) {
        // The merged texts tell how this document writes numbers, before any is typed.
        page.manager()->takePageTexts(page.allRunText());
    }
}

} // namespace sw
