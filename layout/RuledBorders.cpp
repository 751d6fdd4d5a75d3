/*
 * Turns the lines a page draws into thin borders on the cells of the sheet grid being built. The
 * edges known by sheet position are copied and the rules between rows add theirs to the copy, so
 * the page's rulings stay as they were. Each position then either restyles the cell found there or
 * gets a new empty cell in its row. Rows come after that, because new cells may need new rows and
 * may move the largest column, which goes into the spans; columns come last.
 */
#include "layout/RuledBorders.h"

#include "foundation/LxArray.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelColumn.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelRow.h"
#include "layout/LxExcelStringItem.h"
#include "layout/LxExcelStyle.h"
#include "layout/PageRulings.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sw {

namespace {

// Holds a reference to each member, so the objects outlive the emptying of the list in refill. A
// null list gives an empty vector.
template <typename T> std::vector<LxRef<T>> membersOf(const LxArray* list)
{
    std::vector<LxRef<T>> members;
    for (std::int32_t i = 0; list != nullptr && i < list->count(); ++i) {
        members.push_back(LxRef<T>::retain(static_cast<T*>(list->objectAtIndex(i))));
    }
    return members;
}

// Empties list and fills it with members in their order.
template <typename T> void refill(LxArray* list, const std::vector<LxRef<T>>& members)
{
    while (list->count() > 0) {
        list->removeObjectAtIndex(list->count() - 1);
    }
    for (const LxRef<T>& member : members) {
        list->addObject(member.get());
    }
}

// A height of 0, passed for a row that has no ruled height, ends as kMinRowHeight.
LxRef<LxExcelRow> emptyRow(std::int32_t number, double ruledHeight)
{
    auto row = LxRef<LxExcelRow>::adopt(new LxExcelRow());
    row->number = number;
    row->rect.set(0.0, 0.0, 0.0, std::max(LxExcelGridBuilder::kMinRowHeight, ruledHeight));
    return row;
}

using Borders = std::map<std::pair<std::int32_t, std::int32_t>, std::uint8_t>;

// The rules between rows: the bottom edge of the cells under the rule for half their width
// at least, in the last row above the rule that has a cell there (the top edge of the first
// such row when the rule is above them all).
void addRuleEdges(
    const LxExcelGridBuilder::Grid& grid, const std::vector<RulingLine>& rules, Borders& borders)
{
    const LxArray* columns = grid.columns.get();
    if (columns == nullptr || rules.empty()) {
        return;
    }
    // Each column's cells by their middles (rows run down the page with their middles).
    std::map<std::int32_t, std::vector<std::pair<double, std::int32_t>>> cellsOf;
    for (const LxRef<LxExcelCell>& cell : grid.cells) {
        const LxExcelStringItem& content = *cell->content();
        cellsOf[content.column].emplace_back(
            content.info.box.y + content.info.box.height / 2, content.row);
    }
    for (auto& [column, cells] : cellsOf) {
        // The binary search below needs this order; on equal middles the row number decides.
        std::sort(cells.begin(), cells.end());
    }
    for (const RulingLine& rule : rules) {
        std::vector<std::int32_t> under;
        // Row 0 stands for no row found, so sheet rows have to count from 1.
        std::int32_t above = 0;
        std::int32_t below = 0;
        for (std::int32_t c = 0; c < columns->count(); ++c) {
            const auto* column = static_cast<const LxExcelColumn*>(columns->objectAtIndex(c));
            const double left = column->rect.x;
            const double right = column->rect.x + column->rect.width;
            // A column from 100 to 200 and a rule from 150 to 300 share 50, exactly half, which
            // still counts; a rule from 151 shares 49 and is passed over.
            if (std::min(right, rule.end) - std::max(left, rule.start) < 0.5 * (right - left)) {
                continue;
            }
            // Noted before the search for cells, so a column without cells still gets the border
            // and the line runs on through it.
            under.push_back(column->number);
            const auto found = cellsOf.find(column->number);
            if (found == cellsOf.end()) {
                continue;
            }
            const auto& cells = found->second;
            // A cell whose middle lies exactly on the rule counts as below it, since its row is
            // greater than the 0 in the key.
            const auto next = std::lower_bound(
                cells.begin(), cells.end(), std::pair<double, std::int32_t> {rule.position, 0});
            if (next != cells.begin()) {
                // The greatest row over all columns wins: with row 3 above the rule in one column
                // and row 4 in another, both columns are bordered at the bottom of row 4.
                above = std::max(above, std::prev(next)->second);
            }
            if (next != cells.end() && (below == 0 || next->second < below)) {
                below = next->second;
            }
        }
        const std::int32_t row = above > 0 ? above : below;
        for (const std::int32_t column : under) {
            if (row > 0) {
                // Added to the bits already there, so edges a grid has drawn at this position
                // stay.
                borders[{row, column}] |= above > 0 ? PageRulings::Bottom : PageRulings::Top;
            }
        }
    }
}

} // namespace

void RuledBorders::drawRulings(LxExcelPage& page, LxExcelGridBuilder::Grid& grid)
{
    const PageRulings& rulings = page.rulings;
    if (page.manager() == nullptr || (rulings.borders.empty() && rulings.rules.empty())
        || grid.cells.empty()) {
        return;
    }
    Borders borders = rulings.borders;
    addRuleEdges(grid, rulings.rules, borders);
    LxExcelStyle& style = *page.manager()->styleSheet();
    std::map<std::pair<std::int32_t, std::int32_t>, LxExcelCell*> cellAt;
    for (const LxRef<LxExcelCell>& cell : grid.cells) {
        cellAt[{cell->content()->row, cell->content()->column}] = cell.get();
    }

    // By row number. As borders runs by row and then column, each list is in column order. These
    // cells join the rows only, not grid.cells.
    std::map<std::int32_t, std::vector<LxRef<LxExcelCell>>> added;
    for (const auto& [position, edges] : borders) {
        const std::int32_t border = style.findOrAddThinBorder((edges & PageRulings::Left) != 0,
            (edges & PageRulings::Right) != 0, (edges & PageRulings::Top) != 0,
            (edges & PageRulings::Bottom) != 0);
        if (const auto found = cellAt.find(position); found != cellAt.end()) {
            found->second->styleIndex = style.withBorder(found->second->styleIndex, border);
            continue;
        }
        auto cell = LxRef<LxExcelCell>::adopt(new LxExcelCell());
        cell->content()->row = position.first;
        cell->content()->column = position.second;
        cell->styleIndex = style.withBorder(0, border);
        grid.largestColumn = std::max(grid.largestColumn, position.second);
        added[position.first].push_back(std::move(cell));
    }

    // Rows: the new cells join theirs, in column order; rows without cells come in.
    std::vector<LxRef<LxExcelRow>> rows = membersOf<LxExcelRow>(grid.rows.get());
    std::map<std::int32_t, LxExcelRow*> rowByNumber;
    for (const LxRef<LxExcelRow>& row : rows) {
        rowByNumber[row->number] = row.get();
    }
    for (auto& [number, cells] : added) {
        // Gives null for a row that does not exist yet, which the test below turns into a new row.
        LxExcelRow* row = rowByNumber[number];
        if (row == nullptr) {
            const auto height = rulings.ruledRowHeights.find(number);
            rows.push_back(
                emptyRow(number, height != rulings.ruledRowHeights.end() ? height->second : 0));
            row = rows.back().get();
        }
        std::vector<LxRef<LxExcelCell>> all = membersOf<LxExcelCell>(row->cells());
        all.insert(all.end(), cells.begin(), cells.end());
        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
            return a->content()->column < b->content()->column;
        });
        refill(row->cells(), all);
    }
    std::stable_sort(rows.begin(), rows.end(),
        [](const auto& a, const auto& b) { return a->number < b->number; });
    // Written only now that largestColumn is final, and to the old rows too: an added cell in
    // column 7 makes it 1:7 everywhere.
    const std::string spans = "1:" + std::to_string(grid.largestColumn);
    for (const LxRef<LxExcelRow>& row : rows) {
        row->setSpans(spans);
    }
    refill(grid.rows.get(), rows);

    // Columns: as wide as the page rules them at least.
    std::vector<LxRef<LxExcelColumn>> columns = membersOf<LxExcelColumn>(grid.columns.get());
    for (const auto& [number, width] : rulings.ruledColumnWidths) {
        // A copy to capture: clang 14 (the fuzz build) cannot capture a structured binding.
        const auto wanted = number;
        const auto found = std::find_if(columns.begin(), columns.end(),
            [wanted](const auto& column) { return column->number == wanted; });
        // An existing column can only grow: 40 against a ruled 55 becomes 55, against a ruled 30
        // it stays 40.
        if (found != columns.end()) {
            (*found)->rect.width = std::max((*found)->rect.width, width);
            continue;
        }
        auto column = LxRef<LxExcelColumn>::adopt(new LxExcelColumn());
        column->number = number;
        column->rect.set(0.0, 0.0, std::max(LxExcelGridBuilder::kMinColumnWidth, width), 0.0);
        columns.push_back(std::move(column));
    }
    std::stable_sort(columns.begin(), columns.end(),
        [](const auto& a, const auto& b) { return a->number < b->number; });
    refill(grid.columns.get(), columns);
}

} // namespace sw
