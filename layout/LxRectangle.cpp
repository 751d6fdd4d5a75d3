#include "layout/LxRectangle.h"

namespace sw {

LxRectangle::LxRectangle(double x, double y, double width, double height)
    : x(x)
    , y(y)
    , width(width)
    , height(height)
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
