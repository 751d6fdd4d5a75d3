#include "layout/TextDirection.h"

#include <cmath>
#include <numbers>

namespace sw {

TextDirection TextDirection::ofBaseline(double dx, double dy)
{
    TextDirection direction;
    if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0.0 && dy == 0.0)) {
        return direction;
    }
    // y grows downward on the page: a baseline running up the page has dy < 0.
    // (Adding 0 turns the -0 of a baseline along +x into 0.)
    double degrees = std::atan2(-dy, dx) * 180.0 / std::numbers::pi + 0.0;
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    if (degrees >= 360.0) {
        degrees -= 360.0;
    }
    const double quarters = std::round(degrees / 90.0);
    direction.degrees = degrees;
    direction.quarterTurns = static_cast<int>(quarters) % 4;
    direction.oblique = std::fabs(degrees - quarters * 90.0) > tiltTolerance;
    return direction;
}

} // namespace sw
