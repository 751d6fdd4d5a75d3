#include "layout/LxExcelSpanGrower.h"

#include "foundation/LxArray.h"
#include "layout/LxExcelSortUtilities.h"
#include "layout/Lx_TextInfo.h"
#include "layout/WordGap.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>

namespace sw {

namespace {

std::vector<Lx_TextInfo*> itemsOf(const LxArray* items)
{
    std::vector<Lx_TextInfo*> all;
    const std::int32_t n = items != nullptr ? items->count() : 0;
    all.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        all.push_back(static_cast<Lx_TextInfo*>(items->objectAtIndex(i)));
    }
    return all;
}

// Groups of equal key, in the order of their first members; members keep the given order.
template <typename Key>
std::vector<LxExcelSpanGrower::Group> groupBy(const std::vector<Lx_TextInfo*>& sorted, Key key)
{
    std::vector<LxExcelSpanGrower::Group> groups;
    std::unordered_map<std::int32_t, std::size_t> groupOfKey;
    for (Lx_TextInfo* item : sorted) {
        const auto [entry, added] = groupOfKey.try_emplace(key(item), groups.size());
        if (added) {
            groups.emplace_back();
        }
        groups[entry->second].push_back(item);
    }
    return groups;
}

// The items of a list grouped by column as groupBy groups them (groups in the order of
// their first members, members in the list's order), in storage that is kept from one
// grouping to the next, so that regrouping allocates nothing.
class ColumnGroups {
public:
    void fill(const std::vector<Lx_TextInfo*>& sorted)
    {
        const std::size_t n = sorted.size();
        groupOfItem.resize(n);
        counts.clear();
        if (n == 0) {
            starts.assign(1, 0);
            members.clear();
            return;
        }
        const auto [lowest, highest] = std::minmax_element(sorted.begin(), sorted.end(),
            [](const Lx_TextInfo* a, const Lx_TextInfo* b) { return a->column < b->column; });
        const std::int64_t first = (*lowest)->column;
        const auto span = static_cast<std::size_t>(std::int64_t {(*highest)->column} - first + 1);
        // Columns are numbered densely; a sparse numbering would cost a large table.
        const bool dense = span <= 4 * n + 64;
        if (dense) {
            slotOfColumn.assign(span, kNone);
        } else {
            sparseSlots.clear();
        }
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t column = sorted[i]->column;
            std::size_t& slot = dense ? slotOfColumn[static_cast<std::size_t>(column - first)]
                                      : sparseSlots.try_emplace(column, kNone).first->second;
            if (slot == kNone) {
                slot = counts.size();
                counts.push_back(0);
            }
            groupOfItem[i] = slot;
            ++counts[slot];
        }
        starts.assign(counts.size() + 1, 0);
        for (std::size_t g = 0; g < counts.size(); ++g) {
            starts[g + 1] = starts[g] + counts[g];
        }
        members.resize(n);
        cursor.assign(starts.begin(), starts.end() - 1);
        for (std::size_t i = 0; i < n; ++i) {
            members[cursor[groupOfItem[i]]++] = sorted[i];
        }
    }

    std::size_t count() const { return starts.size() - 1; }
    std::span<Lx_TextInfo* const> group(std::size_t g) const
    {
        return {members.data() + starts[g], starts[g + 1] - starts[g]};
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::vector<Lx_TextInfo*> members; // group after group
    std::vector<std::size_t> starts; // group g is members[starts[g] .. starts[g + 1])
    std::vector<std::size_t> counts;
    std::vector<std::size_t> cursor;
    std::vector<std::size_t> groupOfItem;
    std::vector<std::size_t> slotOfColumn; // column - lowest column -> group
    std::unordered_map<std::int32_t, std::size_t> sparseSlots;
};

std::uint64_t cellKey(std::int32_t row, std::int32_t column)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32)
        | static_cast<std::uint32_t>(column);
}

} // namespace

std::vector<LxExcelSpanGrower::Group> LxExcelSpanGrower::groupsByColumn(const LxArray* items)
{
    std::vector<Lx_TextInfo*> sorted = itemsOf(items);
    std::stable_sort(sorted.begin(), sorted.end(), &LxExcelSortUtilities::columnOrder);
    return groupBy(sorted, [](const Lx_TextInfo* item) { return item->column; });
}

std::vector<LxExcelSpanGrower::Group> LxExcelSpanGrower::groupsByRow(const LxArray* items)
{
    std::vector<Lx_TextInfo*> sorted = itemsOf(items);
    std::stable_sort(sorted.begin(), sorted.end(), &LxExcelSortUtilities::readingOrder);
    return groupBy(sorted, [](const Lx_TextInfo* item) { return item->row; });
}

void LxExcelSpanGrower::shiftColumns(const LxArray* items)
{
    // Column order depends on the boxes alone, so one sort serves every round; only the
    // grouping by column number changes as items move.
    std::vector<Lx_TextInfo*> sorted = itemsOf(items);
    std::stable_sort(sorted.begin(), sorted.end(), &LxExcelSortUtilities::columnOrder);
    // The items of each cell: two items in one cell are read as one text, so an item moves
    // only into a cell it would share with words of its own line ("HIGHLAND," and "IN"), not
    // with the text of another column ("92.9" and "7.1" as "92.97.1").
    std::unordered_map<std::uint64_t, std::vector<const Lx_TextInfo*>> cells;
    for (const Lx_TextInfo* item : itemsOf(items)) {
        cells[cellKey(item->row, item->column)].push_back(item);
    }
    const auto mayJoin = [&cells](const Lx_TextInfo& item) {
        const auto found = cells.find(cellKey(item.row, item.column + 1));
        if (found == cells.end()) {
            return true;
        }
        return std::all_of(found->second.begin(), found->second.end(),
            [&item](const Lx_TextInfo* other) { return WordGap::isWordApart(item, *other); });
    };
    const auto move = [&cells](Lx_TextInfo* item) {
        auto& from = cells[cellKey(item->row, item->column)];
        from.erase(std::find(from.begin(), from.end(), item));
        ++item->column;
        cells[cellKey(item->row, item->column)].push_back(item);
    };
    // Each round regroups into storage kept from round to round.
    ColumnGroups groups;
    bool moved = true;
    while (moved) {
        moved = false;
        groups.fill(sorted);
        for (std::size_t i = 0; i + 1 < groups.count(); ++i) {
            const std::span<Lx_TextInfo* const> group = groups.group(i);
            double smallestRight = group.front()->right();
            double largestLeft = group.front()->x;
            for (const Lx_TextInfo* item : group) {
                smallestRight = std::min(smallestRight, item->right());
                largestLeft = std::max(largestLeft, item->x);
            }
            const std::span<Lx_TextInfo* const> next = groups.group(i + 1);
            double nextLeft = next.front()->x;
            for (const Lx_TextInfo* item : next) {
                nextLeft = std::min(nextLeft, item->x);
            }
            for (Lx_TextInfo* item : group) {
                if (item->x >= largestLeft && item->x > smallestRight
                    && item->x + item->width * 0.5 > nextLeft && mayJoin(*item)) {
                    move(item);
                    moved = true;
                }
            }
        }
    }
}

void LxExcelSpanGrower::growSpans(const LxArray* items)
{
    std::vector<double> rowTops;
    for (const Group& group : groupsByRow(items)) {
        double top = group.front()->y;
        for (const Lx_TextInfo* item : group) {
            top = std::min(top, item->y);
        }
        rowTops.push_back(top);
    }
    std::vector<double> columnLefts;
    for (const Group& group : groupsByColumn(items)) {
        double left = group.front()->x;
        for (const Lx_TextInfo* item : group) {
            left = std::min(left, item->x);
        }
        columnLefts.push_back(left);
    }

    // Rows and columns do not change here, so the occupied cells are known up front; and a
    // span that meets an occupied cell keeps meeting it, so the growth stops there.
    const std::vector<Lx_TextInfo*> all = itemsOf(items);
    std::unordered_set<std::uint64_t> occupied;
    occupied.reserve(all.size() * 2);
    for (const Lx_TextInfo* item : all) {
        occupied.insert(cellKey(item->row, item->column));
    }
    const auto isFree = [&occupied](std::int32_t row, std::int32_t column) {
        return occupied.count(cellKey(row, column)) == 0;
    };

    for (Lx_TextInfo* item : all) {
        const double bottom = item->y + item->height;
        for (std::size_t j = static_cast<std::size_t>(std::max(item->row, 0)); j < rowTops.size();
             ++j) {
            if (!(static_cast<double>(static_cast<float>(rowTops[j])) < bottom)) {
                break;
            }
            if (!isFree(item->row + item->rowSpan + 1, item->column)) {
                break;
            }
            ++item->rowSpan;
        }
        const double right = item->x + item->width;
        for (std::size_t j = static_cast<std::size_t>(std::max(item->column, 0));
             j < columnLefts.size(); ++j) {
            if (!(static_cast<double>(static_cast<float>(columnLefts[j])) < right)) {
                break;
            }
            if (!isFree(item->row, item->column + item->columnSpan + 1)) {
                break;
            }
            ++item->columnSpan;
        }
    }
}

} // namespace sw
