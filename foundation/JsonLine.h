#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace sw {

// Builds one JSON object on one line, members in the order they are added. Strings are
// written as UTF-8 with quotes, backslashes and control characters escaped (bytes that
// are not UTF-8 become U+FFFD); numbers in their shortest exact form, and null when they
// are not finite.
class JsonLine {
public:
    void add(std::string_view key, std::string_view text);
    void add(std::string_view key, const char* value) { add(key, std::string_view(value)); }
    void add(std::string_view key, bool value);
    void add(std::string_view key, int value);
    void add(std::string_view key, double value);
    // A value that went through single precision: written as the shortest form that reads
    // back to the same float (72.1 rather than 72.09999847412109).
    void addSingle(std::string_view key, double value);
    void addInts(std::string_view key, std::initializer_list<int> values);

    // The object, closed, without a line end.
    std::string str() const { return text + "}"; }

    static void appendString(std::string& out, std::string_view utf8);

private:
    void key(std::string_view name);
    std::string text = "{";
};

} // namespace sw
