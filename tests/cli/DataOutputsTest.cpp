// The outputs for data tools (UTF-8 CSV, JSON Lines) against the workbook of the same
// conversion, as Python's csv module, pandas, json, openpyxl and LibreOffice read them; and
// the standard input and output as a PDF's source and an output's destination.

#include "tests/support/Corpus.h"
#include "tests/support/FileBytes.h"
#include "tests/support/NumberedPdf.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"
#include "tests/support/WorkbookReader.h"

#include "tests/cli/CliRun.h"

#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace sw;
using namespace sw::test;
namespace fs = std::filesystem;

namespace {

// The fields of the first record of an RFC 4180 file (commas outside quotes, plus one).
std::size_t csvWidth(const std::string& path)
{
    std::size_t fields = 1;
    bool quoted = false;
    for (const char c : readFile(path)) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ',') {
            ++fields;
        } else if (!quoted && c == '\r') {
            break;
        }
    }
    return fields;
}

// LibreOffice reads the UTF-8 CSV with every column as text (so that it keeps each field as
// written) and saves it as a workbook; "" when it is not installed.
std::string libreOfficeBook(const std::string& csv, const TempDir& dir)
{
    if (!haveProgram("soffice")) {
        return {};
    }
    std::string columns;
    for (std::size_t c = 1; c <= csvWidth(csv); ++c) {
        columns += (c > 1 ? "/" : "") + std::to_string(c) + "/2";
    }
    const std::string profile = "-env:UserInstallation=file://" + (dir / "profile");
    EXPECT_EQ(runProgram({"soffice", profile, "--headless", "--norestore",
                  "--infilter=CSV:44,34,76,1," + columns, "--convert-to", "xlsx", "--outdir",
                  dir / "libreoffice", csv}),
        0);
    return dir / ("libreoffice/" + fs::path(csv).stem().string() + ".xlsx");
}

class DataOutputsTest : public ::testing::Test {
protected:
    DataOutputsTest() { unsetenv("SHEETWRIGHT_PASSWORD"); }

    // Converts pdf into all three forms and lets the readers compare them.
    void checkAgainstWorkbook(const std::string& pdf, const std::string& pages)
    {
        SCOPED_TRACE(pdf + " pages " + pages);
        const std::string book = dir / "book.xlsx";
        const std::string csv = dir / "cells.csv";
        const std::string json = dir / "cells.jsonl";
        for (const auto& args : std::vector<std::vector<std::string>> {
                 {"-o", book},
                 {"-f", "csv", "--csv", "utf8", "--page-column", "-o", csv},
                 {"-f", "json", "-o", json},
             }) {
            std::vector<std::string> command = args;
            command.insert(command.end(), {"-p", pages, "--force", pdf});
            const CliRun run = convert(command);
            ASSERT_EQ(run.code, exitOk) << run.err;
        }
        std::vector<std::string> check
            = {"/usr/bin/python3", SHEETWRIGHT_CHECK_DATA_OUTPUTS, book, csv, json};
        if (const std::string read = libreOfficeBook(csv, dir); !read.empty()) {
            check.push_back(read);
        }
        EXPECT_EQ(runProgram(check), 0) << "the readers disagree with the workbook";
    }

    UserHome home;
    TempDir dir;
};

} // namespace

TEST_F(DataOutputsTest, CsvAndJsonHoldTheWorkbooksCellsCellForCell)
{
    // Numbers and dates of every form, merged headings, a range whose sheets are named
    // after pages other than the first, and a page with text in two directions.
    checkAgainstWorkbook(
        std::string(SHEETWRIGHT_SOURCE_DIR) + "/examples/statement.pdf", "All Pages");
    checkAgainstWorkbook(writeNumberedPdf(dir.file("numbered.pdf"), 6).string(), "3,5");
    SW_REQUIRE_CORPUS_FILE(spanning, "tabula/spanning_cells.pdf");
    checkAgainstWorkbook(spanning, "All Pages");
    SW_REQUIRE_CORPUS_FILE(turned, "tabula/rotated_page.pdf");
    checkAgainstWorkbook(turned, "All Pages");
}

TEST_F(DataOutputsTest, ReadsThePdfFromTheStandardInputAndWritesToTheStandardOutput)
{
    const std::string pdf = writeNumberedPdf(dir.file("numbered.pdf"), 2).string();
    fs::create_directories(dir / "tmp");
    setenv("TMPDIR", (dir / "tmp").c_str(), 1);
    const auto fromStdin = [&pdf](std::vector<std::string> args) {
        ConvertCommand::Terminal terminal;
        terminal.standardInput = ::open(pdf.c_str(), O_RDONLY | O_CLOEXEC);
        const CliRun run = convert(std::move(args), terminal);
        ::close(terminal.standardInput);
        return run;
    };

    // The output itself, and nothing else, on the standard output: the same bytes a file
    // gets.
    const CliRun piped = fromStdin({"-f", "json", "-o", "-", "-"});
    ASSERT_EQ(piped.code, exitOk) << piped.err;
    EXPECT_EQ(piped.err, "");
    ASSERT_EQ(convert({"-f", "json", "-o", dir / "file.jsonl", pdf}).code, exitOk);
    EXPECT_EQ(piped.out, readFile(dir / "file.jsonl"));

    const CliRun book = fromStdin({"-f", "xlsx", "-o", "-", "-"});
    ASSERT_EQ(book.code, exitOk) << book.err;
    std::ofstream(dir / "piped.xlsx", std::ios::binary) << book.out;
    const Workbook read = readWorkbook(dir / "piped.xlsx");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.sheets.size(), 2u);

    // Without -o the output is named after the standard input.
    const CliRun named = fromStdin({"-d", dir / "out", "-"});
    ASSERT_EQ(named.code, exitOk) << named.err;
    EXPECT_EQ(fs::path(lines(named.out).at(0)).filename().string().rfind("stdin_", 0), 0u)
        << named.out;

    // What is not a PDF is reported as "-"; the spooled copies are gone every time.
    ConvertCommand::Terminal text;
    text.standardInput = ::open(dir.write("notes.txt", "plain text\n").c_str(), O_RDONLY);
    const CliRun refused = convert({"-o", "-", "-f", "csv", "-"}, text);
    ::close(text.standardInput);
    EXPECT_EQ(refused.code, exitFailure);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "sheetwright convert: -: not a PDF file\n");
    EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "a private folder was left behind";
    unsetenv("TMPDIR");
}

TEST_F(DataOutputsTest, RefusesCombinationsThatCannotWork)
{
    const std::string pdf = writeNumberedPdf(dir.file("a.pdf"), 1).string();
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-o", "-", pdf}, "-o - needs --format"},
        {{"-o", "-", "-f", "csv", "--force", pdf}, "--force does not go with -o -"},
        {{"-f", "xlsx", "--csv", "utf8", pdf}, "--csv utf8 goes with --format csv"},
        {{"-f", "csv", "--page-column", pdf}, "--page-column goes with --format csv --csv utf8"},
        {{"-f", "csv", "--csv", "latin1", pdf}, "--csv takes utf16 or utf8, not 'latin1'"},
        {{"-f", "ods", pdf}, "unknown format 'ods' (xlsx, csv or json)"},
        {{"-", "-"}, "the standard input can be read once"},
    };
    for (const auto& [args, message] : cases) {
        const CliRun run = convert(args);
        EXPECT_EQ(run.code, exitUsage) << message;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}
