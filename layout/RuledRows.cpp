#include "layout/RuledRows.h"

#include "layout/LxExcelBandCutter.h"
#include "layout/LxExcelLineCompanions.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelSortUtilities.h"
#include "layout/LxExcelTempBand.h"
#include "layout/Lx_TextInfo.h"
#include "layout/PageRulings.h"
#include "layout/RuledCellText.h"
#include "layout/RuledGrid.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace sw {

namespace {

Lx_TextInfo* itemAt(const LxArray* items, std::int32_t index)
{
    return static_cast<Lx_TextInfo*>(items->objectAtIndex(index));
}

double middleOf(const Lx_TextInfo& item)
{
    return item.y + item.height / 2;
}

bool reachesOver(const RulingLine& rule, const Lx_TextInfo& item)
{
    return rule.start < item.right() && item.x < rule.end;
}

// The rules whose position lies strictly between from and to.
std::pair<std::vector<RulingLine>::const_iterator, std::vector<RulingLine>::const_iterator>
rulesBetween(const std::vector<RulingLine>& rules, double from, double to)
{
    const auto first = std::upper_bound(rules.begin(), rules.end(), from,
        [](double y, const RulingLine& r) { return y < r.position; });
    const auto last = std::lower_bound(
        first, rules.end(), to, [](const RulingLine& r, double y) { return r.position < y; });
    return {first, last};
}

// Whether a rule parts upper from lower: it lies between an item of upper and an item of
// lower, reaching over both, and runs across (nearly) all of what the two hold: a rule under
// a heading over some columns parts those columns' lines only, not the rows.
bool parted(const std::vector<Lx_TextInfo*>& upper, const std::vector<Lx_TextInfo*>& lower,
    const RulingLine& rule)
{
    const auto over = [&rule](const std::vector<Lx_TextInfo*>& items, bool above) {
        return std::any_of(items.begin(), items.end(), [&](const Lx_TextInfo* item) {
            return (middleOf(*item) < rule.position) == above && reachesOver(rule, *item);
        });
    };
    double left = 1e300;
    double right = -1e300;
    for (const std::vector<Lx_TextInfo*>* side : {&upper, &lower}) {
        for (const Lx_TextInfo* item : *side) {
            left = std::min(left, item->x);
            right = std::max(right, item->right());
        }
    }
    const double covered = std::min(right, rule.end) - std::max(left, rule.start);
    return covered >= RuledRows::kAcrossShare * (right - left) && over(upper, true)
        && over(lower, false);
}

std::vector<Lx_TextInfo*> itemsOf(const LxArray* list)
{
    std::vector<Lx_TextInfo*> items;
    items.reserve(static_cast<std::size_t>(list->count()));
    for (std::int32_t i = 0; i < list->count(); ++i) {
        items.push_back(itemAt(list, i));
    }
    return items;
}

std::pair<double, double> middles(const std::vector<Lx_TextInfo*>& items)
{
    double low = 1e300;
    double high = -1e300;
    for (const Lx_TextInfo* item : items) {
        low = std::min(low, middleOf(*item));
        high = std::max(high, middleOf(*item));
    }
    return {low, high};
}

// Rules one under the other that overlap by half the shorter one.
// Rules one under the other that overlap by half the shorter one. A rule joins the stack it
// overlaps among the kRecentStacks extended last (tables side by side take turns; a page of
// thousands of short rules stays linear).
std::vector<std::vector<RulingLine>> stacksOf(const std::vector<RulingLine>& rules)
{
    constexpr std::size_t kRecentStacks = 16;
    std::vector<std::vector<RulingLine>> stacks;
    std::vector<std::size_t> recent; // stack indices, the last extended last
    for (const RulingLine& rule : rules) {
        auto found = recent.rend();
        for (auto it = recent.rbegin(); it != recent.rend(); ++it) {
            const RulingLine& last = stacks[*it].back();
            const double overlap = std::min(last.end, rule.end) - std::max(last.start, rule.start);
            if (overlap >= 0.5 * std::min(last.length(), rule.length())) {
                found = it;
                break;
            }
        }
        std::size_t index = stacks.size();
        if (found == recent.rend()) {
            stacks.push_back({rule});
        } else {
            index = *found;
            stacks[index].push_back(rule);
            recent.erase(std::next(found).base());
        }
        recent.push_back(index);
        if (recent.size() > kRecentStacks) {
            recent.erase(recent.begin());
        }
    }
    return stacks;
}

// The left and right ends of each text column in a stack's rows: as wide as its cells are.
using ColumnSpans = std::map<std::int32_t, std::pair<double, double>>;

// Whether the items between two rules are one row of wrapped cells: the first line holds
// cells in two columns or more, a column's gap apart; each later line's pieces lie under the
// first line's cell of their column, no wider, and each continues the line above it in its
// column only where the word it starts with would not have fitted there (a wrap moves only a
// word that does not fit; a list item's mark starts a new line anyway); no column has two
// figures in it; and the later lines hold fewer cells than the first, or the stack rules
// every row (dense: then a row whose cells all wrap is one row too).
bool isOneRow(const std::vector<Lx_TextInfo*>& items, const ColumnSpans& columns, bool dense)
{
    const std::vector<std::vector<Lx_TextInfo*>> lines = RuledCellText::linesOf(items);
    if (lines.size() < 2) {
        return false;
    }
    struct Cell {
        std::string text;
        double left = 1e300;
        double right = -1e300;
    };
    const auto cellsOf = [](const std::vector<Lx_TextInfo*>& line) {
        std::map<std::int32_t, Cell> cells;
        for (const Lx_TextInfo* item : line) {
            Cell& cell = cells[item->column];
            cell.text += item->text.view();
            cell.left = std::min(cell.left, item->x);
            cell.right = std::max(cell.right, item->right());
        }
        return cells;
    };
    const std::map<std::int32_t, Cell> first = cellsOf(lines.front());
    if (first.size() < 2) {
        return false;
    }
    // The cells of a row stand a column's gap apart (letters of a word drawn one by one do
    // not).
    const double size = lines.front().front()->displayFontSize;
    double lastRight = -1e300;
    for (const auto& [column, cell] : first) {
        if (cell.left - lastRight < RuledRows::kCellGapEms * size) {
            return false;
        }
        lastRight = cell.right;
    }
    std::map<std::int32_t, int> figures;
    std::map<std::int32_t, Cell> above = first; // each column's line above
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::map<std::int32_t, Cell> cells = cellsOf(lines[k]);
        if (k > 0 && (cells.size() > first.size() || (!dense && cells.size() == first.size()))) {
            return false;
        }
        const double em = lines[k].front()->displayFontSize;
        for (const auto& [column, cell] : cells) {
            if (LxExcelLineCompanions::isNumberLike(cell.text) && ++figures[column] > 1) {
                return false;
            }
            if (k == 0) {
                continue;
            }
            const auto top = first.find(column);
            if (top == first.end() || cell.right > top->second.right + RuledRows::kWrapSlackEms * em
                || cell.left < top->second.left - RuledRows::kWrapSlackEms * em) {
                return false;
            }
            const Cell& upper = above.at(column);
            const auto span = columns.find(column);
            const double word
                = (cell.right - cell.left) * LxExcelStackedLines::firstWordShare(cell.text);
            const double spare
                = (LxExcelStackedLines::kSpaceEms + LxExcelStackedLines::kFitSlackEms) * em;
            if (!LxExcelStackedLines::startsItem(cell.text) && span != columns.end()
                && upper.right + spare + word <= span->second.second) {
                return false; // it would have fitted: a line of its own
            }
        }
        for (const auto& [column, cell] : cells) {
            above[column] = cell;
        }
    }
    return true;
}

} // namespace

std::vector<RulingLine> RuledRows::rulesOutside(
    const std::vector<RulingLine>& across, const std::vector<RuledGrid>& grids)
{
    std::vector<RulingLine> rules;
    for (const RulingLine& line : across) {
        const double middle = (line.start + line.end) / 2;
        const bool inGrid = std::any_of(grids.begin(), grids.end(), [&](const RuledGrid& g) {
            return line.position >= g.top() - RuledGrid::kSameEdge
                && line.position <= g.bottom() + RuledGrid::kSameEdge && middle >= g.left()
                && middle <= g.right();
        });
        if (!inGrid && line.length() >= kMinRuleLength) {
            rules.push_back(line);
        }
    }
    std::sort(rules.begin(), rules.end(),
        [](const RulingLine& a, const RulingLine& b) { return a.position < b.position; });
    return rules;
}

LxRef<LxArray> RuledRows::splitAtRules(
    const LxArray* rowBands, const std::vector<RulingLine>& rules)
{
    auto result = LxRef<LxArray>::adopt(new LxArray());
    for (std::int32_t b = 0; b < rowBands->count(); ++b) {
        auto* band = static_cast<LxExcelTempBand*>(rowBands->objectAtIndex(b));
        const std::vector<Lx_TextInfo*> items = itemsOf(band->items());
        const auto [low, high] = middles(items);
        std::vector<double> cuts;
        const auto [first, last] = rulesBetween(rules, low, high);
        for (auto rule = first; rule != last; ++rule) {
            if (parted(items, items, *rule)) {
                cuts.push_back(rule->position);
            }
        }
        if (cuts.empty()) {
            result->addObject(band);
            continue;
        }
        // The parts, top to bottom, each cut into its own row bands.
        std::vector<LxRef<LxArray>> parts(cuts.size() + 1);
        for (LxRef<LxArray>& part : parts) {
            part = LxRef<LxArray>::adopt(new LxArray());
        }
        for (Lx_TextInfo* item : items) {
            const auto part
                = std::upper_bound(cuts.begin(), cuts.end(), middleOf(*item)) - cuts.begin();
            parts[static_cast<std::size_t>(part)]->addObject(item);
        }
        for (const LxRef<LxArray>& part : parts) {
            LxExcelSortUtilities::sortInReadingOrder(part.get());
            const LxRef<LxArray> bands
                = LxRef<LxArray>::adopt(LxExcelBandCutter::cutRowBands(part.get()));
            result->addObjectsFromArray(bands.get());
        }
    }
    return result;
}

LxExcelStackedLines::Parted RuledRows::partedBy(const std::vector<RulingLine>& rules)
{
    if (rules.empty()) {
        return {};
    }
    return [&rules](const Lx_TextInfo& upper, const Lx_TextInfo& lower) {
        const std::vector<Lx_TextInfo*> above {const_cast<Lx_TextInfo*>(&upper)};
        const std::vector<Lx_TextInfo*> below {const_cast<Lx_TextInfo*>(&lower)};
        const auto [first, last] = rulesBetween(rules, middleOf(upper), middleOf(lower));
        return std::any_of(
            first, last, [&](const RulingLine& rule) { return parted(above, below, rule); });
    };
}

void RuledRows::joinRuledRows(LxExcelPage& page)
{
    const std::vector<RulingLine>& rules = page.rulings.rules;
    LxArray* items = page.allRunText();
    if (rules.size() < 2 || items == nullptr) {
        return;
    }
    std::set<std::int32_t> rowsBefore;
    for (std::int32_t i = 0; i < items->count(); ++i) {
        rowsBefore.insert(itemAt(items, i)->row);
    }

    std::set<const Lx_TextInfo*> joined;
    std::vector<LxRef<Lx_TextInfo>> made;
    // The items by their middles, to find those between two rules at once.
    std::vector<Lx_TextInfo*> byMiddle = itemsOf(items);
    std::erase_if(
        byMiddle, [](const Lx_TextInfo* item) { return !std::isfinite(middleOf(*item)); });
    std::sort(byMiddle.begin(), byMiddle.end(),
        [](const Lx_TextInfo* a, const Lx_TextInfo* b) { return middleOf(*a) < middleOf(*b); });
    for (const std::vector<RulingLine>& stack : stacksOf(rules)) {
        // The text between each two rules of the stack, and its columns' spans.
        std::vector<std::vector<Lx_TextInfo*>> bands(stack.size() > 0 ? stack.size() - 1 : 0);
        ColumnSpans columns;
        for (std::size_t k = 0; k + 1 < stack.size(); ++k) {
            const double left = std::min(stack[k].start, stack[k + 1].start);
            const double right = std::max(stack[k].end, stack[k + 1].end);
            const auto first = std::upper_bound(byMiddle.begin(), byMiddle.end(), stack[k].position,
                [](double y, const Lx_TextInfo* item) { return y < middleOf(*item); });
            for (auto it = first; it != byMiddle.end() && middleOf(**it) < stack[k + 1].position;
                 ++it) {
                Lx_TextInfo* item = *it;
                const double x = item->x + item->width / 2;
                if (x > left && x < right && !joined.contains(item)) {
                    bands[k].push_back(item);
                    auto [span, added] = columns.try_emplace(item->column, item->x, item->right());
                    if (!added) {
                        span->second.first = std::min(span->second.first, item->x);
                        span->second.second = std::max(span->second.second, item->right());
                    }
                }
            }
        }
        const auto filled = std::count_if(
            bands.begin(), bands.end(), [](const auto& band) { return !band.empty(); });
        const bool dense = filled >= kDenseRows;
        for (std::vector<Lx_TextInfo*>& band : bands) {
            if (!isOneRow(band, columns, dense)) {
                continue;
            }
            std::int32_t row = band.front()->row;
            std::map<std::int32_t, std::vector<Lx_TextInfo*>> byColumn;
            for (Lx_TextInfo* item : band) {
                row = std::min(row, item->row);
                byColumn[item->column].push_back(item);
            }
            for (auto& [column, cell] : byColumn) {
                std::int32_t span = 0;
                for (Lx_TextInfo* item : cell) {
                    span = std::max(span, item->columnSpan);
                    joined.insert(item);
                }
                const LxRef<LxArray> runs = LxRef<LxArray>::adopt(RuledCellText::boxRuns(cell));
                for (std::int32_t i = 0; i < runs->count(); ++i) {
                    Lx_TextInfo* run = itemAt(runs.get(), i);
                    run->row = row;
                    run->column = column;
                    run->rowSpan = 0;
                    run->columnSpan = span;
                    made.push_back(LxRef<Lx_TextInfo>::retain(run));
                }
            }
        }
    }
    if (made.empty()) {
        return;
    }
    for (std::int32_t i = items->count() - 1; i >= 0; --i) {
        if (joined.contains(itemAt(items, i))) {
            items->removeObjectAtIndex(i);
        }
    }
    for (const LxRef<Lx_TextInfo>& run : made) {
        items->addObject(run.get());
    }

    // The rows the joined lines leave empty close up.
    std::set<std::int32_t> rowsAfter;
    for (std::int32_t i = 0; i < items->count(); ++i) {
        rowsAfter.insert(itemAt(items, i)->row);
    }
    std::vector<std::int32_t> gone;
    std::set_difference(rowsBefore.begin(), rowsBefore.end(), rowsAfter.begin(), rowsAfter.end(),
        std::back_inserter(gone));
    const auto closedUp = [&gone](std::int32_t row) {
        return row
            - static_cast<std::int32_t>(
                std::lower_bound(gone.begin(), gone.end(), row) - gone.begin());
    };
    for (std::int32_t i = 0; i < items->count(); ++i) {
        Lx_TextInfo& item = *itemAt(items, i);
        const std::int32_t first = closedUp(item.row);
        item.rowSpan = std::max(0, closedUp(item.row + item.rowSpan) - first);
        item.row = first;
    }
}

} // namespace sw
