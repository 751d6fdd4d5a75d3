#include "ReferenceTypesetter.h"

#include "layout/LxExcelLineCompanions.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace sw::test {

namespace {

using Ref = std::shared_ptr<RefItem>;
using List = std::vector<Ref>;

struct Band {
    List items;
    std::vector<Band> children;
};

bool readingBefore(const Ref& a, const Ref& b)
{
    return a->y < b->y || (a->y == b->y && a->x < b->x);
}

bool columnBefore(const Ref& a, const Ref& b)
{
    return a->x < b->x || (a->x == b->x && a->y < b->y);
}

void sortReading(List& list)
{
    std::stable_sort(list.begin(), list.end(), readingBefore);
}

void sortColumn(List& list)
{
    std::stable_sort(list.begin(), list.end(), columnBefore);
}

void removeAll(List& copy, const List& taken)
{
    for (const Ref& item : taken) {
        copy.erase(std::find(copy.begin(), copy.end(), item));
    }
}

std::vector<Band> cut(const List& sorted, bool rows)
{
    std::vector<Band> bands;
    List copy = sorted;
    while (!copy.empty()) {
        Band band;
        band.items.push_back(copy.front());
        double edge
            = rows ? copy.front()->y + copy.front()->height : copy.front()->x + copy.front()->width;
        for (std::size_t i = 1; i < copy.size(); ++i) {
            const RefItem& item = *copy[i];
            const double start = rows ? item.y : item.x;
            if (start < edge) {
                band.items.push_back(copy[i]);
                edge = std::max(edge, rows ? item.y + item.height : item.x + item.width);
            }
        }
        removeAll(copy, band.items);
        bands.push_back(std::move(band));
    }
    return bands;
}

bool sameStyle(const RefItem& a, const RefItem& b)
{
    return a.size == b.size && a.rgb == b.rgb;
}

void mergeAcross(Band& band)
{
    List copy = band.items;
    List result;
    while (!copy.empty()) {
        const Ref first = copy.front();
        double right = first->x + first->width;
        List group {first};
        std::vector<double> gaps {0.0};
        for (std::size_t i = 1; i < copy.size(); ++i) {
            const RefItem& item = *copy[i];
            if (std::fabs(first->y - item.y) < 1 && std::fabs(item.x - right) < 1
                && sameStyle(item, *first)) {
                group.push_back(copy[i]);
                gaps.push_back(item.x - right);
                right = std::max(right, item.x + item.width);
            }
        }
        removeAll(copy, group);
        if (group.size() == 1) {
            result.push_back(first);
            continue;
        }
        auto merged = std::make_shared<RefItem>(*first);
        for (std::size_t i = 1; i < group.size(); ++i) {
            const std::string& next = group[i]->text;
            // A gap of more than 0.15 font sizes between two words keeps a space.
            if (gaps[i] > 0.15 * first->size && !merged->text.empty() && !next.empty()
                && merged->text.back() != ' ' && next.front() != ' ') {
                merged->text += ' ';
            }
            merged->text += next;
            merged->width = merged->width + group[i]->width;
        }
        result.push_back(merged);
    }
    band.items = result;
}

// The numbers standing beside a line on its baseline (as TestPage places it), outside its
// column band.
List numbersBeside(const RefItem& line, const List& band, const List& rowBand)
{
    List found;
    const double baseline = line.y + line.height * 0.8;
    for (const Ref& other : rowBand) {
        const bool inBand = std::find(band.begin(), band.end(), other) != band.end();
        if (!inBand && LxExcelLineCompanions::isNumberLike(other->text)
            && std::fabs(other->y + other->height * 0.8 - baseline) < 1.0) {
            found.push_back(other);
        }
    }
    return found;
}

void mergeDown(Band& band, const List& rowBand)
{
    List copy = band.items;
    List result;
    while (!copy.empty()) {
        const Ref first = copy.front();
        double bottom = first->y + first->height;
        List group {first};
        List groupNumbers = numbersBeside(*first, band.items, rowBand);
        for (std::size_t i = 1; i < copy.size(); ++i) {
            const RefItem& item = *copy[i];
            if (!(first->x + first->width - item.x > 1 && std::fabs(item.y - bottom) < 2
                    && sameStyle(item, *first))) {
                continue;
            }
            // A new table row: two numbers one under the other, or, on a line whose baseline
            // lies a point or more below the last one's, a number under a number beside a
            // line of the group.
            const RefItem& last = *group.back();
            if (LxExcelLineCompanions::isNumberLike(last.text)
                && LxExcelLineCompanions::isNumberLike(item.text)) {
                continue;
            }
            const bool lowerLine
                = (item.y + item.height * 0.8) - (last.y + last.height * 0.8) >= 1.0;
            const List lineNumbers = lowerLine ? numbersBeside(item, band.items, rowBand) : List {};
            bool underValue = false;
            for (const Ref& above : groupNumbers) {
                for (const Ref& below : lineNumbers) {
                    underValue = underValue
                        || (below->x < above->x + above->width
                            && above->x < below->x + below->width);
                }
            }
            if (underValue) {
                continue;
            }
            group.push_back(copy[i]);
            bottom = std::max(bottom, item.y + item.height);
            groupNumbers.insert(groupNumbers.end(), lineNumbers.begin(), lineNumbers.end());
        }
        removeAll(copy, group);
        if (group.size() == 1) {
            result.push_back(first);
            continue;
        }
        auto merged = std::make_shared<RefItem>(*first);
        for (std::size_t i = 1; i < group.size(); ++i) {
            merged->text += "\n" + group[i]->text;
            merged->width = std::max(merged->width, group[i]->width);
        }
        result.push_back(merged);
    }
    band.items = result;
}

void flatten(const Band& band, List& leaves)
{
    if (band.children.empty()) {
        leaves.insert(leaves.end(), band.items.begin(), band.items.end());
        return;
    }
    for (const Band& child : band.children) {
        flatten(child, leaves);
    }
}

std::string treeText(const std::vector<Band>& bands)
{
    std::string out;
    for (const Band& band : bands) {
        if (!band.children.empty()) {
            out += "[" + treeText(band.children) + "]";
            continue;
        }
        out += "(";
        for (std::size_t k = 0; k < band.items.size(); ++k) {
            out += (k > 0 ? "|" : "") + band.items[k]->text;
        }
        out += ")";
    }
    return out;
}

// The nested lists of the numbering: a node is either a leaf (items) or a list of nodes.
struct Node {
    bool leaf = false;
    List items;
    std::vector<Node> elements;
};

Node nested(const Band& band)
{
    Node node;
    if (band.children.empty()) {
        node.leaf = !band.items.empty();
        node.items = band.items;
        return node;
    }
    for (const Band& child : band.children) {
        node.elements.push_back(nested(child));
    }
    return node;
}

Node nestedForest(const std::vector<Band>& bands)
{
    Node node;
    for (const Band& band : bands) {
        node.elements.push_back(nested(band));
    }
    return node;
}

void rowsInParallel(const Node& list, int b, int& n);

void rowsInSequence(const Node& list, int b, int& n)
{
    if (list.items.empty() && list.elements.empty()) {
        return;
    }
    if (list.leaf) {
        // Line by line from the top: more than a point below the item above is the next row.
        List lines = list.items;
        sortReading(lines);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0 && lines[i]->y - lines[i - 1]->y > 1.0) {
                b = b + 1;
            }
            lines[i]->row = b;
        }
        n = std::max(n, b + 1);
        return;
    }
    for (const Node& element : list.elements) {
        rowsInParallel(element, b, n);
        b = n;
    }
}

void rowsInParallel(const Node& list, int b, int& n)
{
    int best = 0;
    for (const Node& element : list.elements) {
        int local = n;
        rowsInSequence(element, b, local);
        best = std::max(best, local);
    }
    n = std::max(n, best);
}

void columnsInParallel(const Node& list, int b, int& n);

void columnsInSequence(const Node& list, int b, int& n)
{
    if (list.leaf) {
        for (const Ref& item : list.items) {
            item->column = b;
            b = b + 1;
            n = std::max(n, b);
        }
        return;
    }
    for (const Node& element : list.elements) {
        columnsInParallel(element, b, n);
        b = n;
    }
}

void columnsInParallel(const Node& list, int b, int& n)
{
    int best = 0;
    for (const Node& element : list.elements) {
        int local = n;
        columnsInSequence(element, b, local);
        best = std::max(best, local);
    }
    n = std::max(n, best);
}

// Baselines as TestPage places them; one line while no farther apart than a point or half
// the larger font size.
bool sameLine(const RefItem& upper, const RefItem& lower)
{
    const double reach = std::max(1.0, 0.5 * std::max(upper.size, lower.size));
    return !(lower.y + lower.height * 0.8 - (upper.y + upper.height * 0.8) > reach);
}

// A number under a number in one column, a line or more apart.
bool isTableBand(const List& items)
{
    for (const Ref& upper : items) {
        for (const Ref& lower : items) {
            if (LxExcelLineCompanions::isNumberLike(upper->text)
                && LxExcelLineCompanions::isNumberLike(lower->text)
                && upper->x < lower->x + lower->width && lower->x < upper->x + upper->width
                && lower->y + lower->height * 0.8 > upper->y + upper->height * 0.8
                && !sameLine(*upper, *lower)) {
                return true;
            }
        }
    }
    return false;
}

// Rows line by line from the top, by baseline; returns the row after the last.
int lineRows(List items, int start)
{
    std::stable_sort(items.begin(), items.end(),
        [](const Ref& a, const Ref& b) { return a->y + a->height * 0.8 < b->y + b->height * 0.8; });
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && !sameLine(*items[i - 1], *items[i])) {
            start = start + 1;
        }
        items[i]->row = start;
    }
    return items.empty() ? start : start + 1;
}

std::vector<List> groups(const List& all, bool byColumn)
{
    List copy = all;
    if (byColumn) {
        sortColumn(copy);
    } else {
        sortReading(copy);
    }
    std::vector<List> out;
    while (!copy.empty()) {
        List group {copy.front()};
        const int key = byColumn ? copy.front()->column : copy.front()->row;
        for (std::size_t i = 1; i < copy.size(); ++i) {
            if ((byColumn ? copy[i]->column : copy[i]->row) == key) {
                group.push_back(copy[i]);
            }
        }
        removeAll(copy, group);
        out.push_back(group);
    }
    return out;
}

bool occupied(const List& all, int row, int column)
{
    for (const Ref& item : all) {
        if (item->row == row && item->column == column) {
            return true;
        }
    }
    return false;
}

// Whether every item in the cell right of item is a word of item's line less than a font
// size away from it.
bool mayShareCell(const List& all, const RefItem& item)
{
    const auto bottom = [](const RefItem& i) { return i.y + (i.height > 0 ? i.height : i.size); };
    for (const Ref& other : all) {
        if (other->row != item.row || other->column != item.column + 1) {
            continue;
        }
        const bool sameLine
            = other->y == item.y || (other->y < bottom(item) && item.y < bottom(*other));
        const double gap
            = std::max(other->x - (item.x + item.width), item.x - (other->x + other->width));
        if (!sameLine || !(gap < 1.0 * item.size)) {
            return false;
        }
    }
    return true;
}

void shiftColumns(const List& all)
{
    bool moved = true;
    while (moved) {
        moved = false;
        const std::vector<List> byColumn = groups(all, true);
        for (std::size_t i = 0; i + 1 < byColumn.size(); ++i) {
            double a = byColumn[i].front()->x + byColumn[i].front()->width;
            double m = byColumn[i].front()->x;
            for (const Ref& item : byColumn[i]) {
                a = std::min(a, item->x + item->width);
                m = std::max(m, item->x);
            }
            double c = byColumn[i + 1].front()->x;
            for (const Ref& item : byColumn[i + 1]) {
                c = std::min(c, item->x);
            }
            for (const Ref& item : byColumn[i]) {
                if (item->x >= m && item->x > a && item->x + item->width * 0.5 > c
                    && mayShareCell(all, *item)) {
                    item->column += 1;
                    moved = true;
                }
            }
        }
    }
}

void growSpans(const List& all)
{
    std::vector<double> rowTops;
    for (const List& group : groups(all, false)) {
        double top = group.front()->y;
        for (const Ref& item : group) {
            top = std::min(top, item->y);
        }
        rowTops.push_back(top);
    }
    std::vector<double> columnLefts;
    for (const List& group : groups(all, true)) {
        double left = group.front()->x;
        for (const Ref& item : group) {
            left = std::min(left, item->x);
        }
        columnLefts.push_back(left);
    }
    const List copy = all;
    for (const Ref& item : copy) {
        const double bottom = item->y + item->height;
        for (std::size_t j = static_cast<std::size_t>(item->row); j < rowTops.size(); ++j) {
            const float top = static_cast<float>(rowTops[j]);
            if (!(top < bottom)) {
                break;
            }
            if (!occupied(all, item->row + item->rowSpan + 1, item->column)) {
                item->rowSpan += 1;
            }
        }
        const double right = item->x + item->width;
        for (std::size_t j = static_cast<std::size_t>(item->column); j < columnLefts.size(); ++j) {
            const float left = static_cast<float>(columnLefts[j]);
            if (!(left < right)) {
                break;
            }
            if (!occupied(all, item->row, item->column + item->columnSpan + 1)) {
                item->columnSpan += 1;
            }
        }
    }
}

} // namespace

RefResult referenceTypeset(const std::vector<RefItem>& input)
{
    List all;
    for (const RefItem& item : input) {
        all.push_back(std::make_shared<RefItem>(item));
    }

    sortReading(all);
    std::vector<Band> rowForest = cut(all, true);
    for (Band& r : rowForest) {
        sortColumn(r.items);
        mergeAcross(r);
        r.children = cut(r.items, false);
        for (Band& k : r.children) {
            sortReading(k.items);
            mergeDown(k, r.items);
            k.children = cut(k.items, true);
            for (Band& g : k.children) {
                sortColumn(g.items);
                g.children = cut(g.items, false);
            }
        }
    }
    all.clear();
    for (const Band& r : rowForest) {
        flatten(r, all);
    }

    sortColumn(all);
    std::vector<Band> columnForest = cut(all, false);
    for (Band& k : columnForest) {
        sortReading(k.items);
        k.children = cut(k.items, true);
        for (Band& r : k.children) {
            sortColumn(r.items);
            r.children = cut(r.items, false);
            for (Band& k2 : r.children) {
                sortReading(k2.items);
                k2.children = cut(k2.items, true);
            }
        }
    }

    int next = 0;
    int start = 1;
    for (const Band& r : rowForest) {
        List items;
        flatten(r, items);
        if (isTableBand(items)) {
            next = std::max(next, lineRows(items, start));
        } else {
            rowsInParallel(nested(r), start, next);
        }
        start = next;
    }
    next = 0;
    columnsInSequence(nestedForest(columnForest), 1, next);
    shiftColumns(all);
    growSpans(all);

    RefResult result;
    for (const Ref& item : all) {
        result.items.push_back(*item);
    }
    result.rowTree = treeText(rowForest);
    result.columnTree = treeText(columnForest);
    return result;
}

void referenceShiftColumns(std::vector<RefItem>& items)
{
    List all;
    for (const RefItem& item : items) {
        all.push_back(std::make_shared<RefItem>(item));
    }
    shiftColumns(all);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i] = *all[i];
    }
}

} // namespace sw::test
