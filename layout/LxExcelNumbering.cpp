#include "layout/LxExcelNumbering.h"

#include "layout/LxExcelLineCompanions.h"
#include "layout/LxExcelSortUtilities.h"
#include "layout/LxExcelTempBand.h"
#include "layout/Lx_TextInfo.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

namespace sw {

namespace {

constexpr const char* kItemClass = "Lx_TextInfo";

bool isItem(const LxObject* object)
{
    return object != nullptr && object->isKindOfClass(kItemClass);
}

// Only the first element is looked at, so a list must hold either items or lists, not both. An
// empty list is no leaf.
bool isLeaf(const LxArray* list)
{
    return list->count() > 0 && isItem(list->objectAtIndex(0));
}

// The element as a nested list, or null when it is an item (a malformed tree).
const LxArray* asList(const LxObject* element)
{
    return isItem(element) ? nullptr : static_cast<const LxArray*>(element);
}

// The rows of a column under way: a short list, and a hash set past kListRows of them (a
// column of thousands of stacked lines).
class ColumnRows {
public:
    bool has(std::int32_t row) const
    {
        return set_.empty() ? std::find(list_.begin(), list_.end(), row) != list_.end()
                            : set_.count(row) > 0;
    }
    void add(std::int32_t row)
    {
        if (!set_.empty()) {
            set_.insert(row);
            return;
        }
        list_.push_back(row);
        if (list_.size() > kListRows) {
            set_.insert(list_.begin(), list_.end());
        }
    }
    void clear()
    {
        list_.clear();
        if (!set_.empty()) {
            set_.clear();
        }
    }

private:
    static constexpr std::size_t kListRows = 32;
    std::vector<std::int32_t> list_;
    std::unordered_set<std::int32_t> set_;
};

// The items of a nested list, depth first.
void collectItems(const LxArray* list, std::vector<Lx_TextInfo*>& items)
{
    if (list == nullptr) {
        return;
    }
    for (std::int32_t i = 0; i < list->count(); ++i) {
        LxObject* element = list->objectAtIndex(i);
        if (isItem(element)) {
            items.push_back(static_cast<Lx_TextInfo*>(element));
        } else {
            collectItems(asList(element), items);
        }
    }
}

} // namespace

LxArray* LxExcelNumbering::nestedList(const LxExcelTempBand* band)
{
    const LxArray* children = band->children();
    if (children->count() == 0) {
        // A copy, so the caller owns a list of its own and can release it without touching the
        // band's items.
        return band->items()->copy();
    }
    return nestedForest(children);
}

LxArray* LxExcelNumbering::nestedForest(const LxArray* bands)
{
    auto* list = new LxArray();
    for (std::int32_t i = 0; i < bands->count(); ++i) {
        LxArray* nested = nestedList(static_cast<const LxExcelTempBand*>(bands->objectAtIndex(i)));
        list->addObject(nested);
        nested->release();
    }
    return list;
}

void LxExcelNumbering::numberRows(const LxArray* forest)
{
    std::int32_t next = 0;
    std::int32_t start = 1;
    for (std::int32_t i = 0; i < forest->count(); ++i) {
        const LxArray* band = asList(forest->objectAtIndex(i));
        std::vector<Lx_TextInfo*> items;
        collectItems(band, items);
        // The whole band is judged at once, since the numbers that make it a table may lie at any
        // depth of its tree.
        if (isTableBand(items)) {
            next = std::max(next, lineRows(std::move(items), start));
        } else {
            rowsInParallel(band, start, next);
        }
        // The next band begins below the tallest column of this one.
        start = next;
    }
}

bool LxExcelNumbering::isTableBand(const std::vector<Lx_TextInfo*>& items)
{
    // A pair of numbers that overlap across and do not share a line, found in one sweep from
    // left to right: each number meets the numbers that still reach over its left edge, kept
    // by font size and baseline. Numbers of one size are on one line with a number when the
    // highest one above it and the lowest one below it are (the farther a baseline, the
    // larger the step), so a page of thousands of numbers on one line stays fast. A number
    // whose baseline is no number shares every line.
    std::vector<const Lx_TextInfo*> numbers;
    for (const Lx_TextInfo* item : items) {
        if (std::isfinite(item->x) && std::isfinite(item->width) && !std::isnan(item->baselineY)
            && LxExcelLineCompanions::isNumberLike(item->text.view())) {
            numbers.push_back(item);
        }
    }
    std::sort(numbers.begin(), numbers.end(),
        [](const Lx_TextInfo* a, const Lx_TextInfo* b) { return a->x < b->x; });
    using ByBaseline = std::set<std::pair<double, std::size_t>>;
    std::map<double, ByBaseline> reachingBySize; // sizes that are no number share one key
    const auto sizeKey = [](const Lx_TextInfo* item) {
        return std::isnan(item->displayFontSize) ? std::numeric_limits<double>::quiet_NaN()
                                                 : item->displayFontSize + 0.0;
    };
    ByBaseline reachingWithoutSize;
    const auto groupOf = [&](const Lx_TextInfo* item) -> ByBaseline& {
        const double key = sizeKey(item);
        return std::isnan(key) ? reachingWithoutSize : reachingBySize[key];
    };
    using Edge = std::pair<double, std::size_t>;
    std::priority_queue<Edge, std::vector<Edge>, std::greater<>> rightEdges;
    // Whether two numbers, other met before number, stand on lines of their own.
    const auto apart = [](const Lx_TextInfo* number, const Lx_TextInfo* other) {
        const bool numberLower = number->baselineY > other->baselineY;
        return numberLower ? !sameLine(*other, *number) : !sameLine(*number, *other);
    };
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        const Lx_TextInfo* number = numbers[n];
        while (!rightEdges.empty() && !(number->x < rightEdges.top().first)) {
            const Lx_TextInfo* gone = numbers[rightEdges.top().second];
            groupOf(gone).erase({gone->baselineY, rightEdges.top().second});
            rightEdges.pop();
        }
        const auto meets = [&](const ByBaseline& group) {
            if (group.empty()) {
                return false;
            }
            if (!(number->x < number->right())) {
                // An empty or reversed box: not every number met reaches under it.
                for (const auto& [baseline, k] : group) {
                    const Lx_TextInfo* other = numbers[k];
                    if (other->x < number->right() && apart(number, other)) {
                        return true;
                    }
                }
                return false;
            }
            const Lx_TextInfo* highest = numbers[group.begin()->second];
            const Lx_TextInfo* lowest = numbers[group.rbegin()->second];
            return (highest->baselineY < number->baselineY && apart(number, highest))
                || (lowest->baselineY > number->baselineY && apart(number, lowest));
        };
        if (meets(reachingWithoutSize)) {
            return true;
        }
        for (const auto& [size, group] : reachingBySize) {
            if (meets(group)) {
                return true;
            }
        }
        groupOf(number).insert({number->baselineY, n});
        rightEdges.push({number->right(), n});
    }
    return false;
}

std::int32_t LxExcelNumbering::lineRows(std::vector<Lx_TextInfo*> items, std::int32_t start)
{
    // Items without a finite baseline compare as equal to one another and keep their given order
    // at the end.
    std::stable_sort(items.begin(), items.end(), [](const Lx_TextInfo* a, const Lx_TextInfo* b) {
        if (!std::isfinite(a->baselineY)) {
            return false;
        }
        return !std::isfinite(b->baselineY) || a->baselineY < b->baselineY;
    });
    const Lx_TextInfo* above = nullptr;
    for (Lx_TextInfo* item : items) {
        // Each item is compared with the one just before it, not with the first of its line. At
        // font size 10 the baselines 100, 104 and 115 have a reach of 5, so from start 1 they get
        // rows 1, 1 and 2, and 3 is returned.
        if (above != nullptr && !sameLine(*above, *item)) {
            ++start;
        }
        item->row = start;
        above = item;
    }
    return above != nullptr ? start + 1 : start;
}

bool LxExcelNumbering::sameLine(const Lx_TextInfo& upper, const Lx_TextInfo& lower)
{
    const double reach = std::max(
        kLineStep, kSameLineShare * std::max(upper.displayFontSize, lower.displayFontSize));
    // The negated form lets a NaN difference count as the same line, so such an item starts no row
    // of its own.
    return !(lower.baselineY - upper.baselineY > reach);
}

void LxExcelNumbering::numberColumns(const LxArray* forest)
{
    std::int32_t next = 0;
    columnsInSequence(forest, 1, next);
}

void LxExcelNumbering::rowsInSequence(const LxArray* list, std::int32_t start, std::int32_t& next)
{
    if (list == nullptr || list->count() == 0) {
        return;
    }
    if (!isLeaf(list)) {
        for (std::int32_t i = 0; i < list->count(); ++i) {
            // Each child is a set of neighbours side by side. The one after it starts at the
            // number they leave free.
            rowsInParallel(asList(list->objectAtIndex(i)), start, next);
            start = next;
        }
        return;
    }
    // The leaf's lines from the top down: an item more than a point below the one above it
    // starts the next row.
    std::vector<Lx_TextInfo*> lines;
    lines.reserve(static_cast<std::size_t>(list->count()));
    for (std::int32_t i = 0; i < list->count(); ++i) {
        lines.push_back(static_cast<Lx_TextInfo*>(list->objectAtIndex(i)));
    }
    std::stable_sort(lines.begin(), lines.end(), &LxExcelSortUtilities::readingOrder);
    const Lx_TextInfo* above = nullptr;
    for (Lx_TextInfo* item : lines) {
        // Tops are compared here, not baselines as in lineRows. An item whose top is level with or
        // above the one before stays in the row.
        if (above != nullptr && item->y - above->y > kLineStep) {
            ++start;
        }
        item->row = start;
        above = item;
    }
    next = std::max(next, start + 1);
}

void LxExcelNumbering::rowsInParallel(const LxArray* list, std::int32_t start, std::int32_t& next)
{
    if (list == nullptr) {
        return;
    }
    std::int32_t best = 0;
    for (std::int32_t i = 0; i < list->count(); ++i) {
        // Each neighbour works on its own copy of next, so that one cannot push down another. From
        // start 3, neighbours of 2 and 4 rows end with 5 and 7, and next becomes 7.
        std::int32_t local = next;
        rowsInSequence(asList(list->objectAtIndex(i)), start, local);
        best = std::max(best, local);
    }
    next = std::max(next, best);
}

void LxExcelNumbering::columnsInSequence(
    const LxArray* list, std::int32_t start, std::int32_t& next)
{
    if (list == nullptr) {
        return;
    }
    if (isLeaf(list)) {
        std::vector<Lx_TextInfo*> items;
        collectItems(list, items);
        next = std::max(next, leafColumns(std::move(items), start));
        return;
    }
    for (std::int32_t i = 0; i < list->count(); ++i) {
        LxObject* element = list->objectAtIndex(i);
        if (isItem(element)) {
            static_cast<Lx_TextInfo*>(element)->column = start;
            ++start;
            next = std::max(next, start);
        } else {
            columnsInParallel(asList(element), start, next);
            start = next;
        }
    }
}

std::int32_t LxExcelNumbering::leafColumns(std::vector<Lx_TextInfo*> items, std::int32_t start)
{
    // From left to right: an item stays in the column under way while it reaches over that
    // column's right edge and no item of the column stands on its row; otherwise it starts the
    // next column. Lines stacked one above the other thus share their column, as they do on
    // the page, and only items side by side on one row take columns of their own.
    std::stable_sort(items.begin(), items.end(), &LxExcelSortUtilities::columnOrder);
    ColumnRows rowsOfColumn;
    double columnRight = 0.0;
    std::int32_t column = start - 1;
    for (Lx_TextInfo* item : items) {
        const bool rowTaken = rowsOfColumn.has(item->row);
        if (column < start || !(item->x < columnRight) || rowTaken) {
            ++column;
            rowsOfColumn.clear();
            columnRight = item->right();
        }
        item->column = column;
        rowsOfColumn.add(item->row);
        columnRight = std::max(columnRight, item->right());
    }
    return column + 1;
}

void LxExcelNumbering::columnsInParallel(
    const LxArray* list, std::int32_t start, std::int32_t& next)
{
    if (list == nullptr) {
        return;
    }
    std::int32_t best = 0;
    for (std::int32_t i = 0; i < list->count(); ++i) {
        std::int32_t local = next;
        columnsInSequence(asList(list->objectAtIndex(i)), start, local);
        best = std::max(best, local);
    }
    next = std::max(next, best);
}

} // namespace sw
