/*
 * Converts the example statement in the source tree with the command line, called in this process,
 * and checks the workbook that comes out. One test compares the stored PDF byte for byte with
 * fresh output of its generator, which ties the amounts expected below to that generator. The
 * other two share one conversion helper and pass the path it returns straight to a reader: the
 * support library's for types and merged ranges, openpyxl for an outside view.
 */
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"
#include "tests/support/WorkbookReader.h"

#include "cli/CommandLine.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace sw;
using namespace sw::test;
namespace fs = std::filesystem;

namespace {

const std::string sample = std::string(SHEETWRIGHT_SOURCE_DIR) + "/examples/statement.pdf";

// Returns the path the command printed, not one worked out here, so a wrong printed path shows up
// when the workbook is read. A failed conversion is recorded but does not stop the caller.
std::string convertSample(const TempDir& out)
{
    std::ostringstream stdoutText;
    std::ostringstream stderrText;
    const int code = runCli({"convert", sample, "-d", out.path().string()}, stdoutText, stderrText);
    EXPECT_EQ(code, exitOk) << stderrText.str();
    std::string path = stdoutText.str();
    // Drops the newline after the path; pop_back on an empty string would be undefined.
    if (!path.empty()) {
        path.pop_back();
    }
    return path;
}

} // namespace

TEST(SampleStatement, IsWhatItsGeneratorWrites)
{
    TempDir dir;
    ASSERT_EQ(runProgram({SHEETWRIGHT_SAMPLE_GENERATOR, dir / "statement.pdf"}), 0);
    EXPECT_EQ(readFile(dir / "statement.pdf"), readFile(sample))
        << "regenerate it: cmake --build build --target make_statement_pdf";
}

TEST(SampleStatement, ConvertsIntoATypedWorkbookWithAMergedTitle)
{
    UserHome home;
    TempDir out;
    const Workbook book = readWorkbook(convertSample(out));
    ASSERT_TRUE(book.ok) << book.error;
    ASSERT_EQ(book.sheets.size(), 1u);
    const WorkbookSheet& sheet = book.sheets[0];

    // The title lies across several columns of the table and becomes one merged cell.
    const std::string title = book.find(0, "Account Statement - March 2026");
    ASSERT_FALSE(title.empty());
    bool merged = false;
    for (const std::string& range : sheet.merged) {
        // The colon keeps a title in A1 from matching a range such as A10:C10.
        merged = merged || range.rfind(title + ":", 0) == 0;
    }
    EXPECT_TRUE(merged) << title;

    // Amounts with thousand groups, balances with a currency sign and shares in per cent are
    // numbers, and so are the dates (03/15/2026 shows they put the month first); the account
    // number and the currency code stay text. The generator's totals: withdrawals 5,192.56,
    // deposits 6,217.65, closing balance $9,475.29; the rent is 1,850.00 of the withdrawals,
    // 35.6%.
    using namespace std::chrono;
    // A workbook stores a date as a day count: from 1899-12-30, 2 March 2026 is day 46083.
    const std::string march2
        = std::to_string((sys_days(2026y / 3 / 2) - sys_days(1899y / 12 / 30)).count());
    const struct {
        std::string value;
        bool number;
    } cells[] = {
        {"5200.00", true},
        {"5192.56", true},
        {"6217.65", true},
        {"9475.29", true},
        {"212.47", true},
        {"0.356", true},
        {"0.025", true},
        {march2, true},
        {"0123-456789", false},
        {"USD", false},
        {"Total", false},
    };
    for (const auto& c : cells) {
        const std::string reference = book.find(0, c.value);
        ASSERT_FALSE(reference.empty()) << c.value;
        // Type "s" marks a shared string, so a number or date must carry another type.
        EXPECT_EQ(sheet.types.at(reference) != "s", c.number) << c.value;
    }
}

TEST(SampleStatement, OpensInOpenpyxl)
{
    if (!fs::exists("/usr/bin/python3")
        || runProgram({"/usr/bin/python3", "-c", "import openpyxl"}) != 0) {
        GTEST_SKIP() << "openpyxl is not installed (scripts/setup.sh test installs it)";
    }
    UserHome home;
    TempDir out;
    const std::string path = convertSample(out);
    // A failed Python assert ends the interpreter with a nonzero status, which is what the test
    // sees.
    const std::string check = "import sys, openpyxl\n"
                              "wb = openpyxl.load_workbook(sys.argv[1])\n"
                              "ws = wb.worksheets[0]\n"
                              "assert len(ws.merged_cells.ranges) >= 1\n"
                              "values = [c.value for row in ws.iter_rows() for c in row]\n"
                              "assert 5200 in values and 9475.29 in values, values\n";
    EXPECT_EQ(runProgram({"/usr/bin/python3", "-c", check, path}), 0);
}
