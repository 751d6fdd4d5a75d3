#pragma once

// LxNumber: a boxed number (a double).
//
// Constructors give the caller the only reference (count 1); the numberWith... factories
// return autoreleased numbers. copy() keeps the value exactly.

#include "foundation/LxObject.h"

#include <cstdint>

namespace sw {

class LxNumber : public LxObject {
public:
    explicit LxNumber(int value);
    explicit LxNumber(std::uint8_t value);
    explicit LxNumber(double value);
    ~LxNumber() override;
    LxNumber* copy() const override;
    const char* className() const override;
    // The indent, the value as "%f", and a line feed.
    const char* descriptionWithIndent(int level) override;

    // Autoreleased numbers.
    static LxNumber* numberWithInt(int value);
    static LxNumber* numberWithByte(std::uint8_t value);
    static LxNumber* numberWithDouble(double value);

    double doubleValue() const { return value_; }
    // The value truncated toward zero; values beyond the int range give its nearest end,
    // NaN gives 0.
    int intValue() const;

private:
    LxNumber(const LxNumber& other);

    double value_;
};

} // namespace sw
