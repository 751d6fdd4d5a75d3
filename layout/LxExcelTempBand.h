#pragma once

// LxExcelTempBand: what a row band and a column band have in common: the text items of the
// band and the bands of the other kind cut from them (empty until cut).
//
// A band is made from a list of items: its items list is a new list holding the same items
// (retained). The band owns both lists; the children list retains the child bands.

#include "foundation/LxArray.h"
#include "foundation/LxObject.h"
#include "foundation/LxRef.h"
#include "layout/LxExcelSortUtilities.h"

namespace sw {

class LxExcelTempBand : public LxObject {
public:
    ~LxExcelTempBand() override;
    // A band's lists are its own; bands are held, never copied.
    LxExcelTempBand(const LxExcelTempBand&) = delete;

    // Never null.
    LxArray* items() const { return items_.get(); }
    LxArray* children() const { return children_.get(); }
    // Retains the new list and releases the old one (null is ignored).
    void setItems(LxArray* items);
    void setChildren(LxArray* children);

    LxExcelSortUtilities sortUtilities;

protected:
    explicit LxExcelTempBand(const LxArray* items);

private:
    LxRef<LxArray> items_;
    LxRef<LxArray> children_;
};

} // namespace sw
