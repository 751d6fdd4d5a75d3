#pragma once

// Font sizes as spreadsheet programs accept them: 1 to 409 points. A PDF may draw text at 0,
// negative, huge or undefined sizes; the workbook writes the nearest size a program takes
// (an undefined one as the smallest), so that no part holds a size it refuses.

namespace sw {

class LxFontSize {
public:
    static constexpr double kSmallest = 1.0;
    static constexpr double kLargest = 409.0;

    // points within kSmallest to kLargest; NaN gives kSmallest.
    static double clamped(double points)
    {
        if (!(points >= kSmallest)) {
            return kSmallest;
        }
        return points > kLargest ? kLargest : points;
    }
};

} // namespace sw
