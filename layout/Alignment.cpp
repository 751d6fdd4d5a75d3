/*
 * Holds each alignment text as a string object that the setters replace whole, and both
 * comparisons end in the three-argument one.
 */
#include "layout/Alignment.h"

namespace sw {

Alignment::Alignment()
    : horizontal_(LxRef<LxString>::adopt(new LxString("left")))
    , vertical_(LxRef<LxString>::adopt(new LxString("center")))
{
}

Alignment::~Alignment() = default;

void Alignment::setHorizontal(std::string_view text)
{
    // The old string is still held while the new one is built, so text may view it, as when
    // copyFrom is given this same object.
    horizontal_ = LxRef<LxString>::adopt(new LxString(text));
}

void Alignment::setVertical(std::string_view text)
{
    vertical_ = LxRef<LxString>::adopt(new LxString(text));
}

bool Alignment::isSameAlignment(
    std::string_view horizontalText, std::string_view verticalText, std::uint8_t wrap) const
{
    // Wrapping is compared as a number: 1 and 2 differ though both are non-zero.
    return horizontal_->view() == horizontalText && vertical_->view() == verticalText
        && wrapText == wrap;
}

bool Alignment::isSameAlignment(const Alignment& other) const
{
    return isSameAlignment(other.horizontal_->view(), other.vertical_->view(), other.wrapText);
}

void Alignment::copyFrom(const Alignment& other)
{
    setHorizontal(other.horizontal_->view());
    setVertical(other.vertical_->view());
    wrapText = other.wrapText;
}

} // namespace sw
