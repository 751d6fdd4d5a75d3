#pragma once

// FakeBoldCopies: some producers make text look bold by drawing the same string two to
// four times, each copy shifted by a fraction of a point. A reader sees one word; the
// records would give it once per copy, in cells of their own. Copies are recognised by
// their text, font, size and colour and by lying within maxOffset points of the first
// copy on both axes (in the same reading frame: strings of two directions are never copies).
// Nothing here fails.

#include "convert/CapturedString.h"

#include <vector>

namespace sw {

class FakeBoldCopies {
public:
    // Copies lie closer than this to the first one, in points, on each axis.
    static constexpr double maxOffset = 1.0;

    // Keeps the first of each set of copies, in place, and drops the others; the kept one
    // is marked bold when a copy was shifted against it. Strings that are empty or only
    // spaces are left alone.
    static void collapse(std::vector<CapturedString>& records);
};

} // namespace sw
