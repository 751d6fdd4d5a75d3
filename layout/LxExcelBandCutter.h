#pragma once

// LxExcelBandCutter: cuts a page's text items into bands by overlap of their boxes, and
// collects the leaves of a band tree.
//
// A row band holds items that overlap vertically, directly or through a chain: an item joins
// while its top is strictly above the band's running bottom. Column bands are the same on
// the other axis. Given a list in the matching order, a band is always a run of consecutive
// items (the join test only gets harder further down the list), so one pass cuts the list.

#include "foundation/LxArray.h"

namespace sw {

class LxExcelTempBand;

class LxExcelBandCutter {
public:
    // Row bands (LxExcelTempRow) of items, which must be sorted in reading order. A new list,
    // retain count 1, owned by the caller; the bands hold the items in the given order.
    static LxArray* cutRowBands(const LxArray* items);
    // Column bands (LxExcelTempCell) of items, which must be sorted in column order.
    static LxArray* cutColumnBands(const LxArray* items);

    // Appends to leaves the items of band when it has no children, otherwise the leaves of
    // its children, child by child.
    static void flattenBands(const LxExcelTempBand* band, LxArray* leaves);
};

} // namespace sw
