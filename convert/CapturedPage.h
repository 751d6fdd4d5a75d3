#pragma once

#include "convert/CapturedString.h"
#include "foundation/PageShape.h"

#include <vector>

namespace sw {

// What the capture device recorded of one page: its strings in drawing order, and the
// shapes of its drawing that can rule a table (PageShape).
struct CapturedPage {
    std::vector<CapturedString> strings;
    std::vector<PageShape> shapes;
    // The displayed page's size in points.
    double width = 0;
    double height = 0;

    void clear()
    {
        strings.clear();
        shapes.clear();
    }
};

} // namespace sw
