#include "layout/RuledTables.h"

#include "foundation/LxArray.h"
#include "foundation/LxRef.h"
#include "layout/LxExcelGridBuilder.h"
#include "layout/LxExcelLineCompanions.h"
#include "layout/LxExcelPage.h"
#include "layout/Lx_TextInfo.h"
#include "layout/PageRulings.h"
#include "layout/RuledCellText.h"
#include "layout/RuledRows.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace sw {

namespace {

// Within this of a column's edge, a piece of text does not reach over it.
constexpr double kEdgeSlack = 1.0;

Lx_TextInfo* itemAt(const LxArray* items, std::int32_t index)
{
    return static_cast<Lx_TextInfo*>(items->objectAtIndex(index));
}

double centreX(const Lx_TextInfo& item)
{
    return item.x + item.width / 2;
}

double centreY(const Lx_TextInfo& item)
{
    return item.y + item.height / 2;
}

// The edges down inside box `index` where its text stands apart: no piece reaches over the
// edge, there is text on both sides, and on every line with text on both sides the gap at
// the edge is a column's, not a word space.
std::vector<std::int32_t> columnGaps(
    const RuledGrid& grid, std::int32_t index, const std::vector<Lx_TextInfo*>& items)
{
    const RuledGrid::Box& box = grid.boxes[static_cast<std::size_t>(index)];
    std::vector<std::int32_t> cuts;
    if (box.lastColumn == box.column || items.size() < 2) {
        return cuts;
    }
    const std::vector<std::vector<Lx_TextInfo*>> lines = RuledCellText::linesOf(items);
    for (std::int32_t edge = box.column + 1; edge <= box.lastColumn; ++edge) {
        const double x = grid.columnEdges[static_cast<std::size_t>(edge)];
        bool left = false;
        bool right = false;
        bool apart = true;
        for (const Lx_TextInfo* item : items) {
            if (item->x < x - kEdgeSlack && item->right() > x + kEdgeSlack) {
                apart = false;
            }
            (centreX(*item) < x ? left : right) = true;
        }
        for (const std::vector<Lx_TextInfo*>& line : lines) {
            double leftEnd = -1e300;
            double rightStart = 1e300;
            double size = 0;
            for (const Lx_TextInfo* item : line) {
                if (centreX(*item) < x) {
                    leftEnd = std::max(leftEnd, item->right());
                } else {
                    rightStart = std::min(rightStart, item->x);
                }
                size = std::max(size, item->displayFontSize);
            }
            if (leftEnd > -1e300 && rightStart < 1e300
                && rightStart - leftEnd < RuledTables::kColumnGapEms * size) {
                apart = false;
            }
        }
        if (apart && left && right) {
            cuts.push_back(edge);
        }
    }
    return cuts;
}

// The items of each box of grid, from the taken items.
std::vector<std::vector<Lx_TextInfo*>> itemsByBox(
    const RuledGrid& grid, const std::vector<Lx_TextInfo*>& items)
{
    std::vector<std::vector<Lx_TextInfo*>> byBox(grid.boxes.size());
    for (Lx_TextInfo* item : items) {
        const std::int32_t box = grid.boxAt(centreX(*item), centreY(*item));
        if (box >= 0) {
            byBox[static_cast<std::size_t>(box)].push_back(item);
        }
    }
    return byBox;
}

// Whether a box's lines are rows of values: three lines or more one under the other that
// each read as a number (a column of figures between rulings that do not separate its
// rows), which no cell of a table holds.
bool holdsRowsOfValues(const std::vector<Lx_TextInfo*>& items)
{
    std::size_t stacked = 0;
    for (const std::vector<Lx_TextInfo*>& line : RuledCellText::linesOf(items)) {
        std::string text;
        for (const Lx_TextInfo* piece : line) {
            text += piece->text.view();
        }
        stacked = LxExcelLineCompanions::isNumberLike(text) ? stacked + 1 : 0;
        if (stacked >= RuledTables::kValueRows) {
            return true;
        }
    }
    return false;
}

// The text rows just above or below a grid, within its width (a heading over a ruled body,
// a line of totals under it), take the grid's columns: each item the column holding its
// left end, spanning those it reaches over. Returns their rows.
std::set<std::int32_t> alignNearRows(const LxArray* items, const std::vector<RuledGrid>& grids,
    const std::vector<std::int32_t>& rowOffsets, const std::vector<std::int32_t>& columnOffsets)
{
    struct Row {
        std::vector<Lx_TextInfo*> items;
        double top = 1e300;
        double bottom = -1e300;
        double left = 1e300;
        double right = -1e300;
    };
    std::map<std::int32_t, Row> rows;
    for (std::int32_t i = 0; i < items->count(); ++i) {
        Lx_TextInfo* item = itemAt(items, i);
        Row& row = rows[item->row];
        row.items.push_back(item);
        row.top = std::min(row.top, item->y);
        row.bottom = std::max(row.bottom, item->bottom());
        row.left = std::min(row.left, item->x);
        row.right = std::max(row.right, item->right());
    }
    std::set<std::int32_t> aligned;
    for (auto& [number, row] : rows) {
        for (std::size_t g = 0; g < grids.size(); ++g) {
            const RuledGrid& grid = grids[g];
            if (number > rowOffsets[g] && number <= rowOffsets[g] + grid.rows()) {
                break; // beside the grid: it has the grid's rows already
            }
            const bool above = row.bottom <= grid.top() + kEdgeSlack
                && row.bottom >= grid.top() - RuledTables::kNearReach;
            const bool below = row.top >= grid.bottom() - kEdgeSlack
                && row.top <= grid.bottom() + RuledTables::kNearReach;
            if (!(above || below) || row.left < grid.left() - kEdgeSlack
                || row.right > grid.right() + kEdgeSlack) {
                continue;
            }
            for (Lx_TextInfo* item : row.items) {
                const std::int32_t first = grid.columnAt(item->x + kEdgeSlack);
                const std::int32_t last = grid.columnAt(item->right() - kEdgeSlack);
                item->column = columnOffsets[g] + first + 1;
                item->columnSpan = std::max(0, last - first);
            }
            aligned.insert(number);
            break;
        }
    }
    return aligned;
}

// Text that starts right of where the sheet's next columns begin reaches over them: its
// span grows over each free cell, as the analysis grows the spans of text outside grids.
void widenOverGridColumns(const LxArray* items, const std::vector<RuledGrid>& grids,
    const std::vector<std::int32_t>& columnOffsets, const std::set<std::int32_t>& aligned)
{
    std::map<std::int32_t, double> columnLeft;
    std::set<std::pair<std::int32_t, std::int32_t>> occupied;
    const auto noteLeft = [&columnLeft](std::int32_t column, double left) {
        auto [it, added] = columnLeft.try_emplace(column, left);
        if (!added) {
            it->second = std::min(it->second, left);
        }
    };
    for (std::int32_t i = 0; i < items->count(); ++i) {
        const Lx_TextInfo& item = *itemAt(items, i);
        noteLeft(item.column, item.x);
        occupied.insert({item.row, item.column});
    }
    for (std::size_t g = 0; g < grids.size(); ++g) {
        for (std::int32_t c = 0; c < grids[g].columns(); ++c) {
            noteLeft(columnOffsets[g] + c + 1, grids[g].columnEdges[static_cast<std::size_t>(c)]);
        }
    }
    for (std::int32_t i = 0; i < items->count(); ++i) {
        Lx_TextInfo& item = *itemAt(items, i);
        if (aligned.contains(item.row)) {
            continue;
        }
        for (auto next = columnLeft.upper_bound(item.column + item.columnSpan);
             next != columnLeft.end() && next->first == item.column + item.columnSpan + 1
             && static_cast<double>(static_cast<float>(next->second)) < item.right()
             && !occupied.contains({item.row, next->first});
             ++next) {
            ++item.columnSpan;
        }
    }
}

// Where the text rows go once the grids are placed: each row's new number.
struct RowPlacement {
    std::map<std::int32_t, std::int32_t> newRow;
    // Text rows beside a grid: the grid's index.
    std::map<std::int32_t, std::size_t> beside;
    std::vector<std::int32_t> gridOffset; // rows before each grid
    std::vector<std::int32_t> columnOffset; // columns before each grid

    // The new number of any row: a row between text rows keeps its distance to the text row
    // above it.
    std::int32_t map(std::int32_t row) const
    {
        auto it = newRow.upper_bound(row);
        if (it == newRow.begin()) {
            return row;
        }
        --it;
        return it->second + (row - it->first);
    }
};

RowPlacement placeRows(const LxArray* items, const std::vector<RuledGrid>& grids)
{
    std::map<std::int32_t, double> rowTop;
    for (std::int32_t i = 0; i < items->count(); ++i) {
        const Lx_TextInfo& item = *itemAt(items, i);
        auto [it, added] = rowTop.try_emplace(item.row, item.y);
        if (!added) {
            it->second = std::min(it->second, item.y);
        }
    }
    RowPlacement placement;
    placement.gridOffset.assign(grids.size(), 0);
    placement.columnOffset.assign(grids.size(), 0);
    for (const auto& [row, top] : rowTop) {
        for (std::size_t g = 0; g < grids.size(); ++g) {
            if (top >= grids[g].top() && top < grids[g].bottom()) {
                placement.beside.emplace(row, g);
                break;
            }
        }
    }
    std::int32_t used = 0;
    std::int32_t previous = 0;
    std::size_t next = 0;
    for (const auto& [row, top] : rowTop) {
        if (placement.beside.contains(row)) {
            continue;
        }
        for (; next < grids.size() && grids[next].top() <= top; ++next) {
            placement.gridOffset[next] = used;
            used += grids[next].rows();
        }
        used += std::max(1, row - previous);
        placement.newRow[row] = used;
        previous = row;
    }
    for (; next < grids.size(); ++next) {
        placement.gridOffset[next] = used;
        used += grids[next].rows();
    }
    for (const auto& [row, g] : placement.beside) {
        placement.newRow[row] = placement.gridOffset[g] + 1 + grids[g].rowAt(rowTop.at(row));
    }
    return placement;
}

} // namespace

void RuledTables::findRulings(LxExcelPage& page)
{
    page.rulings = PageRulings();
    if (page.shapes.empty() || page.allRunText() == nullptr) {
        return;
    }
    page.rulings.lines
        = RulingLines::find(page.shapes, page.allRunText(), page.pageWidth, page.pageHeight);
    page.rulings.grids = RuledGrid::find(page.rulings.lines, page.allRunText());
}

void RuledTables::takeRuledCells(LxExcelPage& page)
{
    std::vector<RuledGrid>& grids = page.rulings.grids;
    if (grids.empty()) {
        page.rulings.rules = RuledRows::rulesOutside(page.rulings.lines.across, grids);
        return;
    }
    LxArray* items = page.allRunText();
    std::vector<std::vector<Lx_TextInfo*>> taken(grids.size());
    for (std::int32_t i = 0; i < items->count(); ++i) {
        Lx_TextInfo* item = itemAt(items, i);
        for (std::size_t g = 0; g < grids.size(); ++g) {
            if (grids[g].boxAt(centreX(*item), centreY(*item)) >= 0) {
                taken[g].push_back(item);
                break;
            }
        }
    }

    std::vector<RuledGrid> tables;
    std::vector<Lx_TextInfo*> leaving;
    for (std::size_t g = 0; g < grids.size(); ++g) {
        RuledGrid& grid = grids[g];
        std::vector<std::vector<Lx_TextInfo*>> byBox = itemsByBox(grid, taken[g]);
        for (std::int32_t b = static_cast<std::int32_t>(grid.boxes.size()) - 1; b >= 0; --b) {
            const std::vector<std::int32_t> cuts
                = columnGaps(grid, b, byBox[static_cast<std::size_t>(b)]);
            if (!cuts.empty()) {
                grid.splitAtEdges(b, cuts);
            }
        }
        byBox = itemsByBox(grid, taken[g]);
        if (std::any_of(byBox.begin(), byBox.end(), holdsRowsOfValues)) {
            continue; // rulings around column groups: the rows are the text's
        }
        std::vector<LxRef<LxArray>> runs;
        std::size_t filled = 0;
        for (const std::vector<Lx_TextInfo*>& boxItems : byBox) {
            runs.push_back(LxRef<LxArray>::adopt(RuledCellText::boxRuns(boxItems)));
            filled += runs.back()->count() > 0 ? 1U : 0U;
        }
        if (filled < 2
            || static_cast<double>(filled) < kMinFilledShare * static_cast<double>(runs.size())) {
            continue; // no table (a chart's grid, a frame): its text stays with the page's
        }
        leaving.insert(leaving.end(), taken[g].begin(), taken[g].end());
        tables.push_back(std::move(grid));
        page.rulings.runs.push_back(std::move(runs));
    }
    grids = std::move(tables);
    page.rulings.rules = RuledRows::rulesOutside(page.rulings.lines.across, grids);

    std::sort(leaving.begin(), leaving.end());
    for (std::int32_t i = items->count() - 1; i >= 0; --i) {
        if (std::binary_search(leaving.begin(), leaving.end(), itemAt(items, i))) {
            items->removeObjectAtIndex(i);
        }
    }
}

void RuledTables::placeRuledCells(LxExcelPage& page)
{
    PageRulings& rulings = page.rulings;
    if (rulings.grids.empty()) {
        return;
    }
    LxArray* items = page.allRunText();
    RowPlacement placement = placeRows(items, rulings.grids);
    // A blank piece beside a grid (a stray space in the margin) makes no cell of its own and
    // would only add a space to a cell of the grid.
    for (std::int32_t i = items->count() - 1; i >= 0; --i) {
        const Lx_TextInfo& item = *itemAt(items, i);
        if (placement.beside.contains(item.row) && LxExcelGridBuilder::isBlank(item.text.view())) {
            items->removeObjectAtIndex(i);
        }
    }
    const std::int32_t textItems = items->count();

    // Text beside a grid: what stands left of it pushes it right, what stands right of it
    // goes after its columns.
    for (std::int32_t i = 0; i < items->count(); ++i) {
        const Lx_TextInfo& item = *itemAt(items, i);
        const auto beside = placement.beside.find(item.row);
        if (beside != placement.beside.end()
            && centreX(item) < rulings.grids[beside->second].left()) {
            std::int32_t& offset = placement.columnOffset[beside->second];
            offset = std::max(offset, item.column + item.columnSpan);
        }
    }
    for (std::int32_t i = 0; i < items->count(); ++i) {
        Lx_TextInfo& item = *itemAt(items, i);
        const std::int32_t first = placement.map(item.row);
        const std::int32_t last = placement.map(item.row + item.rowSpan);
        const auto beside = placement.beside.find(item.row);
        if (beside != placement.beside.end()
            && centreX(item) >= rulings.grids[beside->second].left()) {
            item.column
                += placement.columnOffset[beside->second] + rulings.grids[beside->second].columns();
        }
        // A span that a grid came into the middle of ends where it began.
        item.rowSpan = last - first == item.rowSpan ? item.rowSpan : 0;
        item.row = first;
    }

    for (std::size_t g = 0; g < rulings.grids.size(); ++g) {
        const RuledGrid& grid = rulings.grids[g];
        const std::int32_t rowOffset = placement.gridOffset[g];
        const std::int32_t columnOffset = placement.columnOffset[g];
        for (std::size_t b = 0; b < grid.boxes.size(); ++b) {
            const RuledGrid::Box& box = grid.boxes[b];
            const LxArray* runs = rulings.runs[g][b].get();
            for (std::int32_t i = 0; i < runs->count(); ++i) {
                Lx_TextInfo* run = itemAt(runs, i);
                run->row = rowOffset + box.row + 1;
                run->column = columnOffset + box.column + 1;
                run->rowSpan = box.lastRow - box.row;
                run->columnSpan = box.lastColumn - box.column;
                items->addObject(run);
            }
            // The drawn edges of the box's outline, slot by slot.
            for (std::int32_t r = box.row; r <= box.lastRow; ++r) {
                for (std::int32_t c = box.column; c <= box.lastColumn; ++c) {
                    std::uint8_t edges = 0;
                    if (c == box.column && grid.drawnDown(r, c)) {
                        edges |= PageRulings::Left;
                    }
                    if (c == box.lastColumn && grid.drawnDown(r, c + 1)) {
                        edges |= PageRulings::Right;
                    }
                    if (r == box.row && grid.drawnAcross(r, c)) {
                        edges |= PageRulings::Top;
                    }
                    if (r == box.lastRow && grid.drawnAcross(r + 1, c)) {
                        edges |= PageRulings::Bottom;
                    }
                    if (edges != 0) {
                        rulings.borders[{rowOffset + r + 1, columnOffset + c + 1}] |= edges;
                    }
                }
            }
        }
        for (std::int32_t r = 0; r < grid.rows(); ++r) {
            rulings.ruledRowHeights[rowOffset + r + 1]
                = grid.rowEdges[static_cast<std::size_t>(r) + 1]
                - grid.rowEdges[static_cast<std::size_t>(r)];
        }
        for (std::int32_t c = 0; c < grid.columns(); ++c) {
            double& width = rulings.ruledColumnWidths[columnOffset + c + 1];
            width = std::max(width,
                grid.columnEdges[static_cast<std::size_t>(c) + 1]
                    - grid.columnEdges[static_cast<std::size_t>(c)]);
        }
    }
    rulings.runs.clear();
    // Only the text outside the grids: the runs (after textItems) have the spans of their
    // boxes.
    const LxRef<LxArray> text = LxRef<LxArray>::adopt(new LxArray());
    for (std::int32_t i = 0; i < textItems; ++i) {
        text->addObject(items->objectAtIndex(i));
    }
    const std::set<std::int32_t> aligned
        = alignNearRows(text.get(), rulings.grids, placement.gridOffset, placement.columnOffset);
    widenOverGridColumns(text.get(), rulings.grids, placement.columnOffset, aligned);
}

} // namespace sw
