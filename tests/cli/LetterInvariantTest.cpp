// Every letter a corpus PDF draws is visible in its workbook exactly once, as a spreadsheet
// reader sees it: tests/cli/tools/check_letters.py compares, page by page, the strings
// `sheetwright dump-text` prints with the cells openpyxl reads (cells under a merged range
// are hidden; numbers are compared by value). A cell hidden under another cell's range, a
// text dropped or shown twice, fails the file's test with the checker's report.

#include "tests/support/Corpus.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <sys/wait.h>

using namespace sw::test;
namespace fs = std::filesystem;

namespace {

// The checker's exit status and what it printed.
std::pair<int, std::string> runChecker(const fs::path& pdf, const std::string& passwordFile)
{
    std::string command = "/usr/bin/python3 '" SHEETWRIGHT_CHECK_LETTERS "' '" SHEETWRIGHT_PROGRAM
                          "' '"
        + pdf.string() + "'";
    if (!passwordFile.empty()) {
        command += " --password-file '" + passwordFile + "'";
    }
    command += " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "the checker could not run"};
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class LetterInvariant : public ::testing::TestWithParam<std::string> { };

} // namespace

TEST_P(LetterInvariant, EveryDrawnLetterIsVisibleExactlyOnce)
{
    if (GetParam().empty()) {
        GTEST_SKIP() << "no corpus at " << fs::path(SHEETWRIGHT_CORPUS) / "tabula";
    }
    if (!fs::exists("/usr/bin/python3")) {
        GTEST_SKIP() << "no /usr/bin/python3 to read the workbook with";
    }
    const fs::path pdf = fs::path(SHEETWRIGHT_CORPUS) / "tabula" / GetParam();
    TempDir folder;
    std::string passwordFile;
    if (GetParam() == "encrypted.pdf") {
        passwordFile = (folder.path() / "password").string();
        std::ofstream(passwordFile) << "userpassword\n";
    }
    const auto [status, report] = runChecker(pdf, passwordFile);
    EXPECT_EQ(status, 0) << report;
}

INSTANTIATE_TEST_SUITE_P(Tabula, LetterInvariant, ::testing::ValuesIn(corpusPdfNames()),
    [](const ::testing::TestParamInfo<std::string>& info) { return corpusTestName(info.param); });
