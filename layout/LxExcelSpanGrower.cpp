#include "layout/LxExcelSpanGrower.h"

#include "foundation/LxArray.h"
#include "layout/ColumnShifter.h"
#include "layout/LxExcelSortUtilities.h"
#include "layout/Lx_TextInfo.h"
#include "layout/WordGap.h"

#include <algorithm>
#include <cstdint>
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
    // Two items in one cell are read as one text, so an item moves only into a cell it would
    // share with words of its own line ("HIGHLAND," and "IN"), not with the text of another
    // column ("92.9" and "7.1" as "92.97.1").
    ColumnShifter(sorted, &WordGap::isWordApart).run();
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
