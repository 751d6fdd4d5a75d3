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
        for (std::int32_t i = 0; i < n; ++i) {
            items_.push_back(static_cast<Lx_TextInfo*>(items->objectAtIndex(i)));
            next_[static_cast<std::size_t>(i)] = i + 1 < n ? i + 1 : -1;
            previous_[static_cast<std::size_t>(i)] = i - 1;
        }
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
    }

private:
    std::vector<Lx_TextInfo*> items_;
    std::vector<int> next_;
    std::vector<int> previous_;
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

void LxExcelTextMerger::mergeAcross(LxExcelTempBand* band)
{
    WorkList work(band->items());
    auto* result = new LxArray();
    std::vector<int> group;
    std::vector<double> gapBefore; // each member's distance from the group's edge at joining
    while (work.head() >= 0) {
        const int firstIndex = work.head();
        const Lx_TextInfo* first = work.at(firstIndex);
        double right = first->x + first->width;
        group.assign(1, firstIndex);
        gapBefore.assign(1, 0.0);
        for (int k = work.next(firstIndex); k >= 0; k = work.next(k)) {
            const Lx_TextInfo* item = work.at(k);
            const double gap = item->x - right;
            // Sorted by x: once an item starts too far right of the group, so does every
            // later one, and the right edge only moves when an item joins.
            if (gap >= kAcrossGapPoints) {
                break;
            }
            if (std::fabs(first->y - item->y) < kAcrossTopPoints
                && std::fabs(gap) < kAcrossGapPoints
                && LxExcelRunTextProperty::sameRunStyle(*item, *first)) {
                group.push_back(k);
                gapBefore.push_back(gap);
                right = std::max(right, item->x + item->width);
            }
        }
        for (int index : group) {
            work.unlink(index);
        }
        // A point is a word space in small print: such a join keeps a space.
        std::size_t member = 0;
        const double fontSize = first->displayFontSize;
        emitGroup(work, group, result, [&](Lx_TextInfo* merged, const Lx_TextInfo* next) {
            ++member;
            if (WordGap::isVisibleGap(gapBefore[member], fontSize)
                && WordGap::wantsSpace(merged->text.view(), next->text.view())) {
                merged->text.appendCString(" ");
            }
            merged->text.appendString(&next->text);
            merged->width = merged->width + next->width;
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
    while (work.head() >= 0) {
        const int firstIndex = work.head();
        const Lx_TextInfo* first = work.at(firstIndex);
        const double firstRight = first->x + first->width;
        double bottom = first->y + first->height;
        const Lx_TextInfo* last = first;
        // The numbers beside the group's lines; looked up only when a line below is about to
        // join.
        std::optional<std::vector<LxExcelLineCompanions::Span>> groupNumbers;
        const std::vector<LxExcelLineCompanions::Span> noNumbers;
        group.assign(1, firstIndex);
        for (int k = work.next(firstIndex); k >= 0; k = work.next(k)) {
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
                || LxExcelStackedLines::startsItem(item->text.view())) {
                continue;
            }
            // A line that runs under a neighbour of the last line, or under which a neighbour
            // of its own runs, continues neither.
            if (!lines.has_value()) {
                lines.emplace(band->items());
            }
            if (lines->othersReachOver(*last, *item) || lines->othersReachOver(*item, *last)) {
                continue;
            }
            // Values beside a line say something only about a line of its own: one whose
            // baseline lies below the last line's (items without baselines have none).
            std::vector<LxExcelLineCompanions::Span> lineNumbers;
            if (item->baselineY - last->baselineY >= LxExcelLineCompanions::kBaselineTolerance) {
                if (!groupNumbers.has_value()) {
                    groupNumbers = companions.numbersBeside(*first, members);
                }
                lineNumbers = companions.numbersBeside(*item, members);
            }
            if (startsTableRow(*last, *item, groupNumbers.has_value() ? *groupNumbers : noNumbers,
                    lineNumbers)) {
                continue;
            }
            group.push_back(k);
            bottom = std::max(bottom, item->y + item->height);
            last = item;
            if (groupNumbers.has_value()) {
                groupNumbers->insert(groupNumbers->end(), lineNumbers.begin(), lineNumbers.end());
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

bool LxExcelTextMerger::startsTableRow(const Lx_TextInfo& above, const Lx_TextInfo& line,
    const std::vector<LxExcelLineCompanions::Span>& groupNumbers,
    const std::vector<LxExcelLineCompanions::Span>& lineNumbers)
{
    if (LxExcelLineCompanions::isNumberLike(above.text.view())
        && LxExcelLineCompanions::isNumberLike(line.text.view())) {
        return true;
    }
    for (const LxExcelLineCompanions::Span& below : lineNumbers) {
        for (const LxExcelLineCompanions::Span& beside : groupNumbers) {
            if (below.overlaps(beside)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace sw
