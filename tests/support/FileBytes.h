#pragma once

#include <string>
#include <vector>

namespace sw::test {

// The whole content of a file, byte for byte (empty when it cannot be read).
std::string readFile(const std::string& path);

// Text split at line feeds, without them (a last line without one counts too).
std::vector<std::string> lines(const std::string& text);

// ASCII text as UTF-16LE bytes, the way CSV outputs store it.
std::string le(const std::string& ascii);

} // namespace sw::test
