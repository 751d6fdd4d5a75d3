#include "layout/LxExcelStackedLines.h"

#include "layout/LxExcelLineCompanions.h"
#include "layout/Lx_TextInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

namespace sw {

namespace {

constexpr double kBucketWidth = 16.0;
constexpr int kMaxBuckets = 64;
constexpr std::size_t kMarkBytes = 4;

// Spaces, tabs and no-break spaces only.
bool isBlank(std::string_view text)
{
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == ' ' || text[k] == '\t') {
            continue;
        }
        if (text.substr(k, 2) == "\xC2\xA0") {
            ++k;
            continue;
        }
        return false;
    }
    return true;
}

bool isUsable(const Lx_TextInfo& item)
{
    return std::isfinite(item.x) && std::isfinite(item.width) && std::isfinite(item.baselineY)
        && std::isfinite(item.y) && std::isfinite(item.height) && item.displayFontSize > 0.0
        && !isBlank(item.text.view());
}

bool overlapsAcross(const Lx_TextInfo& a, const Lx_TextInfo& b)
{
    return a.x < b.right() && b.x < a.right();
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The page's usable items as lines: baselines less than a point from the line's first.
struct Layout {
    std::vector<Lx_TextInfo*> items; // all items, as given
    std::vector<int> order; // usable items by baseline, then x
    std::vector<int> lineOf; // per item; -1 when unusable
    std::vector<std::vector<int>> lines; // members of each line, left to right
    std::vector<int> above; // nearest usable item above in its column, or -1
    std::vector<int> below;
    std::vector<bool> isValue;
    std::vector<bool> lineHasValue;
};

void buildLines(Layout& layout)
{
    const auto& items = layout.items;
    layout.lineOf.assign(items.size(), -1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (isUsable(*items[i])) {
            layout.order.push_back(static_cast<int>(i));
        }
    }
    std::stable_sort(layout.order.begin(), layout.order.end(), [&items](int a, int b) {
        if (items[a]->baselineY != items[b]->baselineY) {
            return items[a]->baselineY < items[b]->baselineY;
        }
        return items[a]->x < items[b]->x;
    });
    double lineBaseline = 0.0;
    for (int index : layout.order) {
        const double baseline = items[index]->baselineY;
        if (layout.lines.empty()
            || baseline - lineBaseline >= LxExcelLineCompanions::kBaselineTolerance) {
            layout.lines.emplace_back();
            lineBaseline = baseline;
        }
        layout.lines.back().push_back(index);
        layout.lineOf[index] = static_cast<int>(layout.lines.size()) - 1;
    }
}

// Nearest items above and below in the same column: items are filed in x buckets in line
// order, and the nearest one overlapping across is looked up in each bucket an item covers.
void findNeighbours(Layout& layout)
{
    const auto& items = layout.items;
    layout.above.assign(items.size(), -1);
    layout.below.assign(items.size(), -1);
    if (layout.order.empty()) {
        return;
    }
    double left = items[layout.order.front()]->x;
    for (int index : layout.order) {
        left = std::min(left, items[index]->x);
    }
    const auto bucketsOf = [&](const Lx_TextInfo& item) {
        const int first = static_cast<int>(std::floor((item.x - left) / kBucketWidth));
        const int last = static_cast<int>(std::floor((item.right() - left) / kBucketWidth));
        return std::pair<int, int>(first, std::min(last, first + kMaxBuckets - 1));
    };
    std::map<int, std::vector<int>> buckets; // items by line, top down
    for (int index : layout.order) {
        const auto [first, last] = bucketsOf(*items[index]);
        for (int b = first; b <= last; ++b) {
            buckets[b].push_back(index);
        }
    }
    for (auto& [key, members] : buckets) {
        (void)key;
        for (std::size_t k = 0; k < members.size(); ++k) {
            const int index = members[k];
            const int line = layout.lineOf[index];
            for (std::size_t j = k; j-- > 0;) {
                const int other = members[j];
                if (layout.lineOf[other] < line && overlapsAcross(*items[index], *items[other])) {
                    const int known = layout.above[index];
                    if (known < 0 || layout.lineOf[other] > layout.lineOf[known]) {
                        layout.above[index] = other;
                    }
                    break;
                }
            }
            for (std::size_t j = k + 1; j < members.size(); ++j) {
                const int other = members[j];
                if (layout.lineOf[other] > line && overlapsAcross(*items[index], *items[other])) {
                    const int known = layout.below[index];
                    if (known < 0 || layout.lineOf[other] < layout.lineOf[known]) {
                        layout.below[index] = other;
                    }
                    break;
                }
            }
        }
    }
}

// A value: a number whose nearest neighbour in its column is a number too, or a short mark
// repeated in its column ("NA", "—").
void findValues(Layout& layout)
{
    const auto& items = layout.items;
    layout.isValue.assign(items.size(), false);
    layout.lineHasValue.assign(layout.lines.size(), false);
    for (int index : layout.order) {
        const std::string_view text = items[index]->text.view();
        const bool number = LxExcelLineCompanions::isNumberLike(text);
        bool value = false;
        for (int other : {layout.above[index], layout.below[index]}) {
            if (other < 0) {
                continue;
            }
            const std::string_view otherText = items[other]->text.view();
            value = value || (number && LxExcelLineCompanions::isNumberLike(otherText))
                || (trimmed(text).size() <= kMarkBytes && trimmed(text) == trimmed(otherText));
        }
        if (value) {
            layout.isValue[index] = true;
            layout.lineHasValue[layout.lineOf[index]] = true;
        }
    }
}

bool sameLook(const Lx_TextInfo& a, const Lx_TextInfo& b)
{
    return a.displayFontSize == b.displayFontSize && a.red == b.red && a.green == b.green
        && a.blue == b.blue && a.bold == b.bold && a.italic == b.italic;
}

bool linedUp(const Lx_TextInfo& a, const Lx_TextInfo& b)
{
    const double reach = LxExcelStackedLines::kAlignEms * a.displayFontSize;
    return std::fabs(a.x - b.x) <= reach || std::fabs(a.right() - b.right()) <= reach
        || std::fabs((a.x + a.right()) - (b.x + b.right())) <= 2.0 * reach;
}

// Whether item stands apart from the other items of its line in the column of other: none
// of them reaches over other.
bool alonePrivately(const Layout& layout, int item, int other)
{
    for (int companion : layout.lines[layout.lineOf[item]]) {
        if (companion != item && overlapsAcross(*layout.items[companion], *layout.items[other])) {
            return false;
        }
    }
    return true;
}

// Whether text begins with an item mark: "1.", "2)", "a.", "(b)", a bullet or a dash and a
// space. Such a line starts an item of its own.
bool startsItem(std::string_view text)
{
    text = trimmed(text);
    for (const std::string_view bullet : {"\xE2\x80\xA2", "\xE2\x97\x8F", "\xE2\x96\xAA",
             "\xE2\x97\xA6", "\xE2\x80\x93 ", "- ", "* "}) {
        if (text.substr(0, bullet.size()) == bullet) {
            return true;
        }
    }
    std::size_t k = text.substr(0, 1) == "(" ? 1 : 0;
    const std::size_t start = k;
    while (k < text.size() && k - start < 3 && text[k] >= '0' && text[k] <= '9') {
        ++k;
    }
    if (k == start && k < text.size()
        && ((text[k] >= 'a' && text[k] <= 'z') || (text[k] >= 'A' && text[k] <= 'Z'))) {
        ++k;
    }
    if (k == start || k + 1 >= text.size()) {
        return false;
    }
    const char mark = text[k];
    return (mark == '.' || mark == ')') && text[k + 1] == ' ';
}

double stepBetween(const Lx_TextInfo& upper, const Lx_TextInfo& lower)
{
    return lower.baselineY - upper.baselineY;
}

// Whether upper and lower could be two lines of one cell on their own looks and places.
bool looksStacked(const Layout& layout, int upper, int lower)
{
    const Lx_TextInfo& a = *layout.items[upper];
    const Lx_TextInfo& b = *layout.items[lower];
    return sameLook(a, b)
        && stepBetween(a, b) <= LxExcelStackedLines::kLeadingEms * a.displayFontSize && b.y >= a.y
        && linedUp(a, b) && trimmed(a.text.view()) != trimmed(b.text.view())
        && !(LxExcelLineCompanions::isNumberLike(a.text.view())
            && LxExcelLineCompanions::isNumberLike(b.text.view()))
        && !startsItem(b.text.view()) && alonePrivately(layout, upper, lower)
        && alonePrivately(layout, lower, upper);
}

// Whether lower continues upper, the last line of a stack whose first line is head.
bool joins(const Layout& layout, int head, int upper, int lower)
{
    if (!looksStacked(layout, upper, lower)) {
        return false;
    }
    const Lx_TextInfo& a = *layout.items[upper];
    const Lx_TextInfo& b = *layout.items[lower];
    const double step = stepBetween(a, b);
    const int lineB = layout.lineOf[lower];
    if (layout.lineHasValue[lineB]) {
        return false; // a table row, or a heading over one
    }
    // A cell's lines lie closer to each other than the cell lies to the text above it; with
    // nothing above, closer than the lower line lies to a line like it under it (the lines
    // of a list stand evenly apart). And a line as close to a row of values under it,
    // drawn alike, may be that row's first line.
    const int over = layout.above[head];
    const int under = layout.below[lower];
    const bool underAlike = under >= 0 && sameLook(b, *layout.items[under]);
    if (over >= 0) {
        if (!(step < LxExcelStackedLines::kWrapShare
                    * stepBetween(*layout.items[over], *layout.items[head]))) {
            return false;
        }
    } else if (underAlike
        && !(step < LxExcelStackedLines::kWrapShare * stepBetween(b, *layout.items[under]))) {
        return false;
    }
    return !(underAlike && layout.lineHasValue[layout.lineOf[under]]
        && !(step < LxExcelStackedLines::kWrapShare * stepBetween(b, *layout.items[under])));
}

} // namespace

std::vector<std::vector<int>> LxExcelStackedLines::findStacks(
    const std::vector<Lx_TextInfo*>& items)
{
    Layout layout;
    layout.items = items;
    buildLines(layout);
    findNeighbours(layout);
    findValues(layout);
    std::vector<int> next(items.size(), -1);
    std::vector<int> headOf(items.size(), -1);
    std::vector<bool> continues(items.size(), false);
    // Top down, so that a line's own stack is known when the line below is looked at.
    for (int index : layout.order) {
        if (headOf[index] < 0) {
            headOf[index] = index;
        }
        const int lower = layout.below[index];
        if (lower >= 0 && layout.above[lower] == index
            && joins(layout, headOf[index], index, lower)) {
            next[index] = lower;
            headOf[lower] = headOf[index];
            continues[lower] = true;
        }
    }
    std::vector<std::vector<int>> stacks;
    for (int index : layout.order) {
        if (next[index] < 0 || continues[index]) {
            continue;
        }
        std::vector<int> stack;
        for (int k = index; k >= 0; k = next[k]) {
            stack.push_back(k);
        }
        stacks.push_back(std::move(stack));
    }
    if (std::getenv("SW_STACK_DEBUG") != nullptr) {
        for (const auto& stack : stacks) {
            std::fprintf(stderr, "stack:");
            for (int k : stack) {
                std::fprintf(stderr, " [%s]@%.1f,%.1f", std::string(items[k]->text.view()).c_str(),
                    items[k]->x, items[k]->baselineY);
            }
            std::fprintf(stderr, "\n");
        }
    }
    return stacks;
}

LxArray* LxExcelStackedLines::joinStacks(const LxArray* list)
{
    std::vector<Lx_TextInfo*> items;
    const std::int32_t n = list != nullptr ? list->count() : 0;
    items.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        items.push_back(static_cast<Lx_TextInfo*>(list->objectAtIndex(i)));
    }
    const std::vector<std::vector<int>> stacks = findStacks(items);
    std::vector<Lx_TextInfo*> replacement(items.begin(), items.end());
    std::vector<Lx_TextInfo*> made;
    for (const auto& stack : stacks) {
        Lx_TextInfo* merged = items[stack.front()]->copy();
        double left = merged->x;
        double right = merged->right();
        double bottom = merged->bottom();
        for (std::size_t k = 1; k < stack.size(); ++k) {
            const Lx_TextInfo& line = *items[stack[k]];
            merged->text.appendCString("\n");
            merged->text.appendString(&line.text);
            left = std::min(left, line.x);
            right = std::max(right, line.right());
            bottom = std::max(bottom, line.bottom());
            merged->bottomY = line.bottomY;
            replacement[stack[k]] = nullptr;
        }
        merged->x = left;
        merged->width = right - left;
        merged->height = bottom - merged->y;
        replacement[stack.front()] = merged;
        made.push_back(merged);
    }
    auto* result = new LxArray();
    for (Lx_TextInfo* item : replacement) {
        if (item != nullptr) {
            result->addObject(item);
        }
    }
    for (Lx_TextInfo* item : made) {
        item->release();
    }
    return result;
}

} // namespace sw
