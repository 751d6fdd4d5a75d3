/*
 * Keeps a grid of ink pixels, one byte each in row order, and finds its connected pieces. Writes
 * outside the grid are dropped, so a shape may hang over an edge. The search cuts each row into
 * runs of ink and links every run to those it touches in the row above; a second pass over the
 * runs turns each linked group into one box with a pixel count.
 */
#include "ocr/InkMap.h"

#include <algorithm>
#include <numeric>

namespace sw {

namespace {

struct Run {
    int y = 0;
    int left = 0;
    int right = 0; // one past
};

// Climbs to the run that is its own parent. On the way each visited run is hung on its
// grandparent, which shortens later climbs.
int rootOf(std::vector<int>& parent, int i)
{
    while (parent[static_cast<std::size_t>(i)] != i) {
        auto& up = parent[static_cast<std::size_t>(i)];
        up = parent[static_cast<std::size_t>(up)];
        i = up;
    }
    return i;
}

} // namespace

InkMap::InkMap(int width, int height)
    : columns(std::max(0, width))
    , rows(std::max(0, height))
    , cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0)
{
}

void InkMap::set(int x, int y, bool on)
{
    if (x >= 0 && y >= 0 && x < columns && y < rows) {
        cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns)
            + static_cast<std::size_t>(x)]
            = on ? 1 : 0;
    }
}

void InkMap::fill(int left, int top, int right, int bottom, bool on)
{
    for (int y = std::max(0, top); y < std::min(rows, bottom); ++y) {
        for (int x = std::max(0, left); x < std::min(columns, right); ++x) {
            set(x, y, on);
        }
    }
}

std::vector<InkBlob> InkMap::blobs() const
{
    // The runs of ink of each row, each joined to the runs above it that touch it (corners too).
    std::vector<Run> runs;
    std::vector<int> parent;
    std::size_t above = 0; // the first run of the row above that may touch the next run
    for (int y = 0; y < rows; ++y) {
        const std::size_t rowStart = runs.size();
        const std::uint8_t* row
            = cells.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(columns);
        for (int x = 0; x < columns;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < columns && row[x] != 0) {
                ++x;
            }
            const int index = static_cast<int>(runs.size());
            runs.push_back({y, start, x});
            parent.push_back(index);
            // Runs above, in order: those ending left of this one touch no later run either.
            while (above < rowStart && runs[above].right < start) {
                ++above;
            }
            // x is one past the run, so <= lets corners touch: a run over columns 3 and 4 ends
            // with x = 5 and joins one above that starts at 5. above itself stays put, since a
            // wide run there may touch the next run too.
            for (std::size_t k = above; k < rowStart && runs[k].left <= x; ++k) {
                const int a = rootOf(parent, index);
                const int b = rootOf(parent, static_cast<int>(k));
                // The lower index stays root, so a piece's root is its first run from the top.
                parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
            }
        }
        above = rowStart;
    }
    std::vector<int> slot(runs.size(), -1);
    std::vector<InkBlob> found;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto root = static_cast<std::size_t>(rootOf(parent, static_cast<int>(i)));
        const Run& run = runs[i];
        if (slot[root] < 0) {
            slot[root] = static_cast<int>(found.size());
            // This run is the root, in the piece's topmost row, so top is final here and only the
            // other sides can grow.
            found.push_back({run.left, run.y, run.right, run.y + 1, 0});
        }
        InkBlob& blob = found[static_cast<std::size_t>(slot[root])];
        blob.left = std::min(blob.left, run.left);
        blob.right = std::max(blob.right, run.right);
        blob.bottom = std::max(blob.bottom, run.y + 1);
        blob.pixels += run.right - run.left;
    }
    return found;
}

} // namespace sw
