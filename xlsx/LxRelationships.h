#pragma once

// LxRelationships: one relationship of the workbook part: its type URI and its target path
// (relative to the folder of the workbook part). Its identifier is not stored: it is
// "rId<n>" of its 1-based position in the workbook's relationship list.
//
// The relationship holds its own copies of both texts. Nothing here fails.

#include "foundation/LxObject.h"
#include "foundation/LxString.h"

#include <string_view>

namespace sw {

class LxRelationships : public LxObject {
public:
    LxRelationships(std::string_view type, std::string_view target);
    ~LxRelationships() override;
    const char* className() const override;

    const LxString& type() const { return type_; }
    const LxString& target() const { return target_; }

private:
    LxString type_;
    LxString target_;
};

} // namespace sw
