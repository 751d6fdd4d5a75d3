#pragma once

// LxExcelTempBand: what a row band and a column band have in common: the text items of the
// band and the bands of the other kind cut from them (empty until cut).
//
// A band is made from a list of items: its items list is a new list holding the same items
// (retained). The band owns both lists; the children list retains the child bands.

#include "foundation/LxObject.h"
#include "layout/LxExcelSortUtilities.h"

namespace sw {

class LxArray;

class LxExcelTempBand : public LxObject {
public:
    ~LxExcelTempBand() override;

    // Never null.
    LxArray* items() const { return items_; }
    LxArray* children() const { return children_; }
    // Retains the new list and releases the old one (null is ignored).
    void setItems(LxArray* items);
    void setChildren(LxArray* children);

    LxExcelSortUtilities sortUtilities;

protected:
    explicit LxExcelTempBand(const LxArray* items);

private:
    LxArray* items_;
    LxArray* children_;
};

} // namespace sw
