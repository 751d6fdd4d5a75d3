/*
 * Finds the tables among a page's ruling lines and cuts each into boxes. Lines that touch are
 * gathered into components with a union-find; each component gives sorted column and row edges,
 * and its lines are projected onto them to mark which slot edges are drawn. Those marks then
 * decide which neighbouring slots join into one box. The order matters: edges first, then the
 * marks, then the boxes, and last the slot index that point lookups read. A component that fails a
 * test for size, text or closed top and bottom is dropped on the way.
 */
#include "layout/RuledGrid.h"

#include "foundation/LxArray.h"
#include "layout/Lx_TextInfo.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace sw {

namespace {

// Disjoint sets over the numbers 0 to n - 1. The root of a set is its smallest member, because
// join hangs the larger root under the smaller; joinSlots thus finds each box under its first
// slot.
class Sets {
public:
    explicit Sets(std::size_t n)
        : parent(n)
    {
        std::iota(parent.begin(), parent.end(), std::size_t {0});
    }
    std::size_t root(std::size_t i)
    {
        while (parent[i] != i) {
            // Points i at its grandparent, which shortens the path for later calls without
            // changing any set.
            parent[i] = parent[parent[i]];
            i = parent[i];
        }
        return i;
    }
    // Returns whether two sets became one, which joinSlots uses to see if another pass is needed.
    bool join(std::size_t a, std::size_t b)
    {
        a = root(a);
        b = root(b);
        if (a == b) {
            return false;
        }
        parent[std::max(a, b)] = std::min(a, b);
        return true;
    }

private:
    std::vector<std::size_t> parent;
};

struct Interval {
    double start = 0;
    double end = 0;
};

// The edges of positions (sorted): runs of positions each within kSameEdge of the one before
// become one edge at their mean. Each position's edge goes into edgeOf.
std::vector<double> edgesOf(const std::vector<double>& positions, std::vector<std::size_t>& edgeOf)
{
    std::vector<std::size_t> order(positions.size());
    std::iota(order.begin(), order.end(), std::size_t {0});
    std::sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return positions[a] < positions[b]; });
    edgeOf.assign(positions.size(), 0);
    std::vector<double> edges;
    std::size_t first = 0;
    while (first < order.size()) {
        std::size_t last = first + 1;
        // Each position is compared with the one before it, not with the first, so a run may be
        // wider than kSameEdge: 100, 102 and 104 become one edge at 102, while 120 starts the
        // next.
        while (last < order.size()
            && positions[order[last]] - positions[order[last - 1]] <= RuledGrid::kSameEdge) {
            ++last;
        }
        double sum = 0;
        for (std::size_t i = first; i < last; ++i) {
            sum += positions[order[i]];
            edgeOf[order[i]] = edges.size();
        }
        edges.push_back(sum / static_cast<double>(last - first));
        first = last;
    }
    return edges;
}

// How much of [from, to] the sorted, disjoint intervals cover, as a share.
double coverage(const std::vector<Interval>& intervals, double from, double to)
{
    double covered = 0;
    for (const Interval& i : intervals) {
        // The shares simply add up, so overlapping intervals would count twice; unionOf has to run
        // first. Intervals 0 to 30 and 50 to 60 cover 30 of the range 0 to 50, a share of 0.6.
        covered += std::max(0.0, std::min(i.end, to) - std::max(i.start, from));
    }
    return to > from ? covered / (to - from) : 0.0;
}

std::vector<Interval> unionOf(std::vector<Interval> intervals)
{
    std::sort(intervals.begin(), intervals.end(),
        [](const Interval& a, const Interval& b) { return a.start < b.start; });
    std::vector<Interval> joined;
    for (const Interval& i : intervals) {
        // Sorted by start, an interval can only overlap or touch the last joined one. Taking the
        // greater end keeps a long interval that holds a shorter one.
        if (!joined.empty() && i.start <= joined.back().end) {
            joined.back().end = std::max(joined.back().end, i.end);
        } else {
            joined.push_back(i);
        }
    }
    return joined;
}

// The edges of one direction of a component: its lines' edges, and the ends of the lines
// of the other direction where they reach past the outermost one.
std::vector<double> withEnds(std::vector<double> edges, double least, double most)
{
    // Edges 100 and 200 with line ends at 50 and 202 give 50, 100 and 200: the left end lies
    // further out than kSameEdge, the right one does not. With no edges at all, least becomes the
    // first one, so back() below is valid.
    if (edges.empty() || least < edges.front() - RuledGrid::kSameEdge) {
        edges.insert(edges.begin(), least);
    }
    if (most > edges.back() + RuledGrid::kSameEdge) {
        edges.push_back(most);
    }
    return edges;
}

// The index of the edge nearest to position (edges sorted).
std::size_t nearestEdge(const std::vector<double>& edges, double position)
{
    const auto it = std::lower_bound(edges.begin(), edges.end(), position);
    if (it == edges.begin()) {
        return 0;
    }
    // Past the last edge the answer is the last one; a position midway between two edges goes to
    // the later one.
    if (it == edges.end() || position - *(it - 1) < *it - position) {
        return static_cast<std::size_t>(it - edges.begin()) - 1;
    }
    return static_cast<std::size_t>(it - edges.begin());
}

std::int32_t itemsInside(const LxArray* items, double left, double top, double right, double bottom)
{
    std::int32_t inside = 0;
    for (std::int32_t i = 0; items != nullptr && i < items->count(); ++i) {
        const auto* item = static_cast<const Lx_TextInfo*>(items->objectAtIndex(i));
        const double x = item->x + item->width / 2;
        const double y = item->y + item->height / 2;
        // Only an item's centre counts, and one lying exactly on the frame is outside.
        if (x > left && x < right && y > top && y < bottom) {
            ++inside;
        }
    }
    return inside;
}

// The place of (line, at) in a table of lines width places long, counted in size_t so that
// nothing is multiplied in int first.
std::size_t slotIndex(std::int32_t line, std::int32_t width, std::int32_t at)
{
    return static_cast<std::size_t>(line) * static_cast<std::size_t>(width)
        + static_cast<std::size_t>(at);
}

} // namespace

bool RuledGrid::drawnDown(std::int32_t row, std::int32_t edge) const
{
    // A row of this table has one place more than there are columns, for the right-hand edge.
    return downDrawn_[slotIndex(row, columns() + 1, edge)] != 0;
}

bool RuledGrid::drawnAcross(std::int32_t edge, std::int32_t column) const
{
    return acrossDrawn_[slotIndex(edge, columns(), column)] != 0;
}

std::int32_t RuledGrid::rowAt(double y) const
{
    // An inner edge belongs to the slot after it: with edges 0, 10 and 20, a y of 10 gives row 1.
    // The last edge, 20, would give row 2 and is clamped back to 1.
    const auto it = std::upper_bound(rowEdges.begin(), rowEdges.end(), y);
    return std::clamp(static_cast<std::int32_t>(it - rowEdges.begin()) - 1, 0, rows() - 1);
}

std::int32_t RuledGrid::columnAt(double x) const
{
    const auto it = std::upper_bound(columnEdges.begin(), columnEdges.end(), x);
    return std::clamp(static_cast<std::int32_t>(it - columnEdges.begin()) - 1, 0, columns() - 1);
}

std::int32_t RuledGrid::boxAt(double x, double y) const
{
    // The frame itself counts as inside. Written as a negated test so that a NaN coordinate also
    // gives -1.
    if (!(x >= left() && x <= right() && y >= top() && y <= bottom())) {
        return -1;
    }
    return slotBox_[slotIndex(rowAt(y), columns(), columnAt(x))];
}

// Needs the edges and both tables of drawn edges filled. It first joins neighbours with no line
// between them, then widens each set to a rectangle.
void RuledGrid::joinSlots()
{
    const std::size_t rowCount = static_cast<std::size_t>(rows());
    const std::size_t columnCount = static_cast<std::size_t>(columns());
    Sets sets(rowCount * columnCount);
    for (std::size_t r = 0; r < rowCount; ++r) {
        for (std::size_t c = 0; c < columnCount; ++c) {
            const auto row = static_cast<std::int32_t>(r);
            const auto column = static_cast<std::int32_t>(c);
            // Looking only right and down meets each pair of neighbours once. The outer edges of
            // the grid are not asked, as nothing lies beyond them to join.
            if (c + 1 < columnCount && !drawnDown(row, column + 1)) {
                sets.join(r * columnCount + c, r * columnCount + c + 1);
            }
            if (r + 1 < rowCount && !drawnAcross(row + 1, column)) {
                sets.join(r * columnCount + c, (r + 1) * columnCount + c);
            }
        }
    }
    // A box is a rectangle: slots joined into another shape take in their whole bounding
    // rectangle, until nothing changes.
    std::vector<Box> bounds(rowCount * columnCount);
    bool changed = true;
    // Slots (0,0), (1,0) and (1,1) in one set have the bounds of rows 0 to 1 and columns 0 to 1,
    // so (0,1) is taken in with whatever set it belongs to. That may widen the bounds again, hence
    // another pass. Each pass that changes something leaves fewer sets, so the loop ends.
    while (changed) {
        changed = false;
        std::vector<bool> seen(bounds.size(), false);
        for (std::size_t r = 0; r < rowCount; ++r) {
            for (std::size_t c = 0; c < columnCount; ++c) {
                const std::size_t root = sets.root(r * columnCount + c);
                Box& b = bounds[root];
                const auto row = static_cast<std::int32_t>(r);
                const auto column = static_cast<std::int32_t>(c);
                if (!seen[root]) {
                    seen[root] = true;
                    b = Box {row, column, row, column};
                } else {
                    b.row = std::min(b.row, row);
                    b.column = std::min(b.column, column);
                    b.lastRow = std::max(b.lastRow, row);
                    b.lastColumn = std::max(b.lastColumn, column);
                }
            }
        }
        for (std::size_t root = 0; root < bounds.size(); ++root) {
            if (!seen[root]) {
                continue;
            }
            const Box& b = bounds[root];
            for (std::int32_t r = b.row; r <= b.lastRow; ++r) {
                for (std::int32_t c = b.column; c <= b.lastColumn; ++c) {
                    // The join stands before the test of changed, since the other way round the
                    // short circuit would skip all joins after the first success.
                    changed = sets.join(root,
                                  static_cast<std::size_t>(r) * columnCount
                                      + static_cast<std::size_t>(c))
                        || changed;
                }
            }
        }
    }
    boxes.clear();
    // The last pass joined nothing, so the bounds stored under each remaining root are final.
    for (std::size_t slot = 0; slot < bounds.size(); ++slot) {
        if (sets.root(slot) == slot) {
            boxes.push_back(bounds[slot]);
        }
    }
    indexBoxes();
}

// Has to run after every change to boxes: it restores their order, takes their page coordinates
// from the edges and maps each slot to its box. Indices into boxes taken earlier may then mean
// another box.
void RuledGrid::indexBoxes()
{
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    slotBox_.assign(slotIndex(rows(), columns(), 0), -1);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        Box& b = boxes[i];
        b.left = columnEdges[static_cast<std::size_t>(b.column)];
        b.right = columnEdges[static_cast<std::size_t>(b.lastColumn) + 1];
        b.top = rowEdges[static_cast<std::size_t>(b.row)];
        b.bottom = rowEdges[static_cast<std::size_t>(b.lastRow) + 1];
        for (std::int32_t r = b.row; r <= b.lastRow; ++r) {
            for (std::int32_t c = b.column; c <= b.lastColumn; ++c) {
                slotBox_[slotIndex(r, columns(), c)] = static_cast<std::int32_t>(i);
            }
        }
    }
}

void RuledGrid::splitAtEdges(std::int32_t index, const std::vector<std::int32_t>& edges)
{
    // A copy, because the erase below removes the original.
    const Box whole = boxes[static_cast<std::size_t>(index)];
    boxes.erase(boxes.begin() + index);
    std::int32_t first = whole.column;
    for (std::int32_t c = whole.column; c <= whole.lastColumn; ++c) {
        // Column c ends at edge c + 1. A box over columns 2 to 5 split at edge 4 gives 2 to 3 and
        // 4 to 5; edges on its border or outside it change nothing. The drawn marks are left
        // alone, so drawnDown does not report a split edge as drawn.
        if (c == whole.lastColumn || std::find(edges.begin(), edges.end(), c + 1) != edges.end()) {
            Box part = whole;
            part.column = first;
            part.lastColumn = c;
            boxes.push_back(part);
            first = c + 1;
        }
    }
    indexBoxes();
}

std::vector<RuledGrid> RuledGrid::find(const RulingLines& lines, const LxArray* items)
{
    const std::vector<RulingLine>& across = lines.across;
    const std::vector<RulingLine>& down = lines.down;
    const std::size_t a = across.size();
    // Lines across are numbered from 0 and lines down from a on, so one set can hold both.
    Sets sets(a + down.size());
    // down is sorted by position: the lines down within reach of a line across are a run.
    for (std::size_t i = 0; i < a; ++i) {
        const RulingLine& h = across[i];
        auto it = std::lower_bound(down.begin(), down.end(), h.start - kTouch,
            [](const RulingLine& d, double x) { return d.position < x; });
        for (; it != down.end() && it->position <= h.end + kTouch; ++it) {
            // The search has settled that the line down lies within the reach of h; this checks
            // that h also lies within the reach of the line down, both with kTouch to spare.
            if (h.position >= it->start - kTouch && h.position <= it->end + kTouch) {
                sets.join(i, a + static_cast<std::size_t>(it - down.begin()));
            }
        }
    }
    std::vector<std::vector<std::size_t>> components(a + down.size());
    for (std::size_t i = 0; i < a + down.size(); ++i) {
        components[sets.root(i)].push_back(i);
    }

    std::vector<RuledGrid> grids;
    for (const std::vector<std::size_t>& members : components) {
        std::vector<const RulingLine*> acrossLines;
        std::vector<const RulingLine*> downLines;
        for (const std::size_t i : members) {
            if (i < a) {
                acrossLines.push_back(&across[i]);
            } else {
                downLines.push_back(&down[i - a]);
            }
        }
        if (acrossLines.empty() || downLines.empty() || acrossLines.size() + downLines.size() < 4) {
            continue;
        }
        double leftEnd = acrossLines.front()->start;
        double rightEnd = acrossLines.front()->end;
        double topEnd = downLines.front()->start;
        double bottomEnd = downLines.front()->end;
        std::vector<double> xs;
        std::vector<double> ys;
        for (const RulingLine* h : acrossLines) {
            leftEnd = std::min(leftEnd, h->start);
            rightEnd = std::max(rightEnd, h->end);
            ys.push_back(h->position);
        }
        for (const RulingLine* d : downLines) {
            topEnd = std::min(topEnd, d->start);
            bottomEnd = std::max(bottomEnd, d->end);
            xs.push_back(d->position);
        }
        std::vector<std::size_t> columnOf;
        std::vector<std::size_t> rowOf;
        RuledGrid grid;
        grid.columnEdges = withEnds(edgesOf(xs, columnOf), leftEnd, rightEnd);
        grid.rowEdges = withEnds(edgesOf(ys, rowOf), topEnd, bottomEnd);
        // The slot count is multiplied in double, so it cannot overflow. The text is counted last,
        // after the cheap tests, as that walks all the items.
        if (grid.columns() < 2 || grid.rows() < 2
            || static_cast<double>(grid.columns()) * grid.rows() > kMaxSlots
            || (items != nullptr
                && itemsInside(items, grid.left(), grid.top(), grid.right(), grid.bottom()) < 2)) {
            continue;
        }

        // Which slot edges the lines cover.
        std::vector<std::vector<Interval>> downCover(grid.columnEdges.size());
        std::vector<std::vector<Interval>> acrossCover(grid.rowEdges.size());
        for (const RulingLine* d : downLines) {
            // Looked up by position, because withEnds may have put an edge in front, which shifts
            // the indices edgesOf gave. Several lines can fall on one edge, and their pieces add
            // up there.
            downCover[nearestEdge(grid.columnEdges, d->position)].push_back({d->start, d->end});
        }
        for (const RulingLine* h : acrossLines) {
            acrossCover[nearestEdge(grid.rowEdges, h->position)].push_back({h->start, h->end});
        }
        const auto rowCount = static_cast<std::size_t>(grid.rows());
        const auto columnCount = static_cast<std::size_t>(grid.columns());
        grid.downDrawn_.assign(rowCount * (columnCount + 1), 0);
        grid.acrossDrawn_.assign((rowCount + 1) * columnCount, 0);
        for (std::size_t k = 0; k <= columnCount; ++k) {
            const std::vector<Interval> covered = unionOf(std::move(downCover[k]));
            for (std::size_t r = 0; r < rowCount && !covered.empty(); ++r) {
                // Exactly half is not enough: a row from 0 to 20 is marked only if the lines cover
                // more than 10 of it. An edge without any line keeps its zeros.
                grid.downDrawn_[r * (columnCount + 1) + k]
                    = coverage(covered, grid.rowEdges[r], grid.rowEdges[r + 1]) > kCovered;
            }
        }
        for (std::size_t k = 0; k <= rowCount; ++k) {
            const std::vector<Interval> covered = unionOf(std::move(acrossCover[k]));
            for (std::size_t c = 0; c < columnCount && !covered.empty(); ++c) {
                grid.acrossDrawn_[k * columnCount + c]
                    = coverage(covered, grid.columnEdges[c], grid.columnEdges[c + 1]) > kCovered;
            }
        }
        // A table is closed above and below by lines across; lines down that end in the open
        // (the arrows of a diagram hanging from a box) close nothing.
        const auto drawnShare = [&grid, columnCount](std::int32_t edge) {
            std::size_t drawn = 0;
            for (std::size_t c = 0; c < columnCount; ++c) {
                drawn += grid.drawnAcross(edge, static_cast<std::int32_t>(c)) ? 1U : 0U;
            }
            return static_cast<double>(drawn) / static_cast<double>(columnCount);
        };
        // With four columns, the top and the bottom edge each need three drawn ones, since two
        // give a share of 0.5, which is not above kCovered.
        if (drawnShare(0) <= kCovered || drawnShare(grid.rows()) <= kCovered) {
            continue;
        }
        grid.joinSlots();
        grids.push_back(std::move(grid));
    }
    // Components come in the order of their lowest line number, so the grids are put in page order
    // here, with the left one first where the tops are equal.
    std::sort(grids.begin(), grids.end(), [](const RuledGrid& x, const RuledGrid& y) {
        return x.top() != y.top() ? x.top() < y.top() : x.left() < y.left();
    });
    return grids;
}

} // namespace sw
