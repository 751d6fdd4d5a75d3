#include "tests/support/Corpus.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"
#include "tests/support/WorkbookReader.h"

#include "cli/CommandLine.h"
#include "convert/PdfProbe.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace sw;
using namespace sw::test;
namespace fs = std::filesystem;

namespace {

// Whether bytes are UTF-16LE with a byte order mark and no unpaired surrogate.
bool isUtf16Text(const std::string& bytes)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0 || bytes.compare(0, 2, "\xFF\xFE") != 0) {
        return false;
    }
    bool expectLow = false;
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
        const unsigned unit = static_cast<unsigned char>(bytes[i])
            | static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (low != expectLow) {
            return false;
        }
        expectLow = high;
    }
    return !expectLow;
}

// What tests/cli/tools/check_workbook.py says about a workbook: "" when it is well-formed
// and openpyxl reads it with this many sheets, else the problem.
std::string workbookProblem(const std::string& path, int sheets)
{
    const std::string command = "/usr/bin/python3 '" SHEETWRIGHT_CHECK_WORKBOOK "' '" + path + "' "
        + std::to_string(sheets) + " 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            output += buffer;
        }
        const int status = pclose(pipe);
        if (status == 0) {
            return {};
        }
        return output.empty() ? "the checker failed with status " + std::to_string(status) : output;
    }
    return "the checker could not run";
}

class CorpusConversion : public ::testing::TestWithParam<std::string> { };

} // namespace

// Every PDF of the corpus converts in both formats, or fails with a clear reason: the
// encrypted one needs its password and converts with it. Each workbook is well-formed XML
// that openpyxl opens; each CSV file is UTF-16LE text. The sanitizer build runs this too,
// so any memory or undefined-behaviour fault on a real PDF fails it.
TEST_P(CorpusConversion, ConvertsInBothFormatsIntoFilesReadersAccept)
{
    if (GetParam().empty()) {
        GTEST_SKIP() << "no corpus at " << fs::path(SHEETWRIGHT_CORPUS) / "tabula";
    }
    const bool haveChecker = fs::exists("/usr/bin/python3");
    UserHome home;
    unsetenv("SHEETWRIGHT_PASSWORD");
    const fs::path pdf = fs::path(SHEETWRIGHT_CORPUS) / "tabula" / GetParam();

    for (const std::string format : {"xlsx", "csv"}) {
        SCOPED_TRACE(pdf.filename().string() + " as " + format);
        TempDir out;
        std::ostringstream stdoutText;
        std::ostringstream stderrText;
        const std::vector<std::string> args
            = {"convert", "-f", format, "-d", out.path().string(), pdf.string()};
        int code = runCli(args, stdoutText, stderrText);
        const bool encrypted = pdf.filename() == "encrypted.pdf";
        if (encrypted) {
            EXPECT_EQ(code, exitFailure);
            EXPECT_NE(stderrText.str().find(": needs a password"), std::string::npos)
                << stderrText.str();
            setenv("SHEETWRIGHT_PASSWORD", "userpassword", 1);
            stdoutText.str("");
            stderrText.str("");
            code = runCli(args, stdoutText, stderrText);
            unsetenv("SHEETWRIGHT_PASSWORD");
        }
        ASSERT_EQ(code, exitOk) << stderrText.str();
        std::string path = stdoutText.str();
        ASSERT_FALSE(path.empty());
        path.pop_back(); // the line feed
        if (format == "xlsx") {
            const Workbook book = readWorkbook(path);
            ASSERT_TRUE(book.ok) << book.error;
            const int pages = probePdf(pdf.string(), encrypted ? "userpassword" : "").pageCount;
            EXPECT_EQ(static_cast<int>(book.sheets.size()), pages);
            if (haveChecker) {
                EXPECT_EQ(workbookProblem(path, pages), "");
            }
        } else {
            EXPECT_TRUE(isUtf16Text(readFile(path)));
        }
        // Only the output remains in the folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 1);
    }
}

// The UTF-8 CSV and the JSON Lines of every corpus PDF hold what its workbook holds, cell
// for cell, as the csv module, pandas, json and openpyxl read them (check_data_outputs.py).
TEST_P(CorpusConversion, CellOutputsHoldTheWorkbooksCells)
{
    if (GetParam().empty()) {
        GTEST_SKIP() << "no corpus at " << fs::path(SHEETWRIGHT_CORPUS) / "tabula";
    }
    UserHome home;
    setenv("SHEETWRIGHT_PASSWORD", "userpassword", 1); // tried only on the encrypted one
    const fs::path pdf = fs::path(SHEETWRIGHT_CORPUS) / "tabula" / GetParam();
    TempDir out;
    const std::vector<std::vector<std::string>> outputs = {
        {"-o", out / "book.xlsx"},
        {"-f", "csv", "--csv", "utf8", "--page-column", "-o", out / "cells.csv"},
        {"-f", "json", "-o", out / "cells.jsonl"},
    };
    for (std::vector<std::string> args : outputs) {
        args.insert(args.begin(), "convert");
        args.push_back(pdf.string());
        std::ostringstream stdoutText;
        std::ostringstream stderrText;
        ASSERT_EQ(runCli(args, stdoutText, stderrText), exitOk) << stderrText.str();
    }
    unsetenv("SHEETWRIGHT_PASSWORD");
    const std::string command = "/usr/bin/python3 '" SHEETWRIGHT_CHECK_DATA_OUTPUTS "' '"
        + (out / "book.xlsx") + "' '" + (out / "cells.csv") + "' '" + (out / "cells.jsonl")
        + "' 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            output += buffer;
        }
        EXPECT_EQ(pclose(pipe), 0) << output;
    }
}

INSTANTIATE_TEST_SUITE_P(Tabula, CorpusConversion, ::testing::ValuesIn(corpusPdfNames()),
    [](const ::testing::TestParamInfo<std::string>& info) { return corpusTestName(info.param); });
