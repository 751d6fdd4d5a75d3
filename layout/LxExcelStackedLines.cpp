#include "layout/LxExcelStackedLines.h"

#include "layout/LxExcelLineCompanions.h"
#include "layout/LxExcelNumbering.h"
#include "layout/LxExcelTempBand.h"
#include "layout/LxExcelTextMerger.h"
#include "layout/Lx_TextInfo.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace sw {

namespace {

// Marks repeated in a column ("NA", "—", "n/a") are at most this many bytes.
constexpr std::size_t kMarkBytes = 4;
// Items are filed in this many slices of the page's width or fewer (a slice is at least
// kMinSliceWidth points wide), so that a neighbour is looked for among few items.
constexpr double kSlices = 256.0;
constexpr double kMinSliceWidth = 16.0;

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isUsable(const Lx_TextInfo& item)
{
    return std::isfinite(item.x) && std::isfinite(item.width) && item.width >= 0.0
        && std::isfinite(item.baselineY) && std::isfinite(item.y) && std::isfinite(item.height)
        && item.displayFontSize > 0.0 && !LxExcelStackedLines::isBlank(item.text.view());
}

bool reachesOver(const Lx_TextInfo& a, const Lx_TextInfo& b)
{
    return a.x < b.right() && b.x < a.right();
}

bool sameLook(const Lx_TextInfo& a, const Lx_TextInfo& b)
{
    return a.displayFontSize == b.displayFontSize && a.look() == b.look();
}

bool linedUp(const Lx_TextInfo& a, const Lx_TextInfo& b)
{
    const double reach = LxExcelStackedLines::kAlignEms * a.displayFontSize;
    return std::fabs(a.x - b.x) <= reach || std::fabs(a.right() - b.right()) <= reach
        || std::fabs((a.x + a.right()) - (b.x + b.right())) <= 2.0 * reach;
}

double stepBetween(const Lx_TextInfo& upper, const Lx_TextInfo& lower)
{
    return lower.baselineY - upper.baselineY;
}

// The page's usable items as lines, and for each item the items of the nearest line above
// and below that reach over it.
class Layout {
public:
    explicit Layout(const std::vector<const Lx_TextInfo*>& items)
        : items_(items)
        , lineOf_(items.size(), -1)
        , above_(items.size())
        , below_(items.size())
        , lineHasValue_()
    {
        cutLines();
        findNeighbours();
        findValues();
    }

    const Lx_TextInfo& item(int index) const { return *items_[static_cast<std::size_t>(index)]; }
    const std::vector<int>& order() const { return order_; }
    int lineOf(int index) const { return lineOf_[static_cast<std::size_t>(index)]; }
    const std::vector<int>& above(int index) const
    {
        return above_[static_cast<std::size_t>(index)];
    }
    const std::vector<int>& below(int index) const
    {
        return below_[static_cast<std::size_t>(index)];
    }
    bool lineHasValue(int line) const { return lineHasValue_[static_cast<std::size_t>(line)]; }
    bool isWord(int index) const { return isWord_[static_cast<std::size_t>(index)]; }

private:
    // Usable items by baseline, then x; a line takes the items whose baselines lie on the
    // line of its first one's (LxExcelNumbering::sameLine: a raised mark, a skewed scan).
    void cutLines()
    {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (isUsable(*items_[i])) {
                order_.push_back(static_cast<int>(i));
            }
        }
        std::stable_sort(order_.begin(), order_.end(), [this](int a, int b) {
            if (item(a).baselineY != item(b).baselineY) {
                return item(a).baselineY < item(b).baselineY;
            }
            return item(a).x < item(b).x;
        });
        int first = -1;
        int lines = 0;
        for (int index : order_) {
            if (first < 0 || !LxExcelNumbering::sameLine(item(first), item(index))) {
                ++lines;
                first = index;
            }
            lineOf_[static_cast<std::size_t>(index)] = lines - 1;
        }
        lineHasValue_.assign(static_cast<std::size_t>(lines), false);
        findWords(lines);
    }

    // Words: the items of a run of kWordRun or more along a line, each starting less than a
    // word space (kWordSpaceEms of its size) right of the farthest reaching item before it in
    // the run, as the words of a text line drawn one by one stand. Cells of a tight table
    // come close to a neighbour, not in runs.
    void findWords(int lines)
    {
        std::vector<std::vector<int>> members(static_cast<std::size_t>(lines));
        for (int index : order_) {
            members[static_cast<std::size_t>(lineOf(index))].push_back(index);
        }
        isWord_.assign(items_.size(), false);
        for (std::vector<int>& line : members) {
            std::stable_sort(
                line.begin(), line.end(), [this](int a, int b) { return item(a).x < item(b).x; });
            std::size_t start = 0;
            double reach = -std::numeric_limits<double>::infinity();
            for (std::size_t k = 0; k <= line.size(); ++k) {
                const bool continuesRun = k < line.size()
                    && item(line[k]).x - reach
                        < LxExcelStackedLines::kWordSpaceEms * item(line[k]).displayFontSize;
                if (!continuesRun) {
                    if (k - start >= LxExcelStackedLines::kWordRun) {
                        for (std::size_t w = start; w < k; ++w) {
                            isWord_[static_cast<std::size_t>(line[w])] = true;
                        }
                    }
                    start = k;
                    reach = -std::numeric_limits<double>::infinity();
                }
                if (k < line.size()) {
                    reach = std::max(reach, item(line[k]).right());
                }
            }
        }
    }

    // Each item is filed in the slices of the page's width it covers, in line order; its
    // neighbours across a gap are found by walking its slices away from it.
    void findNeighbours()
    {
        if (order_.empty()) {
            return;
        }
        double left = item(order_.front()).x;
        double right = item(order_.front()).right();
        for (int index : order_) {
            left = std::min(left, item(index).x);
            right = std::max(right, item(index).right());
        }
        const double slice = std::max(kMinSliceWidth, (right - left) / kSlices);
        // An item's right edge may overflow to infinity on a damaged page (x and width finite
        // but huge): such positions fall into the last slice, a position that is no number
        // into the first.
        const auto sliceOf = [&](double x) {
            const double position = (x - left) / slice;
            return position > 0.0 ? static_cast<int>(std::min(position, kSlices)) : 0;
        };
        std::vector<std::vector<int>> slices(static_cast<std::size_t>(kSlices) + 1);
        std::vector<std::vector<std::pair<int, std::size_t>>> places(items_.size());
        for (int index : order_) {
            for (int s = sliceOf(item(index).x); s <= sliceOf(item(index).right()); ++s) {
                std::vector<int>& members = slices[static_cast<std::size_t>(s)];
                places[static_cast<std::size_t>(index)].emplace_back(s, members.size());
                members.push_back(index);
            }
        }
        for (int index : order_) {
            const auto& where = places[static_cast<std::size_t>(index)];
            above_[static_cast<std::size_t>(index)] = nearest(index, where, slices, -1);
            below_[static_cast<std::size_t>(index)] = nearest(index, where, slices, +1);
        }
    }

    // The items of the nearest line in direction (-1 up, +1 down) that reach over index.
    std::vector<int> nearest(int index, const std::vector<std::pair<int, std::size_t>>& where,
        const std::vector<std::vector<int>>& slices, int direction) const
    {
        const int line = lineOf(index);
        const double reach = LxExcelStackedLines::kNeighbourReachEms * item(index).displayFontSize;
        int best = -1;
        for (const auto& [s, position] : where) {
            const std::vector<int>& members = slices[static_cast<std::size_t>(s)];
            for (std::ptrdiff_t k = static_cast<std::ptrdiff_t>(position) + direction;
                 k >= 0 && k < static_cast<std::ptrdiff_t>(members.size()); k += direction) {
                const int other = members[static_cast<std::size_t>(k)];
                const int otherLine = lineOf(other);
                if (std::fabs(item(other).baselineY - item(index).baselineY) > reach) {
                    break;
                }
                if (otherLine == line || !reachesOver(item(index), item(other))) {
                    continue;
                }
                if (best < 0 || (otherLine - best) * direction < 0) {
                    best = otherLine;
                }
                break;
            }
        }
        std::vector<int> found;
        if (best < 0) {
            return found;
        }
        for (const auto& [s, position] : where) {
            const std::vector<int>& members = slices[static_cast<std::size_t>(s)];
            for (std::ptrdiff_t k = static_cast<std::ptrdiff_t>(position) + direction;
                 k >= 0 && k < static_cast<std::ptrdiff_t>(members.size()); k += direction) {
                const int other = members[static_cast<std::size_t>(k)];
                if ((lineOf(other) - best) * direction > 0) {
                    break;
                }
                if (lineOf(other) == best && reachesOver(item(index), item(other))) {
                    found.push_back(other);
                }
            }
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

    // A value: a number with a number over or under it in its column, or a short mark with
    // the same mark over or under it.
    void findValues()
    {
        for (int index : order_) {
            const std::string_view text = trimmed(item(index).text.view());
            const bool number = LxExcelLineCompanions::isNumberLike(text);
            bool value = false;
            for (const std::vector<int>* neighbours : {&above(index), &below(index)}) {
                for (int other : *neighbours) {
                    const std::string_view otherText = trimmed(item(other).text.view());
                    value = value || (number && LxExcelLineCompanions::isNumberLike(otherText))
                        || (text.size() <= kMarkBytes && text == otherText);
                }
            }
            if (value) {
                lineHasValue_[static_cast<std::size_t>(lineOf(index))] = true;
            }
        }
    }

    std::vector<const Lx_TextInfo*> items_;
    std::vector<int> order_; // usable items by baseline, then x
    std::vector<int> lineOf_; // -1 for an unusable item
    std::vector<std::vector<int>> above_;
    std::vector<std::vector<int>> below_;
    std::vector<bool> lineHasValue_;
    std::vector<bool> isWord_;
};

// The one item of a neighbour list, or -1.
int single(const std::vector<int>& items)
{
    return items.size() == 1 ? items.front() : -1;
}

// The nearest of items (by baseline) drawn like look, or -1.
int nearestAlike(const Layout& layout, const std::vector<int>& items, const Lx_TextInfo& look)
{
    int best = -1;
    for (int other : items) {
        if (sameLook(layout.item(other), look)
            && (best < 0 || layout.item(other).baselineY < layout.item(best).baselineY)) {
            best = other;
        }
    }
    return best;
}

// The step from the text above head (the nearest of several on its line), or -1 when there
// is none.
double stepOver(const Layout& layout, int head)
{
    double step = -1.0;
    for (int over : layout.above(head)) {
        const double candidate = stepBetween(layout.item(over), layout.item(head));
        step = step < 0.0 ? candidate : std::min(step, candidate);
    }
    return step;
}

// Whether lower continues upper, the last line of the stack that head begins.
bool continues(const Layout& layout, int head, int upper, int lower)
{
    const Lx_TextInfo& a = layout.item(upper);
    const Lx_TextInfo& b = layout.item(lower);
    const double step = stepBetween(a, b);
    if (single(layout.below(upper)) != lower || single(layout.above(lower)) != upper
        || layout.isWord(upper) || layout.isWord(lower) || !sameLook(a, b)
        || !(step <= LxExcelStackedLines::kLeadingEms * a.displayFontSize) || b.y < a.y
        || !linedUp(a, b) || trimmed(a.text.view()) == trimmed(b.text.view())
        || (LxExcelLineCompanions::isNumberLike(a.text.view())
            && LxExcelLineCompanions::isNumberLike(b.text.view()))
        || LxExcelStackedLines::startsItem(b.text.view())
        || layout.lineHasValue(layout.lineOf(lower))) {
        return false;
    }
    const auto tighter
        = [step](double other) { return step < LxExcelStackedLines::kWrapShare * other; };
    // A stack with nothing above it is weighed when it is whole (standsApart).
    const double overStep = stepOver(layout, head);
    if (overStep >= 0.0 && !tighter(overStep)) {
        return false;
    }
    const int under = nearestAlike(layout, layout.below(lower), b);
    return !(under >= 0 && layout.lineHasValue(layout.lineOf(under))
        && !tighter(stepBetween(b, layout.item(under))));
}

// Whether a stack with nothing above it stands apart from the text under it: at most
// kOpenStackLines lines, each step tighter than the one from its last line to a line like it
// under it (evenly spaced lines are a list, or rows).
bool standsApart(const Layout& layout, const std::vector<int>& stack)
{
    if (stack.size() > LxExcelStackedLines::kOpenStackLines) {
        return false;
    }
    const Lx_TextInfo& last = layout.item(stack.back());
    const int under = nearestAlike(layout, layout.below(stack.back()), last);
    if (under < 0) {
        return true;
    }
    const double after = stepBetween(last, layout.item(under));
    for (std::size_t k = 1; k < stack.size(); ++k) {
        const double step = stepBetween(layout.item(stack[k - 1]), layout.item(stack[k]));
        if (!(step < LxExcelStackedLines::kWrapShare * after)) {
            return false;
        }
    }
    return true;
}

// Whether some line of the chain begins with a word that would have fitted at the end of
// the line above it within the chain's widest line. A typesetter wraps only a word that does
// not fit: such lines were broken on purpose, as the rows of a table's column are.
bool brokenOnPurpose(const Layout& layout, const std::vector<int>& chain)
{
    double widest = 0.0;
    for (int line : chain) {
        widest = std::max(widest, layout.item(line).width);
    }
    for (std::size_t k = 1; k < chain.size(); ++k) {
        const Lx_TextInfo& upper = layout.item(chain[k - 1]);
        const Lx_TextInfo& lower = layout.item(chain[k]);
        const double word = lower.width * LxExcelStackedLines::firstWordShare(lower.text.view());
        const double spare = (LxExcelStackedLines::kSpaceEms + LxExcelStackedLines::kFitSlackEms)
            * upper.displayFontSize;
        if (upper.width + spare + word <= widest) {
            return true;
        }
    }
    return false;
}

} // namespace

double LxExcelStackedLines::firstWordShare(std::string_view text)
{
    const std::string_view line = trimmed(text);
    const auto countPoints = [](std::string_view bytes) {
        return std::count_if(bytes.begin(), bytes.end(),
            [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    const auto all = countPoints(line);
    if (all == 0) {
        return 1.0;
    }
    return static_cast<double>(countPoints(line.substr(0, line.find(' '))))
        / static_cast<double>(all);
}

bool LxExcelStackedLines::isBlank(std::string_view text)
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

bool LxExcelStackedLines::startsItem(std::string_view text)
{
    text = trimmed(text);
    for (const std::string_view bullet :
        {"\xE2\x80\xA2", "\xE2\x97\x8F", "\xE2\x96\xAA", "\xE2\x97\xA6", "\xE2\x80\x93 ", "- "}) {
        if (text.substr(0, bullet.size()) == bullet) {
            return true;
        }
    }
    // A note's marks: asterisks, a dagger, a double dagger or a section sign, and a space.
    const std::size_t marks = text.find_first_not_of("*");
    if (marks > 0 && marks != std::string_view::npos && text[marks] == ' ') {
        return true;
    }
    for (const std::string_view mark : {"\xE2\x80\xA0 ", "\xE2\x80\xA1 ", "\xC2\xA7 "}) {
        if (text.substr(0, mark.size()) == mark) {
            return true;
        }
    }
    // "1.", "12)", "(3)", "a.", "(b)" and a space.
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
    const bool closes = start == 1 ? mark == ')' : (mark == '.' || mark == ')');
    return closes && text[k + 1] == ' ';
}

std::vector<std::vector<int>> LxExcelStackedLines::findStacks(
    const std::vector<const Lx_TextInfo*>& items, const std::vector<int>& bands)
{
    const Layout layout(items);
    std::vector<int> next(items.size(), -1);
    std::vector<int> headOf(items.size(), -1);
    // Top down, so that a line's own stack is known when the line under it is looked at.
    for (int index : layout.order()) {
        if (headOf[static_cast<std::size_t>(index)] < 0) {
            headOf[static_cast<std::size_t>(index)] = index;
        }
        const int lower = single(layout.below(index));
        if (lower >= 0
            && continues(layout, headOf[static_cast<std::size_t>(index)], index, lower)) {
            next[static_cast<std::size_t>(index)] = lower;
            headOf[static_cast<std::size_t>(lower)] = headOf[static_cast<std::size_t>(index)];
        }
    }
    std::vector<std::vector<int>> stacks;
    for (int index : layout.order()) {
        if (next[static_cast<std::size_t>(index)] < 0
            || headOf[static_cast<std::size_t>(index)] != index) {
            continue;
        }
        // Lines of one row band whose boxes lie as close as the downward join takes are its.
        std::vector<int> stack;
        bool downwardJoins = true;
        for (int k = index; k >= 0; k = next[static_cast<std::size_t>(k)]) {
            if (k != index) {
                const Lx_TextInfo& upper = layout.item(stack.back());
                downwardJoins = downwardJoins
                    && bands[static_cast<std::size_t>(k)] == bands[static_cast<std::size_t>(index)]
                    && std::fabs(layout.item(k).y - upper.bottom())
                        < LxExcelTextMerger::kDownGapPoints;
            }
            stack.push_back(k);
        }
        if (!downwardJoins && (stepOver(layout, index) >= 0.0 || standsApart(layout, stack))
            && !brokenOnPurpose(layout, stack)) {
            stacks.push_back(std::move(stack));
        }
    }
    return stacks;
}

LxArray* LxExcelStackedLines::joinStacks(const LxArray* rowBands)
{
    std::vector<const Lx_TextInfo*> items;
    std::vector<int> bands;
    std::vector<LxObject*> replacement;
    const std::int32_t bandCount = rowBands != nullptr ? rowBands->count() : 0;
    for (std::int32_t b = 0; b < bandCount; ++b) {
        const LxArray* members
            = static_cast<const LxExcelTempBand*>(rowBands->objectAtIndex(b))->items();
        for (std::int32_t i = 0; i < members->count(); ++i) {
            items.push_back(static_cast<const Lx_TextInfo*>(members->objectAtIndex(i)));
            bands.push_back(b);
            replacement.push_back(members->objectAtIndex(i));
        }
    }
    auto* result = new LxArray();
    std::vector<Lx_TextInfo*> made;
    for (const std::vector<int>& stack : findStacks(items, bands)) {
        Lx_TextInfo* joined = items[static_cast<std::size_t>(stack.front())]->copy();
        double left = joined->x;
        double right = joined->right();
        double bottom = joined->bottom();
        for (std::size_t k = 1; k < stack.size(); ++k) {
            const Lx_TextInfo& line = *items[static_cast<std::size_t>(stack[k])];
            joined->text.appendCString("\n");
            joined->text.appendString(&line.text);
            left = std::min(left, line.x);
            right = std::max(right, line.right());
            bottom = std::max(bottom, line.bottom());
            joined->bottomY = line.bottomY;
            replacement[static_cast<std::size_t>(stack[k])] = nullptr;
        }
        joined->x = left;
        joined->width = right - left;
        joined->height = bottom - joined->y;
        replacement[static_cast<std::size_t>(stack.front())] = joined;
        made.push_back(joined);
    }
    for (LxObject* object : replacement) {
        if (object != nullptr) {
            result->addObject(object);
        }
    }
    for (Lx_TextInfo* item : made) {
        item->release();
    }
    return result;
}

} // namespace sw
