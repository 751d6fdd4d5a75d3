#pragma once

// TextDirection: which way a string runs on the page, from the direction of its baseline
// there: the angle anticlockwise as the reader sees the page (0 upright, 90 reading from
// bottom to top), the nearest whole quarter turn (ReadingFrame's count), and whether it
// runs at another angle than that quarter turn. A small tilt (a page scanned or imposed a
// little askew) counts as the nearest quarter turn. Nothing here fails.

namespace sw {

struct TextDirection {
    // Strings tilted by up to this many degrees from a quarter turn are read in its frame.
    static constexpr double tiltTolerance = 5.0;

    // The direction of a baseline running along (dx, dy) on the page, y downward. A
    // baseline of no length (a degenerate matrix) counts as upright.
    static TextDirection ofBaseline(double dx, double dy);

    double degrees = 0.0; // in [0, 360)
    int quarterTurns = 0; // 0..3, the nearest
    bool oblique = false; // farther than tiltTolerance from every quarter turn
};

} // namespace sw
