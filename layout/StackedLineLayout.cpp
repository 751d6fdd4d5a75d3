#include "layout/StackedLineLayout.h"

#include "foundation/TextTrim.h"
#include "layout/LxExcelLineCompanions.h"
#include "layout/LxExcelNumbering.h"
#include "layout/LxExcelStackedLines.h"
#include "layout/Lx_TextInfo.h"

#include <algorithm>
#include <cmath>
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

} // namespace

StackedLineLayout::StackedLineLayout(const std::vector<const Lx_TextInfo*>& items)
    : items_(items)
    , lineOf_(items.size(), -1)
    , neighbours_(items.size())
    , visited_(items.size(), -1)
{
    cutLines();
    fileInSlices();
    findNeighbours();
}

bool StackedLineLayout::sameLook(const Lx_TextInfo& a, const Lx_TextInfo& b)
{
    return Lx_TextInfo::sameSize(a, b) && a.look() == b.look();
}

double StackedLineLayout::stepBetween(const Lx_TextInfo& upper, const Lx_TextInfo& lower)
{
    return lower.baselineY - upper.baselineY;
}

// Usable items by baseline, then x; a line takes the items whose baselines lie on the line of
// its first one's (LxExcelNumbering::sameLine: a raised mark, a skewed scan).
void StackedLineLayout::cutLines()
{
    numberLike_.assign(items_.size(), false);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (isUsable(*items_[i])) {
            order_.push_back(static_cast<int>(i));
            numberLike_[i]
                = LxExcelLineCompanions::isNumberLike(trimmedSpaces(items_[i]->text.view()));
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

// Words: the items of a run of kWordRun or more along a line, each starting less than a word
// space (kWordSpaceEms of its size) right of the farthest reaching item before it in the run,
// as the words of a text line drawn one by one stand. Cells of a tight table come close to a
// neighbour, not in runs.
void StackedLineLayout::findWords(int lines)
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

// Each item is filed in the slices of the page's width it covers, in line order: along a
// slice, lines and baselines never decrease.
void StackedLineLayout::fileInSlices()
{
    placesStart_.assign(items_.size() + 1, 0);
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
    // An item's right edge may overflow to infinity on a damaged page (x and width finite but
    // huge): such positions fall into the last slice, a position that is no number into the
    // first.
    const auto sliceOf = [&](double x) {
        const double position = (x - left) / slice;
        return position > 0.0 ? static_cast<int>(std::min(position, kSlices)) : 0;
    };
    slices_.assign(static_cast<std::size_t>(kSlices) + 1, {});
    std::vector<std::vector<Place>> places(items_.size());
    for (int index : order_) {
        for (int s = sliceOf(item(index).x); s <= sliceOf(item(index).right()); ++s) {
            std::vector<int>& members = slices_[static_cast<std::size_t>(s)];
            places[static_cast<std::size_t>(index)].push_back(
                {s, static_cast<int>(members.size())});
            members.push_back(index);
        }
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        placesStart_[i] = static_cast<int>(places_.size());
        places_.insert(places_.end(), places[i].begin(), places[i].end());
    }
    placesStart_[items_.size()] = static_cast<int>(places_.size());
}

// Walking each of the item's slices away from it: past its own line, the first item that
// reaches over it gives that slice's nearest line, unless the walk first gets farther than
// kNeighbourReachEms of the item's size from its baseline. The nearest of these lines wins.
int StackedLineLayout::nearestLine(int index, int direction) const
{
    const int line = lineOf(index);
    const Lx_TextInfo& self = item(index);
    const double reach = LxExcelStackedLines::kNeighbourReachEms * self.displayFontSize;
    const auto tooFar
        = [&](int other) { return std::fabs(item(other).baselineY - self.baselineY) > reach; };
    const auto byLine = [this](int member, int value) { return lineOf(member) < value; };
    const auto lineBelow = [this](int value, int member) { return value < lineOf(member); };
    int best = -1;
    for (int p = placesStart_[static_cast<std::size_t>(index)];
         p < placesStart_[static_cast<std::size_t>(index) + 1]; ++p) {
        const std::vector<int>& members
            = slices_[static_cast<std::size_t>(places_[static_cast<std::size_t>(p)].slice)];
        const auto here = members.begin() + places_[static_cast<std::size_t>(p)].position;
        int found = -1;
        if (direction > 0) {
            // The item's own line runs on from it; its farthest member is its farthest from
            // the baseline.
            const auto past = std::upper_bound(here + 1, members.end(), line, lineBelow);
            if (past != here + 1 && tooFar(*(past - 1))) {
                continue;
            }
            for (auto k = past; k != members.end() && !tooFar(*k); ++k) {
                if (reachesOver(self, item(*k))) {
                    found = lineOf(*k);
                    break;
                }
            }
        } else {
            const auto start = std::lower_bound(members.begin(), here, line, byLine);
            if (start != here && tooFar(*start)) {
                continue;
            }
            for (auto k = start; k != members.begin() && !tooFar(*(k - 1)); --k) {
                if (reachesOver(self, item(*(k - 1)))) {
                    found = lineOf(*(k - 1));
                    break;
                }
            }
        }
        if (found >= 0 && (best < 0 || (found - best) * direction < 0)) {
            best = found;
        }
    }
    return best;
}

template <typename Visit>
void StackedLineLayout::forEachNeighbour(int index, int direction, int line, Visit visit)
{
    const Lx_TextInfo& self = item(index);
    const auto byLine = [this](int member, int value) { return lineOf(member) < value; };
    const auto lineBelow = [this](int value, int member) { return value < lineOf(member); };
    ++query_;
    for (int p = placesStart_[static_cast<std::size_t>(index)];
         p < placesStart_[static_cast<std::size_t>(index) + 1]; ++p) {
        const std::vector<int>& members
            = slices_[static_cast<std::size_t>(places_[static_cast<std::size_t>(p)].slice)];
        const auto here = members.begin() + places_[static_cast<std::size_t>(p)].position;
        const auto first = direction > 0 ? std::lower_bound(here + 1, members.end(), line, byLine)
                                         : std::lower_bound(members.begin(), here, line, byLine);
        const auto last = direction > 0 ? std::upper_bound(first, members.end(), line, lineBelow)
                                        : std::upper_bound(first, here, line, lineBelow);
        for (auto k = first; k != last; ++k) {
            int& seen = visited_[static_cast<std::size_t>(*k)];
            if (seen != query_ && reachesOver(self, item(*k))) {
                seen = query_;
                visit(*k);
            }
        }
    }
}

void StackedLineLayout::findNeighbours()
{
    for (int index : order_) {
        Neighbours& mine = neighbours_[static_cast<std::size_t>(index)];
        const Lx_TextInfo& self = item(index);
        const std::string_view text = trimmedSpaces(self.text.view());
        const bool number = numberLike_[static_cast<std::size_t>(index)];
        bool value = false;
        const auto weigh = [&](int other) {
            value = value || (number && numberLike_[static_cast<std::size_t>(other)])
                || (text.size() <= kMarkBytes && text == trimmedSpaces(item(other).text.view()));
        };
        int count = 0;
        const int above = nearestLine(index, -1);
        if (above >= 0) {
            forEachNeighbour(index, -1, above, [&](int other) {
                mine.singleAbove = ++count == 1 ? other : -1;
                const double candidate = stepBetween(item(other), self);
                mine.stepOver
                    = mine.stepOver < 0.0 ? candidate : std::min(mine.stepOver, candidate);
                weigh(other);
            });
        }
        count = 0;
        const int below = nearestLine(index, +1);
        if (below >= 0) {
            forEachNeighbour(index, +1, below, [&](int other) {
                mine.singleBelow = ++count == 1 ? other : -1;
                const int& alike = mine.nearestAlikeBelow;
                if (sameLook(item(other), self)
                    && (alike < 0 || item(other).baselineY < item(alike).baselineY
                        || (item(other).baselineY == item(alike).baselineY && other < alike))) {
                    mine.nearestAlikeBelow = other;
                }
                weigh(other);
            });
        }
        if (value) {
            lineHasValue_[static_cast<std::size_t>(lineOf(index))] = true;
        }
    }
}

} // namespace sw
