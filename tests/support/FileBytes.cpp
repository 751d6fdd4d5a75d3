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

} // namespace sw::test
