#include "tests/support/Corpus.h"

namespace sw::test {

std::filesystem::path corpusFile(const std::string& relativePath)
{
    const std::filesystem::path path = std::filesystem::path(SHEETWRIGHT_CORPUS) / relativePath;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::filesystem::path();
}

} // namespace sw::test
