#include "layout/LxExcelNumbering.h"

#include "layout/LxExcelTempBand.h"
#include "layout/Lx_TextInfo.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

constexpr const char* kItemClass = "Lx_TextInfo";

bool isItem(const LxObject* object)
{
    return object != nullptr && object->isKindOfClass(kItemClass);
}

bool isLeaf(const LxArray* list)
{
    return list->count() > 0 && isItem(list->objectAtIndex(0));
}

// The element as a nested list, or null when it is an item (a malformed tree).
const LxArray* asList(const LxObject* element)
{
    return isItem(element) ? nullptr : static_cast<const LxArray*>(element);
}

} // namespace

LxArray* LxExcelNumbering::nestedList(const LxExcelTempBand* band)
{
    const LxArray* children = band->children();
    if (children->count() == 0) {
        return band->items()->copy();
    }
    return nestedForest(children);
}

LxArray* LxExcelNumbering::nestedForest(const LxArray* bands)
{
    auto* list = new LxArray();
    for (std::int32_t i = 0; i < bands->count(); ++i) {
        LxArray* nested = nestedList(static_cast<const LxExcelTempBand*>(bands->objectAtIndex(i)));
        list->addObject(nested);
        nested->release();
    }
    return list;
}

void LxExcelNumbering::numberRows(const LxArray* forest)
{
    std::int32_t next = 0;
    rowsInSequence(forest, 1, next);
}

void LxExcelNumbering::numberColumns(const LxArray* forest)
{
    std::int32_t next = 0;
    columnsInSequence(forest, 1, next);
}

void LxExcelNumbering::rowsInSequence(const LxArray* list, std::int32_t start, std::int32_t& next)
{
    if (list == nullptr || list->count() == 0) {
        return;
    }
    if (!isLeaf(list)) {
        for (std::int32_t i = 0; i < list->count(); ++i) {
            rowsInParallel(asList(list->objectAtIndex(i)), start, next);
            start = next;
        }
        return;
    }
    const auto* first = static_cast<const Lx_TextInfo*>(list->objectAtIndex(0));
    bool spread = false;
    for (std::int32_t i = 0; i < list->count() && !spread; ++i) {
        const auto* item = static_cast<const Lx_TextInfo*>(list->objectAtIndex(i));
        spread = std::fabs(item->y - first->y) > 1.0;
    }
    for (std::int32_t i = list->count() - 1; i >= 0; --i) {
        auto* item = static_cast<Lx_TextInfo*>(list->objectAtIndex(i));
        item->row = start;
        if (spread) {
            ++start;
            next = std::max(next, start);
        } else {
            next = std::max(next, start + 1);
        }
    }
}

void LxExcelNumbering::rowsInParallel(const LxArray* list, std::int32_t start, std::int32_t& next)
{
    if (list == nullptr) {
        return;
    }
    std::int32_t best = 0;
    for (std::int32_t i = 0; i < list->count(); ++i) {
        std::int32_t local = next;
        rowsInSequence(asList(list->objectAtIndex(i)), start, local);
        best = std::max(best, local);
    }
    next = std::max(next, best);
}

void LxExcelNumbering::columnsInSequence(
    const LxArray* list, std::int32_t start, std::int32_t& next)
{
    if (list == nullptr) {
        return;
    }
    for (std::int32_t i = 0; i < list->count(); ++i) {
        LxObject* element = list->objectAtIndex(i);
        if (isItem(element)) {
            static_cast<Lx_TextInfo*>(element)->column = start;
            ++start;
            next = std::max(next, start);
        } else {
            columnsInParallel(asList(element), start, next);
            start = next;
        }
    }
}

void LxExcelNumbering::columnsInParallel(
    const LxArray* list, std::int32_t start, std::int32_t& next)
{
    if (list == nullptr) {
        return;
    }
    std::int32_t best = 0;
    for (std::int32_t i = 0; i < list->count(); ++i) {
        std::int32_t local = next;
        columnsInSequence(asList(list->objectAtIndex(i)), start, local);
        best = std::max(best, local);
    }
    next = std::max(next, best);
}

} // namespace sw
