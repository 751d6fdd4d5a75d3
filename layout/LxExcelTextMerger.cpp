#include "layout/LxExcelTextMerger.h"

#include "foundation/LxArray.h"
#include "layout/LxExcelLineCompanions.h"
#include "layout/LxExcelRunTextProperty.h"
#include "layout/LxExcelStackedLines.h"
#include "layout/LxExcelTempBand.h"
#include "layout/Lx_TextInfo.h"
#include "layout/WordGap.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>
#include <vector>

namespace sw {

namespace {

// The work copy of a band's items: the items in order, with the ones already taken into a
// group unlinked so that later scans skip them.
class WorkList {
public:
    explicit WorkList(const LxArray* items)
    {
        const std::int32_t n = items->count();
        items_.reserve(static_cast<std::size_t>(n));
        next_.resize(static_cast<std::size_t>(n));
        previous_.resize(static_cast<std::size_t>(n));
        remainingFrom_.resize(static_cast<std::size_t>(n) + 1);
        for (std::int32_t i = 0; i < n; ++i) {
            items_.push_back(static_cast<Lx_TextInfo*>(items->objectAtIndex(i)));
            next_[static_cast<std::size_t>(i)] = i + 1 < n ? i + 1 : -1;
            previous_[static_cast<std::size_t>(i)] = i - 1;
            remainingFrom_[static_cast<std::size_t>(i)] = i;
        }
        remainingFrom_[static_cast<std::size_t>(n)] = n;
        head_ = n > 0 ? 0 : -1;
    }

    int head() const { return head_; }
    int next(int index) const { return next_[static_cast<std::size_t>(index)]; }
    Lx_TextInfo* at(int index) const { return items_[static_cast<std::size_t>(index)]; }

    void unlink(int index)
    {
        const int before = previous_[static_cast<std::size_t>(index)];
        const int after = next_[static_cast<std::size_t>(index)];
        if (before >= 0) {
            next_[static_cast<std::size_t>(before)] = after;
        } else {
            head_ = after;
        }
        if (after >= 0) {
            previous_[static_cast<std::size_t>(after)] = before;
        }
        remainingFrom_[static_cast<std::size_t>(index)] = index + 1;
    }

    // The remaining item from index on (index itself when it remains) that fails passes, or -1.
    // passes must hold for a run of the items in their order and for no item after it (the
    // caller's promise, from the order the list is sorted in), so that the run's end is found
    // by bisection: a page of strings drawn at one spot makes runs of thousands.
    template <typename Passes> int firstFailing(int index, Passes passes)
    {
        if (index < 0 || !passes(*at(index))) {
            return index;
        }
        const auto end = std::partition_point(items_.begin() + index, items_.end(),
            [&passes](const Lx_TextInfo* item) { return passes(*item); });
        return remainingFrom(static_cast<int>(end - items_.begin()));
    }

private:
    // The first remaining item at or after index, or -1: unlinked items point past
    // themselves, and the chains are halved as they are walked.
    int remainingFrom(int index)
    {
        while (remainingFrom_[static_cast<std::size_t>(index)] != index) {
            const int further = remainingFrom_[static_cast<std::size_t>(
                remainingFrom_[static_cast<std::size_t>(index)])];
            remainingFrom_[static_cast<std::size_t>(index)] = further;
            index = further;
        }
        return index < static_cast<int>(items_.size()) ? index : -1;
    }

    std::vector<Lx_TextInfo*> items_;
    std::vector<int> next_;
    std::vector<int> previous_;
    std::vector<int> remainingFrom_; // an index at or before the next remaining item
    int head_ = -1;
};

// The items of a band by baseline, to find what else stands on a line.
class BandLines {
public:
    explicit BandLines(const LxArray* items)
    {
        for (std::int32_t i = 0; i < items->count(); ++i) {
            const auto* item = static_cast<const Lx_TextInfo*>(items->objectAtIndex(i));
            if (std::isfinite(item->baselineY)) {
                items_.push_back(item);
            }
        }
        std::sort(items_.begin(), items_.end(),
            [](const Lx_TextInfo* a, const Lx_TextInfo* b) { return a->baselineY < b->baselineY; });
    }

    // Whether an item on line's line, other than line, reaches over other across.
    bool othersReachOver(const Lx_TextInfo& line, const Lx_TextInfo& other) const
    {
        // The range is bounded by the same differences the test takes, so that rounding
        // cannot leave out an item the test would take.
        const double tolerance = LxExcelLineCompanions::kBaselineTolerance;
        auto it = std::lower_bound(items_.begin(), items_.end(), line,
            [tolerance](const Lx_TextInfo* item, const Lx_TextInfo& on) {
                return on.baselineY - item->baselineY >= tolerance;
            });
        for (; it != items_.end() && (*it)->baselineY - line.baselineY < tolerance; ++it) {
            const Lx_TextInfo* item = *it;
            if (item != &line && item->x < other.right() && other.x < item->right()) {
                return true;
            }
        }
        return false;
    }

    // The nearest item above item that reaches over it across, or null: the line before it
    // in its column.
    const Lx_TextInfo* lineAbove(const Lx_TextInfo& item) const
    {
        const double tolerance = LxExcelLineCompanions::kBaselineTolerance;
        auto it = std::lower_bound(items_.begin(), items_.end(), item,
            [tolerance](const Lx_TextInfo* other, const Lx_TextInfo& on) {
                return on.baselineY - other->baselineY >= tolerance;
            });
        while (it != items_.begin()) {
            const Lx_TextInfo* other = *--it;
            if (other->x < item.right() && item.x < other->right()) {
                return other;
            }
        }
        return nullptr;
    }

    // Whether item begins a cell of its own after the line above it (LxExcelTextMerger::
    // opensCell); the top line of its column does.
    bool opensOwnCell(const Lx_TextInfo& item) const
    {
        const Lx_TextInfo* above = lineAbove(item);
        return above == nullptr
            || LxExcelTextMerger::opensCell(above->text.view(), item.text.view());
    }

private:
    std::vector<const Lx_TextInfo*> items_;
};

// Replaces the band's items by result, in order, keeping the band's list object.
void replaceItems(LxExcelTempBand* band, const LxArray* result)
{
    LxArray* items = band->items();
    for (std::int32_t i = items->count() - 1; i >= 0; --i) {
        items->removeObjectAtIndex(i);
    }
    items->addObjectsFromArray(result);
}

// Adds the group's item to result: the first item itself when alone, otherwise a new item
// that join() builds from a copy of the first item.
template <typename Join>
void emitGroup(const WorkList& work, const std::vector<int>& group, LxArray* result, Join join)
{
    Lx_TextInfo* first = work.at(group.front());
    if (group.size() == 1) {
        result->addObject(first);
        return;
    }
    Lx_TextInfo* merged = first->copy();
    for (std::size_t i = 1; i < group.size(); ++i) {
        join(merged, work.at(group[i]));
    }
    result->addObject(merged);
    merged->release();
}

} // namespace

bool LxExcelTextMerger::hasSpace(std::string_view text)
{
    return text.find_first_of(" \t") != std::string_view::npos
        || text.find("\xC2\xA0") != std::string_view::npos;
}

bool LxExcelTextMerger::isWord(std::string_view text)
{
    if (hasSpace(text)) {
        return false;
    }
    std::size_t letters = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        letters += (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
            || (byte >= 0xC3 && byte <= 0xC9);
    }
    return letters >= kWordLetters && !LxExcelLineCompanions::isNumberLike(text);
}

void LxExcelTextMerger::mergeAcross(LxExcelTempBand* band)
{
    // A band whose pieces hold spaces comes from a producer that draws them: a gap without
    // one is no word space there.
    bool drawsSpaces = false;
    for (std::int32_t i = 0; i < band->items()->count() && !drawsSpaces; ++i) {
        const auto* item = static_cast<const Lx_TextInfo*>(band->items()->objectAtIndex(i));
        drawsSpaces = !isWord(item->text.view()) && hasSpace(item->text.view());
    }
    WorkList work(band->items());
    auto* result = new LxArray();
    std::vector<int> group;
    std::vector<double> gapBefore; // each member's distance from the group's edge at joining
    while (work.head() >= 0) {
        const int firstIndex = work.head();
        const Lx_TextInfo* first = work.at(firstIndex);
        double right = first->x + first->width;
        const Lx_TextInfo* last = first;
        group.assign(1, firstIndex);
        gapBefore.assign(1, 0.0);
        const double reach = std::max(kAcrossGapPoints, kWordSpaceEms * first->displayFontSize);
        bool skippedOnLine = false;
        for (int k = work.next(firstIndex); k >= 0; k = work.next(k)) {
            // Items that start kAcrossGapPoints or more left of the group's right edge fail the
            // test below and do not end the scan; sorted by x, they come in one run.
            k = work.firstFailing(k,
                [right](const Lx_TextInfo& item) { return item.x - right <= -kAcrossGapPoints; });
            if (k < 0) {
                break;
            }
            const Lx_TextInfo* item = work.at(k);
            const double gap = item->x - right;
            // Sorted by x: once an item starts too far right of the group, so does every
            // later one, and the right edge only moves when an item joins.
            if (gap >= reach) {
                break;
            }
            // Words drawn one by one without the spaces between them (as TeX sets a line)
            // stand a word space apart. Where a producer draws its spaces, or a piece of
            // its line lies between, a further gap is no word space.
            const bool sameLine = std::fabs(first->y - item->y) < kAcrossTopPoints;
            const bool nextWord = gap >= kAcrossGapPoints && !drawsSpaces && !skippedOnLine
                && isWord(last->text.view()) && isWord(item->text.view());
            skippedOnLine = skippedOnLine || (sameLine && gap >= kAcrossGapPoints && !nextWord);
            // Dashes side by side are marks of cells ("-" for none) unless they touch, as the
            // pieces of a drawn rule do.
            const bool dashes = WordGap::isDashMark(last->text.view())
                && WordGap::isDashMark(item->text.view())
                && std::fabs(gap) > kDashTouchEms * first->displayFontSize;
            if (std::fabs(first->y - item->y) < kAcrossTopPoints
                && (std::fabs(gap) < kAcrossGapPoints || nextWord) && !dashes
                && LxExcelRunTextProperty::sameRunStyle(*item, *first)) {
                group.push_back(k);
                gapBefore.push_back(gap);
                right = std::max(right, item->x + item->width);
                last = item;
            }
        }
        for (int index : group) {
            work.unlink(index);
        }
        // A point is a word space in small print: such a join keeps a space.
        std::size_t member = 0;
        const double fontSize = first->displayFontSize;
        const bool spaced = std::any_of(
            gapBefore.begin(), gapBefore.end(), [](double gap) { return gap >= kAcrossGapPoints; });
        emitGroup(work, group, result, [&](Lx_TextInfo* merged, const Lx_TextInfo* next) {
            ++member;
            if (WordGap::isVisibleGap(gapBefore[member], fontSize)
                && WordGap::wantsSpace(merged->text.view(), next->text.view())) {
                merged->text.appendCString(" ");
            }
            merged->text.appendString(&next->text);
            merged->width = merged->width + next->width;
            // Words a space apart: the width is what they cover, spaces included.
            if (spaced) {
                merged->width = right - merged->x;
            }
        });
    }
    replaceItems(band, result);
    result->release();
}

void LxExcelTextMerger::mergeDown(LxExcelTempBand* band, const LxExcelLineCompanions& companions)
{
    WorkList work(band->items());
    std::unordered_set<const Lx_TextInfo*> members;
    for (int k = work.head(); k >= 0; k = work.next(k)) {
        members.insert(work.at(k));
    }
    auto* result = new LxArray();
    std::vector<int> group;
    std::optional<BandLines> lines; // made when a line first meets the join's tests
    const auto bandLines = [&]() -> const BandLines& {
        if (!lines.has_value()) {
            lines.emplace(band->items());
        }
        return *lines;
    };
    // What stands beside a line: its numbers, and its companions that begin cells of their
    // own (a companion that reads on from the line above it is a paragraph's next line).
    const auto besideLine = [&](const Lx_TextInfo& line) {
        Beside beside {companions.numbersBeside(line, members), {}};
        for (const Lx_TextInfo* other : companions.companionItems(line, members)) {
            if (bandLines().opensOwnCell(*other)) {
                beside.companions.push_back({other->x, other->right()});
            }
        }
        return beside;
    };
    // Whether the band's lines are rows of a table of text: kTextRowLines lines or more open
    // a cell beside companions that open theirs. Fewer are a heading's lines as often.
    std::optional<bool> textRows;
    const auto hasTextRows = [&] {
        if (!textRows.has_value()) {
            std::size_t rows = 0;
            const LxArray* items = band->items();
            for (std::int32_t k = 0; k < items->count() && rows < kTextRowLines; ++k) {
                const auto& line = *static_cast<const Lx_TextInfo*>(items->objectAtIndex(k));
                if (!LxExcelLineCompanions::isNumberLike(line.text.view())
                    && bandLines().opensOwnCell(line) && !besideLine(line).companions.empty()) {
                    ++rows;
                }
            }
            textRows = rows >= kTextRowLines;
        }
        return *textRows;
    };
    // Whether an item begins with a list item's mark, worked out once per item: a line is
    // weighed against every group that reaches it.
    std::vector<signed char> startsItemOf(static_cast<std::size_t>(band->items()->count()), -1);
    const auto startsItem = [&](int index) {
        signed char& known = startsItemOf[static_cast<std::size_t>(index)];
        if (known < 0) {
            known = LxExcelStackedLines::startsItem(work.at(index)->text.view()) ? 1 : 0;
        }
        return known == 1;
    };
    while (work.head() >= 0) {
        const int firstIndex = work.head();
        const Lx_TextInfo* first = work.at(firstIndex);
        const double firstRight = first->x + first->width;
        double bottom = first->y + first->height;
        const Lx_TextInfo* last = first;
        // What stands beside the group's lines; looked up only when a line below is about to
        // join.
        std::optional<Beside> groupBeside;
        const Beside nothing;
        group.assign(1, firstIndex);
        for (int k = work.next(firstIndex); k >= 0; k = work.next(k)) {
            // Items whose tops lie kDownGapPoints or more above the group's bottom fail the
            // test below and do not end the scan; sorted by y, they come in one run.
            k = work.firstFailing(k,
                [bottom](const Lx_TextInfo& item) { return item.y - bottom <= -kDownGapPoints; });
            if (k < 0) {
                break;
            }
            const Lx_TextInfo* item = work.at(k);
            const double gap = item->y - bottom;
            // Sorted by y: once an item starts too far below the group, so does every later
            // one, and the bottom only moves when an item joins.
            if (gap >= kDownGapPoints) {
                break;
            }
            if (!(firstRight - item->x > kDownOverlapPoints && std::fabs(gap) < kDownGapPoints
                    && LxExcelRunTextProperty::sameRunStyle(*item, *first)
                    && item->bold == first->bold && item->italic == first->italic)
                || startsItem(k)) {
                continue;
            }
            // A line that runs under a neighbour of the last line, or under which a neighbour
            // of its own runs, continues neither.
            if (bandLines().othersReachOver(*last, *item)
                || bandLines().othersReachOver(*item, *last)) {
                continue;
            }
            // Values beside a line say something only about a line of its own: one whose
            // baseline lies below the last line's (items without baselines have none).
            Beside lineBeside;
            if (item->baselineY - last->baselineY >= LxExcelLineCompanions::kBaselineTolerance) {
                if (!groupBeside.has_value()) {
                    groupBeside = besideLine(*first);
                }
                lineBeside = besideLine(*item);
                if (!hasTextRows()) {
                    lineBeside.companions.clear();
                    groupBeside->companions.clear();
                }
            }
            if (startsTableRow(
                    *last, *item, groupBeside.has_value() ? *groupBeside : nothing, lineBeside)) {
                continue;
            }
            group.push_back(k);
            bottom = std::max(bottom, item->y + item->height);
            last = item;
            if (groupBeside.has_value()) {
                groupBeside->add(lineBeside);
            }
        }
        for (int index : group) {
            work.unlink(index);
        }
        emitGroup(work, group, result, [](Lx_TextInfo* merged, const Lx_TextInfo* member) {
            merged->text.appendCString("\n");
            merged->text.appendString(&member->text);
            merged->width = std::max(merged->width, member->width);
        });
    }
    replaceItems(band, result);
    result->release();
}

void LxExcelTextMerger::Beside::add(const Beside& other)
{
    numbers.insert(numbers.end(), other.numbers.begin(), other.numbers.end());
    companions.insert(companions.end(), other.companions.begin(), other.companions.end());
}

bool LxExcelTextMerger::startsTableRow(
    const Lx_TextInfo& above, const Lx_TextInfo& line, const Beside& group, const Beside& beside)
{
    const auto anyUnder = [](const std::vector<LxExcelLineCompanions::Span>& below,
                              const std::vector<LxExcelLineCompanions::Span>& over) {
        for (const LxExcelLineCompanions::Span& b : below) {
            for (const LxExcelLineCompanions::Span& o : over) {
                if (b.overlaps(o)) {
                    return true;
                }
            }
        }
        return false;
    };
    const bool lineIsNumber = LxExcelLineCompanions::isNumberLike(line.text.view());
    if (lineIsNumber && LxExcelLineCompanions::isNumberLike(above.text.view())) {
        return true;
    }
    if (anyUnder(beside.numbers, group.numbers)) {
        return true;
    }
    return !lineIsNumber && opensCell(above.text.view(), line.text.view())
        && anyUnder(beside.companions, group.companions);
}

bool LxExcelTextMerger::opensCell(std::string_view above, std::string_view line)
{
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || (line[first] >= 'a' && line[first] <= 'z')) {
        return false;
    }
    const auto last = above.find_last_not_of(" \t");
    if (last == std::string_view::npos) {
        return true;
    }
    // A hyphen, a soft hyphen (U+00AD) or a slash ends a word broken over the lines.
    const std::string_view end = above.substr(0, last + 1);
    return !(end.ends_with("-") || end.ends_with("\xC2\xAD") || end.ends_with("/"));
}

} // namespace sw
