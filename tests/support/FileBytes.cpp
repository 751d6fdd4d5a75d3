/*
 * Reads files and reshapes text for comparing output in tests.
 */
#include "tests/support/FileBytes.h"

#include <fstream>
#include <sstream>

namespace sw::test {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    // "a\n\nb" gives three lines, the middle one empty, while "a\n" gives one.
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

std::string le(const std::string& ascii)
{
    std::string bytes;
    for (char c : ascii) {
        // The low byte comes first, so "A" becomes 41 00; this holds for ASCII only.
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

} // namespace sw::test
