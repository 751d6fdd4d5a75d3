#pragma once

// LxNumber: a boxed int or byte, kept as a double.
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
    ~LxNumber() override;
    LxNumber* copy() const override;
    const char* className() const override;
    // The indent, the value as "%f", and a line feed.
    const char* descriptionWithIndent(int level) override;

    // Autoreleased numbers.
    static LxNumber* numberWithInt(int value);
    static LxNumber* numberWithByte(std::uint8_t value);

    double doubleValue() const { return value_; }
    int intValue() const { return static_cast<int>(value_); }

private:
    LxNumber(const LxNumber& other);

    double value_;
};

} // namespace sw
