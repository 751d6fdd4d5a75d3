#pragma once

// LxExcelSortUtilities: the two orders every grouping step relies on, and in-place sorts of
// lists of text items. Stateless; pages and bands embed one.
//
// Both orders compare the doubles exactly. A NaN coordinate (only a broken page gives one)
// sorts after every number, so the orders stay strict weak orders and sorting stays defined.
// Sorting is stable: items with equal keys keep their relative order.

#include "foundation/LxObject.h"

namespace sw {

class LxArray;
class Lx_TextInfo;

class LxExcelSortUtilities : public LxObject {
public:
    LxExcelSortUtilities() = default;
    ~LxExcelSortUtilities() override;
    const char* className() const override;

    // True when a comes before b: by y ascending, then by x ascending.
    static bool readingOrder(const Lx_TextInfo* a, const Lx_TextInfo* b);
    // True when a comes before b: by x ascending, then by y ascending.
    static bool columnOrder(const Lx_TextInfo* a, const Lx_TextInfo* b);
    // True when a comes before b on one coordinate (NaN last).
    static bool before(double a, double b);

    // Reorders the elements of items (all Lx_TextInfo) in place.
    static void sortInReadingOrder(LxArray* items);
    static void sortInColumnOrder(LxArray* items);
};

} // namespace sw
