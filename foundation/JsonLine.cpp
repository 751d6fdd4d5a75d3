/*
 * Builds a JSON object as text, member by member. The add functions first call key(), which writes
 * the separating comma, the escaped name and the colon, then append the value. The closing brace
 * is added by str() to its own result, so members can still follow a call to it.
 */
#include "foundation/JsonLine.h"

#include "foundation/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace sw {

namespace {

template <typename T> void appendNumber(std::string& out, T value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    // The type of value picks the overload: a float gets the shortest digits for a float. No
    // terminator is written, so the text ends at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace

void JsonLine::appendString(std::string& out, std::string_view utf8)
{
    out += '"';
    size_t i = 0;
    while (i < utf8.size()) {
        const char ch = utf8[i];
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for
        // control characters below.
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\r') {
            out += "\\r";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else if (c >= 0x80) {
            const size_t length = utf8::sequenceLength(utf8, i);
            if (length == 0) {
                // One bad byte is replaced and the scan resumes at the next, so a valid character
                // after it survives.
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(utf8.substr(i, length));
                i += length;
            }
            continue;
        } else {
            out += ch;
        }
        ++i;
    }
    out += '"';
}

void JsonLine::key(std::string_view name)
{
    // The text starts as "{", so a length of 1 means no member has been written yet.
    if (text.size() > 1) {
        text += ',';
    }
    appendString(text, name);
    text += ':';
}

void JsonLine::add(std::string_view name, std::string_view value)
{
    key(name);
    appendString(text, value);
}

void JsonLine::add(std::string_view name, bool value)
{
    key(name);
    text += value ? "true" : "false";
}

void JsonLine::add(std::string_view name, int value)
{
    key(name);
    text += std::to_string(value);
}

void JsonLine::add(std::string_view name, double value)
{
    key(name);
    appendNumber(text, value);
}

void JsonLine::addSingle(std::string_view name, double value)
{
    key(name);
    appendNumber(text, static_cast<float>(value));
}

void JsonLine::addInts(std::string_view name, std::initializer_list<int> values)
{
    key(name);
    text += '[';
    bool first = true;
    for (int v : values) {
        if (!first) {
            text += ',';
        }
        first = false;
        text += std::to_string(v);
    }
    text += ']';
}

} // namespace sw
