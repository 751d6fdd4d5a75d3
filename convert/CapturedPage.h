#pragma once

#include "convert/CapturedString.h"
#include "layout/PageShape.h"

#include <vector>

namespace sw {

// What the capture device recorded of one page: its strings in drawing order, and the
// shapes of its drawing that can rule a table (PageShape).
struct CapturedPage {
    std::vector<CapturedString> strings;
    std::vector<PageShape> shapes;

    void clear()
    {
        strings.clear();
        shapes.clear();
    }
};

} // namespace sw
