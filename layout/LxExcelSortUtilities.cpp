/*
 * Orders text items by position, either top down and then left to right, or the other way round.
 * Both orders rest on before, which gives coordinates that are not numbers a fixed place.
 */
#include "layout/LxExcelSortUtilities.h"

#include "foundation/LxArray.h"
#include "layout/Lx_TextInfo.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sw {

namespace {

template <typename Less> void sortItems(LxArray* items, Less less)
{
    if (items == nullptr || items->count() < 2) {
        return;
    }
    items->sortStable([less](const LxObject* a, const LxObject* b) {
        return less(static_cast<const Lx_TextInfo*>(a), static_cast<const Lx_TextInfo*>(b));
    });
}

} // namespace

LxExcelSortUtilities::~LxExcelSortUtilities() = default;

const char* LxExcelSortUtilities::className() const
{
    return "LxExcelSortUtilities";
}

bool LxExcelSortUtilities::before(double a, double b)
{
    if (std::isnan(a)) {
        return false;
    }
    // NaN sorts after every number and two NaNs tie, which keeps the order consistent; a plain a <
    // b would make NaN tie with everything.
    return std::isnan(b) || a < b;
}

bool LxExcelSortUtilities::readingOrder(const Lx_TextInfo* a, const Lx_TextInfo* b)
{
    if (before(a->y, b->y)) {
        return true;
    }
    // Only tops that tie exactly reach the x comparison: an item at y 10.1, x 5 comes after one at
    // y 10, x 90.
    if (before(b->y, a->y)) {
        return false;
    }
    return before(a->x, b->x);
}

bool LxExcelSortUtilities::columnOrder(const Lx_TextInfo* a, const Lx_TextInfo* b)
{
    if (before(a->x, b->x)) {
        return true;
    }
    if (before(b->x, a->x)) {
        return false;
    }
    return before(a->y, b->y);
}

void LxExcelSortUtilities::sortInReadingOrder(LxArray* items)
{
    sortItems(items, &LxExcelSortUtilities::readingOrder);
}

void LxExcelSortUtilities::sortInColumnOrder(LxArray* items)
{
    sortItems(items, &LxExcelSortUtilities::columnOrder);
}

} // namespace sw
