#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sw::test {

// Real PDFs for integration tests live in the folder the build passes as SHEETWRIGHT_CORPUS.
// Returns the path of a file in it, or an empty path when the file is not there.
std::filesystem::path corpusFile(const std::string& relativePath);

// The file names of the PDFs in the corpus's tabula/ folder, sorted; one empty name when
// there is no corpus, so that a test over them says so instead of vanishing.
std::vector<std::string> corpusPdfNames();

// A test name for one of them: its name without the extension, other characters than
// letters and digits as '_'; "NoCorpus" for the empty name.
std::string corpusTestName(const std::string& fileName);

} // namespace sw::test

// Skips the calling test when a corpus file is missing; otherwise sets `var` to its path.
#define SW_REQUIRE_CORPUS_FILE(var, relativePath)                                                  \
    const std::filesystem::path var = ::sw::test::corpusFile(relativePath);                        \
    if (var.empty())                                                                               \
    GTEST_SKIP() << "corpus file " << (relativePath) << " not found under " SHEETWRIGHT_CORPUS
