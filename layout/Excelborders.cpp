/*
 * Gives each edge its own "none" string on construction; setStyle() then replaces one slot.
 */
#include "layout/Excelborders.h"

namespace sw {

Excelborders::Excelborders()
{
    for (LxRef<LxString>& each : styles_) {
        each = LxRef<LxString>::adopt(new LxString("none"));
    }
}

Excelborders::~Excelborders() = default;

void Excelborders::setStyle(Edge edge, std::string_view text)
{
    styles_[edge] = LxRef<LxString>::adopt(new LxString(text));
}

const char* Excelborders::edgeName(Edge edge)
{
    // The order must follow the Edge enum, whose value is the index.
    static constexpr const char* kNames[EdgeCount] = {"left", "right", "top", "bottom", "diagonal"};
    return kNames[edge];
}

} // namespace sw
