#pragma once

// LxRectangle: a box in page points (x, y, width, height), all 0 when created. Rows, columns
// and cell areas carry one embedded by value.

#include "foundation/LxObject.h"

namespace sw {

class LxRectangle : public LxObject {
public:
    LxRectangle() = default;
    LxRectangle(double x, double y, double width, double height);
    LxRectangle(const LxRectangle& other) = default;
    ~LxRectangle() override;
    LxRectangle* copy() const override;
    const char* className() const override;

    void set(double newX, double newY, double newWidth, double newHeight);

    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

} // namespace sw
