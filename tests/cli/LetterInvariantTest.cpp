// Every letter a corpus PDF draws is visible in its workbook exactly once, as a spreadsheet
// reader sees it: tests/cli/tools/check_letters.py compares, page by page, the strings
// `sheetwright dump-text` prints with the cells openpyxl reads (cells under a merged range
// are hidden; numbers are compared by value). A cell hidden under another cell's range, a
// text dropped or shown twice, fails the file's test with the checker's report. The same
// holds for the dev-bench documents drawn turned (sideways both ways, upside down, turned
// and shown upright by /Rotate), as ../shared/dev-bench/variants.py writes them.

#include "tests/support/Corpus.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

namespace {

class TurnedLetterInvariant : public ::testing::TestWithParam<std::string> { };

} // namespace

TEST_P(TurnedLetterInvariant, EveryDrawnLetterIsVisibleExactlyOnce)
{
    const fs::path bench = fs::path(SHEETWRIGHT_CORPUS) / ".." / "dev-bench";
    if (!fs::exists(bench / "variants.py") || !fs::exists("/usr/bin/python3")) {
        GTEST_SKIP() << "no dev-bench at " << bench << " or no /usr/bin/python3";
    }
    TempDir folder;
    const std::string command = "/usr/bin/python3 '" + (bench / "variants.py").string() + "' '"
        + folder.path().string() + "' " + GetParam() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        GTEST_SKIP() << "variants.py could not write the turned copies (python3-pypdf?)";
    }
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(folder.path() / GetParam())) {
        SCOPED_TRACE(entry.path().filename().string());
        const auto [status, report] = runChecker(entry.path(), "");
        EXPECT_EQ(status, 0) << report;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(DevBench, TurnedLetterInvariant,
    ::testing::Values("sideways90", "sideways270", "upside180", "rotate90"));
