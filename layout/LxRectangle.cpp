/*
 * Stores four doubles exactly as given, without a check, so a negative width or height stays as it
 * is; copy() hands back a separate heap object.
 */
#include "layout/LxRectangle.h"

namespace sw {

LxRectangle::LxRectangle(double newX, double newY, double newWidth, double newHeight)
    : x(newX)
    , y(newY)
    , width(newWidth)
    , height(newHeight)
{
}

LxRectangle::~LxRectangle() = default;

LxRectangle* LxRectangle::copy() const
{
    return new LxRectangle(*this);
}

const char* LxRectangle::className() const
{
    return "LxRectangle";
}

void LxRectangle::set(double newX, double newY, double newWidth, double newHeight)
{
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
}

} // namespace sw
