#pragma once

// RuledGrid: a table a page draws as a grid of lines: the lines across and down that meet
// one another (within kTouch), with at least two rows and two columns between them. Its
// edges are where its lines lie (lines within kSameEdge of each other are one edge); where
// the lines across reach past the outermost line down (a grid without a frame), or the lines
// down past the outermost line across, the ends of the lines are edges too. The slots between
// the edges join into boxes where no line separates them (a line covers an edge when it
// covers more than half of it), each box a rectangle of slots: a box over several columns
// or rows is a merged cell (a mesh of more than kMaxSlots slots is no grid). A grid is closed above
// and below: lines across cover more than half of its top and bottom edges (the lines down of a
// diagram's arrows end in the open).
//
// The grid keeps which slot edges are drawn, for the borders of the sheet. Finding is
// O(n log n) in the lines plus the meetings of lines across and down; the slots of a grid
// are only counted out when its frame holds text. Nothing here fails.

#include "layout/RulingLines.h"

#include <cstdint>
#include <vector>

namespace sw {

class LxArray;

class RuledGrid {
public:
    static constexpr double kTouch = 3.0;
    static constexpr double kSameEdge = 3.0;
    // A line covers an edge when it covers more than this share of it.
    static constexpr double kCovered = 0.5;
    // Lines that would make more slots than this are a mesh, not a table anyone reads.
    static constexpr double kMaxSlots = 250000;

    // A rectangle of slots (0-based, last ones included) and the page box it covers.
    struct Box {
        std::int32_t row = 0;
        std::int32_t column = 0;
        std::int32_t lastRow = 0;
        std::int32_t lastColumn = 0;
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };

    // Edge positions, left to right and top to bottom: columns + 1 and rows + 1 of them.
    std::vector<double> columnEdges;
    std::vector<double> rowEdges;
    // The boxes, by their first slot in reading order.
    std::vector<Box> boxes;

    std::int32_t rows() const { return static_cast<std::int32_t>(rowEdges.size()) - 1; }
    std::int32_t columns() const { return static_cast<std::int32_t>(columnEdges.size()) - 1; }
    double left() const { return columnEdges.front(); }
    double right() const { return columnEdges.back(); }
    double top() const { return rowEdges.front(); }
    double bottom() const { return rowEdges.back(); }

    // Whether the edge down at columnEdges[edge] is drawn beside slot row `row`, and the edge
    // across at rowEdges[edge] above slot column `column`.
    bool drawnDown(std::int32_t row, std::int32_t edge) const;
    bool drawnAcross(std::int32_t edge, std::int32_t column) const;

    // The index of the box holding the point, or -1 outside the grid.
    std::int32_t boxAt(double x, double y) const;
    // The slot row or column holding a coordinate (clamped to the grid).
    std::int32_t rowAt(double y) const;
    std::int32_t columnAt(double x) const;

    // Splits box `index` at the edges down with these indices (of columnEdges) inside it; the
    // rows it spans stay joined. The boxes are in reading order again afterwards.
    void splitAtEdges(std::int32_t index, const std::vector<std::int32_t>& edges);

    // The grids of the lines whose frame holds at least two of the items' centres
    // (Lx_TextInfo; a null list: every grid), top to bottom.
    static std::vector<RuledGrid> find(const RulingLines& lines, const LxArray* items);

private:
    void joinSlots(); // the boxes from the drawn edges
    void indexBoxes(); // slotBox from boxes

    std::vector<std::uint8_t> downDrawn_; // rows x (columns + 1)
    std::vector<std::uint8_t> acrossDrawn_; // (rows + 1) x columns
    std::vector<std::int32_t> slotBox_; // rows x columns: the box of each slot
};

} // namespace sw
