#pragma once

// StackedLineLayout: what the joining of stacked lines (LxExcelStackedLines) asks of a page:
// its usable items (finite box and baseline, a size, not blank) cut into lines, the words of
// text lines drawn one by one, and for each item its neighbours across a gap: the items of the
// nearest line above and below, within kNeighbourReachEms of its font sizes, that reach over
// it. Of the neighbours it keeps what the joining reads (the one neighbour, the step from the
// nearest one above, the nearest one below drawn alike, the lines that hold values), not the
// lists: on a page of thousands of strings stacked a hair apart every item has hundreds.
//
// Items are filed in slices of the page's width, each slice's items in line order, so that a
// neighbour is looked for among the few items of its slices and the item's own line is passed
// over by bisection. Borrows the items; nothing here fails.

#include <vector>

namespace sw {

class Lx_TextInfo;

class StackedLineLayout {
public:
    explicit StackedLineLayout(const std::vector<const Lx_TextInfo*>& items);

    const Lx_TextInfo& item(int index) const { return *items_[static_cast<std::size_t>(index)]; }
    // The usable items by baseline, then x.
    const std::vector<int>& order() const { return order_; }
    // The item's line, counted from the top; -1 for an item that is not usable.
    int lineOf(int index) const { return lineOf_[static_cast<std::size_t>(index)]; }
    // The one neighbour above (below), or -1 when there is none or there are several.
    int singleAbove(int index) const { return at(index).singleAbove; }
    int singleBelow(int index) const { return at(index).singleBelow; }
    // The step (stepBetween) from the nearest neighbour above, or -1 when there is none.
    double stepOver(int index) const { return at(index).stepOver; }
    // The neighbour below drawn like the item (sameLook) whose baseline is highest (the first
    // such item when several share it), or -1.
    int nearestAlikeBelow(int index) const { return at(index).nearestAlikeBelow; }
    // Whether a line holds a value: a number with a number above or below it among its
    // neighbours, or a short mark with the same mark there.
    bool lineHasValue(int line) const { return lineHasValue_[static_cast<std::size_t>(line)]; }
    bool isWord(int index) const { return isWord_[static_cast<std::size_t>(index)]; }

    // Same size and look (colour, bold, italic).
    static bool sameLook(const Lx_TextInfo& a, const Lx_TextInfo& b);
    // From one baseline to the next one down.
    static double stepBetween(const Lx_TextInfo& upper, const Lx_TextInfo& lower);

private:
    struct Neighbours {
        int singleAbove = -1;
        int singleBelow = -1;
        double stepOver = -1.0;
        int nearestAlikeBelow = -1;
    };
    // Where an item is filed: a slice and its place among the slice's items.
    struct Place {
        int slice;
        int position;
    };

    const Neighbours& at(int index) const { return neighbours_[static_cast<std::size_t>(index)]; }
    void cutLines();
    void findWords(int lines);
    void fileInSlices();
    void findNeighbours();
    // The line of the neighbours of index in direction (-1 up, +1 down), or -1.
    int nearestLine(int index, int direction) const;
    // Calls visit once for each neighbour of index in direction, which lie on line.
    template <typename Visit>
    void forEachNeighbour(int index, int direction, int line, Visit visit);

    std::vector<const Lx_TextInfo*> items_;
    std::vector<int> order_;
    std::vector<int> lineOf_;
    std::vector<bool> lineHasValue_;
    std::vector<bool> isWord_;
    std::vector<bool> numberLike_;
    std::vector<Neighbours> neighbours_;
    std::vector<std::vector<int>> slices_; // each slice's items in line order
    std::vector<int> placesStart_; // an item's places are places_[placesStart_[i] ...]
    std::vector<Place> places_;
    std::vector<int> visited_; // the last query that met each item
    int query_ = 0;
};

} // namespace sw
