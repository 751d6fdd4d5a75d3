#pragma once

#include <filesystem>
#include <string>

namespace sw::test {

// Real PDFs for integration tests live in the folder the build passes as SHEETWRIGHT_CORPUS.
// Returns the path of a file in it, or an empty path when the file is not there.
std::filesystem::path corpusFile(const std::string& relativePath);

} // namespace sw::test

// Skips the calling test when a corpus file is missing; otherwise sets `var` to its path.
#define SW_REQUIRE_CORPUS_FILE(var, relativePath)                                                  \
    const std::filesystem::path var = ::sw::test::corpusFile(relativePath);                        \
    if (var.empty())                                                                               \
    GTEST_SKIP() << "corpus file " << (relativePath) << " not found under " SHEETWRIGHT_CORPUS
