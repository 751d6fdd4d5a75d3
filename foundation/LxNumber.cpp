/*
 * Boxes an int or a byte as a double, which holds these values exactly, so copying and reading
 * back lose nothing. The factories hand the new number's only reference to the shared pool, while
 * direct construction and copy() leave it with the caller.
 */
#include "foundation/LxNumber.h"

#include "foundation/LxTrace.h"

#include <cstdio>
#include <string>

namespace sw {

namespace {
void traceConstruction()
{
    LxTrace::line("14:05:06 [VuZazorarero] LxNumber LxNumber()\n");
}
} // namespace

LxNumber::LxNumber(int value)
    : value_(value)
{
    traceConstruction();
}

LxNumber::LxNumber(std::uint8_t value)
    : value_(value)
{
    traceConstruction();
}

LxNumber::LxNumber(const LxNumber& other)
    : LxObject(other)
    , value_(other.value_)
{
    traceConstruction();
}

LxNumber::~LxNumber()
{
    LxTrace::line("14:05:06 [VuZazorarero] LxNumber ~LxNumber()\n");
}

LxNumber* LxNumber::copy() const
{
    return new LxNumber(*this);
}

const char* LxNumber::className() const
{
    return "LxNumber";
}

const char* LxNumber::descriptionWithIndent(int level)
{
    // A level of zero or less gives no indent. The value 5 at level 1 becomes four spaces,
    // "5.000000" and a line feed.
    std::string text(level > 0 ? static_cast<std::size_t>(level) * 4 : 0, ' ');
    char value[400]; // "%f" of the largest double needs 316 bytes
    std::snprintf(value, sizeof value, "%f", value_);
    text += value;
    text += "\n";
    return setDescription(text);
}

LxNumber* LxNumber::numberWithInt(int value)
{
    auto* number = new LxNumber(value);
    number->autorelease();
    return number;
}

LxNumber* LxNumber::numberWithByte(std::uint8_t value)
{
    auto* number = new LxNumber(value);
    number->autorelease();
    return number;
}

} // namespace sw
