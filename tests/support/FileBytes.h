#pragma once

#include <string>

namespace sw::test {

// The whole content of a file, byte for byte (empty when it cannot be read).
std::string readFile(const std::string& path);

} // namespace sw::test
