#pragma once

// InkMap: which pixels of a page image are ink (the recogniser's own black and white image of
// the page), and its blobs: the bounding boxes of its 8-connected pieces of ink. A plain
// value; nothing here fails.

#include <cstdint>
#include <vector>

namespace sw {

struct InkBlob {
    int left = 0;
    int top = 0;
    int right = 0; // one past the last column
    int bottom = 0; // one past the last row
    int pixels = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

class InkMap {
public:
    InkMap() = default;
    InkMap(int width, int height);

    int width() const { return columns; }
    int height() const { return rows; }
    bool empty() const { return columns <= 0 || rows <= 0; }

    bool ink(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < columns && y < rows
            && cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns)
                   + static_cast<std::size_t>(x)]
            != 0;
    }
    void set(int x, int y, bool on = true);
    // Sets every pixel of the rectangle [left, right) x [top, bottom), clipped to the map.
    void fill(int left, int top, int right, int bottom, bool on = true);

    // The 8-connected pieces of ink, in no particular order.
    std::vector<InkBlob> blobs() const;

private:
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> cells;
};

} // namespace sw
