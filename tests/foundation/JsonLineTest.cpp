/*
 * Checks the JSON text that JsonLine builds, first the escaping of single strings through
 * appendString, then a whole object whose members come out in the order they were added.
 */
#include "foundation/JsonLine.h"

#include <gtest/gtest.h>

#include <limits>

namespace sw {
namespace {

TEST(JsonLine, EscapesStringsIntoValidJson)
{
    struct Case {
        std::string in;
        const char* out;
    };
    // The string with the NUL gets its length, 9, because a plain literal would end at the NUL. In
    // broken UTF-8 each bad byte becomes one U+FFFD: the cut-off \xE4\xB8 gives two, the
    // surrogate's three bytes give three.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"tab\there\nline\r", "\"tab\\there\\nline\\r\""},
        {std::string("nul\0bell\x07", 9), "\"nul\\u0000bell\\u0007\""},
        {"\x1f\x7f", "\"\\u001f\\u007f\""},
        {"\xE4\xB8\xAD \xF0\x9D\x90\x80", "\"\xE4\xB8\xAD \xF0\x9D\x90\x80\""}, // UTF-8 kept
        {"bad\xFFtail\xE4\xB8", "\"bad\xEF\xBF\xBDtail\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}, // no surrogates
        {"/<script>", "\"/<script>\""},
    };
    for (const Case& c : cases) {
        std::string out;
        JsonLine::appendString(out, c.in);
        EXPECT_EQ(out, c.out) << c.in;
    }
}

TEST(JsonLine, WritesMembersInOrderWithShortestNumbers)
{
    JsonLine line;
    line.add("page", 3);
    line.add("text", "x");
    line.add("bold", true);
    line.addInts("colour", {0, 128, 255});
    line.add("size", 10.5);
    // Widened to double, this float would print as 72.0999984741211; addSingle has to find the
    // shortest text for a float. Infinity, which JSON cannot express, becomes null.
    line.addSingle("x", static_cast<float>(72.1));
    line.add("width", 72.1);
    line.add("bad", std::numeric_limits<double>::infinity());
    EXPECT_EQ(line.str(),
        "{\"page\":3,\"text\":\"x\",\"bold\":true,\"colour\":[0,128,255],\"size\":10.5,"
        "\"x\":72.1,\"width\":72.1,\"bad\":null}");
    EXPECT_EQ(JsonLine().str(), "{}");
}

} // namespace
} // namespace sw
