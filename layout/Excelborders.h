#pragma once

// Excelborders: one border record of the style sheet: the style texts of its five edges, in
// the order left, right, top, bottom, diagonal ("none" each when created; an empty text is
// not written). The style sheet's list owns the records.

#include "foundation/LxObject.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"

#include <array>
#include <string_view>

namespace sw {

class Excelborders : public LxObject {
public:
    enum Edge { Left, Right, Top, Bottom, Diagonal, EdgeCount };

    Excelborders();
    ~Excelborders() override;

    const LxString* style(Edge edge) const { return styles_[edge].get(); }
    void setStyle(Edge edge, std::string_view text);

    // The element name of an edge: "left", "right", "top", "bottom", "diagonal".
    static const char* edgeName(Edge edge);

private:
    std::array<LxRef<LxString>, EdgeCount> styles_;
};

} // namespace sw
