/*
 * Finds the PDF files that integration tests read and turns their names into test names. Lookups
 * report a missing folder or file through empty results and not exceptions.
 */
#include "tests/support/Corpus.h"

#include <algorithm>
#include <cctype>

namespace sw::test {

std::filesystem::path corpusFile(const std::string& relativePath)
{
    const std::filesystem::path path = std::filesystem::path(SHEETWRIGHT_CORPUS) / relativePath;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::filesystem::path();
}

std::vector<std::string> corpusPdfNames()
{
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator
             it(std::filesystem::path(SHEETWRIGHT_CORPUS) / "tabula", ec),
         end;
         !ec && it != end; it.increment(ec)) {
        // The comparison is case-sensitive, so a file ending in ".PDF" is left out.
        if (it->path().extension() == ".pdf") {
            names.push_back(it->path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    if (names.empty()) {
        names.emplace_back();
    }
    return names;
}

std::string corpusTestName(const std::string& fileName)
{
    std::string name;
    // Only the last extension goes: "a-b.v2.pdf" becomes "a_b_v2". The cast matters because
    // isalnum() is undefined for negative char values.
    for (const char c : fileName.substr(0, fileName.rfind('.'))) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name.empty() ? std::string("NoCorpus") : name;
}

} // namespace sw::test
