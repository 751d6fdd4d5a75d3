#include "layout/IndentedLabels.h"

#include "foundation/LxArray.h"
#include "layout/LxExcelLineCompanions.h"
#include "layout/Lx_TextInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <vector>

namespace sw {

namespace {

// What the joining needs to know of one column.
struct Column {
    std::vector<Lx_TextInfo*> items;
    std::set<std::int32_t> rows;
    double left = 0.0;
    double size = 0.0;
    bool text = true; // every cell is text
};

Column measure(const std::vector<Lx_TextInfo*>& items)
{
    Column column;
    column.items = items;
    column.left = items.front()->x;
    for (Lx_TextInfo* item : items) {
        column.rows.insert(item->row);
        column.left = std::min(column.left, item->x);
        column.size = std::max(column.size, item->displayFontSize);
        column.text = column.text && std::isfinite(item->x)
            && !LxExcelLineCompanions::isNumberLike(item->text.view());
    }
    return column;
}

bool indented(const Column& left, const Column& right)
{
    const double indent = right.left - left.left;
    const double reach = IndentedLabels::kIndentEms * std::max(left.size, right.size);
    // The items are a group (two or more) under a heading: the left column's top row comes
    // first.
    if (!left.text || !right.text || !(indent > 0.0) || !(indent <= reach) || right.items.size() < 2
        || left.rows.empty() || right.rows.empty() || !(*left.rows.begin() < *right.rows.begin())) {
        return false;
    }
    std::vector<std::int32_t> shared;
    std::set_intersection(left.rows.begin(), left.rows.end(), right.rows.begin(), right.rows.end(),
        std::back_inserter(shared));
    return shared.empty();
}

} // namespace

void IndentedLabels::joinIndentedColumns(const LxArray* items)
{
    const std::int32_t n = items != nullptr ? items->count() : 0;
    std::vector<Lx_TextInfo*> all;
    all.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        all.push_back(static_cast<Lx_TextInfo*>(items->objectAtIndex(i)));
    }
    // One join a pass: a joined column is weighed again with its new right neighbour (a
    // second level of indentation).
    for (bool joined = true; joined;) {
        joined = false;
        std::map<std::int32_t, std::vector<Lx_TextInfo*>> byColumn;
        // Blank items count too: joined, they would share cells with the text beside them.
        for (Lx_TextInfo* item : all) {
            byColumn[item->column].push_back(item);
        }
        for (auto it = byColumn.begin(); it != byColumn.end(); ++it) {
            const auto next = std::next(it);
            if (next == byColumn.end() || next->first != it->first + 1
                || !indented(measure(it->second), measure(next->second))) {
                continue;
            }
            const std::int32_t into = it->first;
            for (Lx_TextInfo* item : all) {
                if (item->column > into) {
                    --item->column;
                }
            }
            joined = true;
            break;
        }
    }
}

} // namespace sw
