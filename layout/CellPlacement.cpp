#include "layout/CellPlacement.h"

#include "foundation/LxArray.h"
#include "layout/Lx_TextInfo.h"
#include "layout/WordGap.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>

namespace sw {

namespace {

constexpr std::int32_t kLastNumber = std::numeric_limits<std::int32_t>::max();

struct Extent {
    double low = 0.0;
    double high = 0.0;
    bool placedOnly = false; // made for placed cells: no item of the sheet's own is in it
    double centre() const { return (low + high) / 2.0; }
};

// The rows or the columns of the sheet: each number with the extent its items cover on the
// page (their tops or left edges, and the far edges of those that span nothing).
class Axis {
public:
    void extend(std::int32_t number, double low, double high)
    {
        auto [found, added] = bands.try_emplace(number, Extent {low, high});
        if (!added) {
            found->second.low = std::min(found->second.low, low);
            found->second.high = std::max(found->second.high, high);
        }
    }

    // The band whose extent holds centre (the nearest middle of those that do), or 0.
    std::int32_t holding(double centre) const
    {
        std::int32_t best = 0;
        double distance = 0.0;
        for (const auto& [number, extent] : bands) {
            if (extent.low <= centre && centre <= extent.high) {
                const double d = std::fabs(centre - extent.centre());
                if (best == 0 || d < distance) {
                    best = number;
                    distance = d;
                }
            }
        }
        return best;
    }

    // The number a band at centre would get: after every band whose middle lies before it.
    std::int32_t numberBefore(double centre) const
    {
        std::int32_t number = 0;
        for (const auto& [n, extent] : bands) {
            if (extent.centre() < centre) {
                number = n;
            }
        }
        return number < kLastNumber ? number + 1 : number;
    }

    // The band with the middle nearest to centre, or 0 when there is none.
    std::int32_t nearest(double centre) const
    {
        std::int32_t best = 0;
        double distance = 0.0;
        for (const auto& [number, extent] : bands) {
            const double d = std::fabs(centre - extent.centre());
            if (best == 0 || d < distance) {
                best = number;
                distance = d;
            }
        }
        return best;
    }

    bool uses(std::int32_t number) const { return bands.contains(number); }
    bool isPlacedOnly(std::int32_t number) const
    {
        const auto found = bands.find(number);
        return found != bands.end() && found->second.placedOnly;
    }
    double centreOf(std::int32_t number) const
    {
        const auto found = bands.find(number);
        return found == bands.end() ? 0.0 : found->second.centre();
    }

    // A band of placed cells at a number no band uses.
    void add(std::int32_t number, Extent extent)
    {
        extent.placedOnly = true;
        bands[number] = extent;
    }

    // Bands from number on move on by one; number gets a new band of placed cells.
    void insert(std::int32_t number, Extent extent)
    {
        extent.placedOnly = true;
        std::map<std::int32_t, Extent> moved;
        for (const auto& [n, e] : bands) {
            moved.emplace(n >= number && n < kLastNumber ? n + 1 : n, e);
        }
        moved[number] = extent;
        bands.swap(moved);
    }

private:
    std::map<std::int32_t, Extent> bands;
};

class Sheet {
public:
    explicit Sheet(const LxArray* items)
    {
        for (std::int32_t i = 0; i < items->count(); ++i) {
            auto* item = static_cast<Lx_TextInfo*>(items->objectAtIndex(i));
            all.push_back(item);
            rows.extend(item->row, item->y, item->rowSpan > 0 ? item->y : item->bottom());
            columns.extend(item->column, item->x, item->columnSpan > 0 ? item->x : item->right());
        }
    }

    void place(const CellPlacement::Cell& cell)
    {
        const ReadingFrame::Box& box = cell.extent;
        const Extent across {box.left, box.right};
        const Extent down {box.top, box.bottom};
        const double cx = across.centre();
        const double cy = down.centre();
        for (std::size_t a = 0; a < anchors.size(); ++a) {
            const CellPlacement::Anchor& anchor = anchors[a];
            if (!(anchor.extent.left <= cx && cx <= anchor.extent.right && anchor.extent.top <= cy
                    && cy <= anchor.extent.bottom)) {
                continue;
            }
            const CellPlacement::Cell* holder = holders[a];
            if (holder == nullptr && !isTaken(anchor.row, anchor.column)) {
                holders[a] = &cell;
                put(cell, anchor.row, anchor.column, anchor.rowSpan, anchor.columnSpan);
                return;
            }
            if (holder != nullptr && runsAlike(*holder, cell)) {
                separate(*holder, cell);
                holders[a] = &cell;
                put(cell, anchor.row, anchor.column, anchor.rowSpan, anchor.columnSpan);
                return;
            }
            break;
        }

        std::int32_t row = rows.holding(cy);
        const bool ownRow = row == 0;
        if (ownRow) {
            row = makeRoom(rows, rows.numberBefore(cy), down, true);
        }
        std::int32_t column = columns.holding(cx);
        if (column == 0 && (ownRow || rows.isPlacedOnly(row))) {
            column = columns.nearest(cx);
        }
        if (column == 0) {
            column = makeRoom(columns, columns.numberBefore(cx), across, false);
        }
        if (isTaken(row, column)) {
            // Among placed cells only, the cell beside on the side of its middle will do.
            const std::int32_t sideColumn = cx < columns.centreOf(column) ? column - 1 : column + 1;
            const std::int32_t sideRow = cy < rows.centreOf(row) ? row - 1 : row + 1;
            if (rows.isPlacedOnly(row) && sideColumn >= 1 && !isTaken(row, sideColumn)) {
                column = sideColumn;
            } else if (columns.isPlacedOnly(column) && sideRow >= 1 && !isTaken(sideRow, column)) {
                row = sideRow;
            } else if (box.bottom - box.top > box.right - box.left) {
                const std::int32_t at = cx > columns.centreOf(column) ? column + 1 : column;
                column = insert(columns, at, across, false);
            } else {
                const std::int32_t at = cy > rows.centreOf(row) ? row + 1 : row;
                row = insert(rows, at, down, true);
            }
        }
        put(cell, row, column);
    }

    std::vector<CellPlacement::Anchor> anchors;
    // The cell that took each anchor last (null: none).
    std::vector<const CellPlacement::Cell*> holders;

private:
    void put(const CellPlacement::Cell& cell, std::int32_t row, std::int32_t column,
        std::int32_t rowSpan = 0, std::int32_t columnSpan = 0)
    {
        for (Lx_TextInfo* run : cell.runs) {
            run->row = row;
            run->column = column;
            run->rowSpan = rowSpan;
            run->columnSpan = columnSpan;
            all.push_back(run);
        }
    }

    // Whether two cells' text runs the same way (they may share a ruled box).
    static bool runsAlike(const CellPlacement::Cell& a, const CellPlacement::Cell& b)
    {
        if (a.runs.empty() || b.runs.empty()) {
            return false;
        }
        const Lx_TextInfo& x = *a.runs.front();
        const Lx_TextInfo& y = *b.runs.front();
        return x.oblique == 0 && y.oblique == 0 && x.frame.quarterTurns() == y.frame.quarterTurns();
    }

    // Starts next's text with what parts it from previous in their own frame: a line feed
    // on another line, a space a word apart on the same line, nothing where they touch.
    static void separate(const CellPlacement::Cell& previous, const CellPlacement::Cell& next)
    {
        if (next.runs.empty() || previous.runs.empty()) {
            return;
        }
        Lx_TextInfo& first = *next.runs.front();
        const double size = previous.runs.back()->displayFontSize;
        const bool sameLine
            = next.own.top < previous.own.bottom && previous.own.top < next.own.bottom;
        std::string prefix;
        if (!sameLine) {
            prefix = "\n";
        } else if (WordGap::isVisibleGap(next.own.left - previous.own.right, size)
            && WordGap::wantsSpace(previous.runs.back()->text.view(), first.text.view())) {
            prefix = " ";
        }
        if (!prefix.empty()) {
            first.setText(prefix + std::string(first.text.view()));
        }
    }

    // A band at number: a number no band uses is taken as it is, a used one is made free.
    std::int32_t makeRoom(Axis& axis, std::int32_t number, Extent extent, bool isRow)
    {
        if (!axis.uses(number)) {
            axis.add(number, extent);
            return number;
        }
        return insert(axis, number, extent, isRow);
    }

    std::int32_t insert(Axis& axis, std::int32_t number, Extent extent, bool isRow)
    {
        axis.insert(number, extent);
        insertions.push_back({isRow, number});
        for (CellPlacement::Anchor& anchor : anchors) {
            std::int32_t& first = isRow ? anchor.row : anchor.column;
            first = first >= number && first < kLastNumber ? first + 1 : first;
        }
        for (Lx_TextInfo* item : all) {
            std::int32_t& first = isRow ? item->row : item->column;
            std::int32_t& span = isRow ? item->rowSpan : item->columnSpan;
            if (first >= number) {
                first = first < kLastNumber ? first + 1 : first;
            } else if (static_cast<std::int64_t>(first) + span >= number) {
                span = span < kLastNumber ? span + 1 : span;
            }
        }
        return number;
    }

    bool isTaken(std::int32_t row, std::int32_t column) const
    {
        for (const Lx_TextInfo* item : all) {
            if (item->row <= row && row <= static_cast<std::int64_t>(item->row) + item->rowSpan
                && item->column <= column
                && column <= static_cast<std::int64_t>(item->column) + item->columnSpan) {
                return true;
            }
        }
        return false;
    }

public:
    std::vector<CellPlacement::Insertion> insertions;

private:
    std::vector<Lx_TextInfo*> all;
    Axis rows;
    Axis columns;
};

} // namespace

std::vector<CellPlacement::Insertion> CellPlacement::place(
    const LxArray* items, const std::vector<Cell>& cells, const std::vector<Anchor>& anchors)
{
    Sheet sheet(items);
    sheet.anchors = anchors;
    sheet.holders.assign(anchors.size(), nullptr);
    for (const Cell& cell : cells) {
        sheet.place(cell);
    }
    return std::move(sheet.insertions);
}

} // namespace sw
