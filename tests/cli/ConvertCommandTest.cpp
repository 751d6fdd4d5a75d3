/*
 * Runs the convert command inside the test's process on PDFs built in a temporary folder, then
 * compares the exit status, both output streams and the written files with what is expected. Most
 * tests go through convert(), which calls runCli() with string streams, so no child process or
 * real terminal is needed. Where a person would be asked for a password, shown a progress bar or
 * have a file opened, the test fills in a ConvertCommand::Terminal. Environment variables are
 * shared by the whole process, so a test that changes one has to put it back. Cases that differ
 * only in arguments and expected text sit in local tables, and SCOPED_TRACE names the failing row.
 */
#include "tests/support/Corpus.h"
#include "tests/support/NumberedPdf.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"
#include "tests/support/WorkbookReader.h"

#include "tests/cli/CliRun.h"

#include "cli/CommandLine.h"
#include "cli/DesktopOpener.h"
#include "cli/ProgressBar.h"
#include "convert/SettingsFile.h"
#include "foundation/LxLog.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>

using namespace sw;
using namespace sw::test;
namespace fs = std::filesystem;

namespace {

// Each test has its own settings and log folder and no password in the environment.
class ConvertCommandTest : public ::testing::Test {
protected:
    // A value inherited from the calling shell would otherwise reach runCli() and change results
    // such as "needs a password".
    ConvertCommandTest() { unsetenv("SHEETWRIGHT_PASSWORD"); }
    // A failed ASSERT returns from the middle of a test body, past its own unsetenv, so the
    // variable is cleared here too.
    ~ConvertCommandTest() override { unsetenv("SHEETWRIGHT_PASSWORD"); }

    UserHome home;
    TempDir dir;
};

} // namespace

// Nothing here creates the output folders, so the command has to make them itself. The runs also
// mix the ways of writing options: before or after the files, short and long, with a space or with
// '='.
TEST_F(ConvertCommandTest, WritesOneOutputPerFileAndPrintsItsPath)
{
    const std::string a = writeNumberedPdf(dir.file("a.pdf"), 2).string();
    const std::string b = writeNumberedPdf(dir.file("b.pdf"), 3).string();
    // Page 2 exists in both PDFs, which have 2 and 3 pages, so one range suits the whole batch.
    const CliRun xlsx = convert({a, b, "-d", dir / "out", "--pages", "2"});
    ASSERT_EQ(xlsx.code, exitOk) << xlsx.err;
    EXPECT_EQ(xlsx.err, "");
    const auto written = lines(xlsx.out);
    // Fatal, because the loop below indexes both entries.
    ASSERT_EQ(written.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(fs::path(written[i]).parent_path(), fs::path(dir / "out"));
        const Workbook book = readWorkbook(written[i]);
        ASSERT_TRUE(book.ok) << book.error;
        // One selected page gives one sheet, however many pages the PDF has.
        ASSERT_EQ(book.sheets.size(), 1u);
        EXPECT_EQ(book.sheets[0].name, "Page 2") << "a sheet is named after its page";
        // The text comes from the page itself, so a sheet named after page 2 but filled from
        // another page would fail here.
        EXPECT_FALSE(book.find(0, "Page 2").empty());
    }
    // rfind with position 0 tests for a prefix. The first path belongs to a.pdf, the first
    // argument; the rest of the name after "a_" is left open.
    EXPECT_EQ(fs::path(written[0]).filename().string().rfind("a_", 0), 0u);

    const CliRun csv = convert({"-f", "csv", "--quiet", a, "--output-dir=" + (dir / "csv")});
    ASSERT_EQ(csv.code, exitOk) << csv.err;
    EXPECT_EQ(csv.out, "") << "--quiet prints nothing but errors";
    // Exactly one entry means no working file stayed behind, and it lets the next line take the
    // first entry as the output.
    ASSERT_EQ(std::distance(fs::directory_iterator(dir / "csv"), fs::directory_iterator()), 1);
    const fs::path file = fs::directory_iterator(dir / "csv")->path();
    EXPECT_EQ(file.extension(), ".csv");
    // The bytes are the UTF-16LE byte order mark FF FE, then 'P' as 50 00. The explicit length 4
    // keeps the final zero byte, at which a plain C string would end.
    EXPECT_EQ(readFile(file.string()).substr(0, 4), std::string("\xFF\xFEP\0", 4));

    // A folder given with its '/' still gives paths with one '/' before the name.
    for (const std::string format : {"xlsx", "csv", "json"}) {
        const CliRun slashed = convert({"-f", format, a, "-d", dir / "slashed/"});
        ASSERT_EQ(slashed.code, exitOk) << slashed.err;
        // Path comparison treats a run of slashes as one, so the check of the parent folder below
        // would not notice a doubled slash; only this text search does.
        EXPECT_EQ(slashed.out.find("//"), std::string::npos) << slashed.out;
        EXPECT_EQ(fs::path(lines(slashed.out).at(0)).parent_path(), fs::path(dir / "slashed"));
    }
}

// A page whose "1.234" means 1234 by its other number, "12,50", and 1.234 by the comma rule.
TEST_F(ConvertCommandTest, ThousandsOptionWinsOverThePreferencesWhichStartAutomatic)
{
    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    // PDF y coordinates grow upwards, so the line at 720 stands above the one at 700 and "1.234"
    // becomes cell A1, the cell compared below. In "12,50" only two digits follow the comma, so it
    // cannot group thousands; the comma is then the decimal mark and the dot in "1.234" groups
    // thousands, giving 1234.
    pdf.addPage("BT /F1 10 Tf 72 720 Td (1.234) Tj ET BT /F1 10 Tf 72 700 Td (12,50) Tj ET");
    const std::string file = dir / "prices.pdf";
    ASSERT_TRUE(pdf.writeTo(file));
    const struct {
        const char* what;
        std::optional<ThousandsMode> preference; // none: no settings file
        std::vector<std::string> option;
        std::string value;
    } cases[] = {
        {"no preference, no option", std::nullopt, {}, "1234"},
        {"the option", std::nullopt, {"--thousands", "comma"}, "1.234"},
        {"the preference", ThousandsMode::Comma, {}, "1.234"},
        {"the option over the preference", ThousandsMode::Comma, {"--thousands", "auto"}, "1234"},
        {"dot", ThousandsMode::Automatic, {"--thousands=dot"}, "1234"},
        {"an Automatic preference", ThousandsMode::Automatic, {}, "1234"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // Clears what the previous row saved, so that a row without a preference really runs with
        // no settings file. Removing a file that does not exist is not an error.
        fs::remove(SettingsFile::path());
        if (each.preference) {
            ASSERT_TRUE(SettingsFile::save(SettingsRecord {0, *each.preference, 0}));
        }
        // All rows write the same prices.xlsx, and without --force the second row would be refused
        // because the file exists.
        std::vector<std::string> args = {file, "-o", dir / "prices.xlsx", "--force"};
        args.insert(args.end(), each.option.begin(), each.option.end());
        const CliRun run = convert(args);
        ASSERT_EQ(run.code, exitOk) << run.err;
        const Workbook book = readWorkbook(dir / "prices.xlsx");
        ASSERT_TRUE(book.ok) << book.error;
        // at() throws when the sheet or cell is missing, which fails the test instead of reading a
        // value that is not there.
        EXPECT_EQ(book.sheets.at(0).values.at("A1"), each.value);
    }
}

// exitUsage goes with a command line that is wrong in itself, exitFailure with a well-formed one
// that meets a bad file, folder or password file. A new message needs a row here with its exact
// text.
TEST_F(ConvertCommandTest, ReportsEachFailureOnOneLineWithItsExitStatus)
{
    // Ten pages make the range "9 - 11" start inside the document and end outside it, so the
    // message has to name page 11.
    const std::string ten = writeNumberedPdf(dir.file("ten.pdf"), 10).string();
    const std::string notPdf = dir.write("notes.pdf", "plain words\n").string();
    // The header is that of a PDF but no object follows, so this file gets past the "not a PDF
    // file" check and fails later, with a different message.
    const std::string damaged = dir.write("damaged.pdf", "%PDF-1.4\nnothing else\n").string();
    // An ordinary file where a folder is needed: making blocker/out beneath it fails with "Not a
    // directory".
    const std::string blocker = dir.write("blocker", "a file").string();
    // Nobody ever writes to this pipe, and an ordinary open for reading would wait for a writer.
    // The command must recognise the pipe without such an open, or the test hangs.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const std::string prefix = "sheetwright convert: ";
    const std::string rangeHint = " (\"All Pages\", or pages and spans such as 1,3-5)";
    const struct {
        std::vector<std::string> args;
        int code;
        std::string firstLine;
    } cases[] = {
        {{}, exitUsage, prefix + "no PDF file given"},
        {{"--colour", ten}, exitUsage, prefix + "unknown option '--colour'"},
        {{"-f", "pdf", ten}, exitUsage, prefix + "unknown format 'pdf' (xlsx, csv or json)"},
        {{ten, "--pages"}, exitUsage, prefix + "--pages needs a value"},
        {{"--pages", "one", ten}, exitUsage,
            prefix + "'one' is not a page range: 'o' is not a digit, a comma, a dash or a space"
                + rangeHint},
        // A malformed range is a wrong command line, refused before any file is read.
        {{"-p", "5-3", dir / "none.pdf"}, exitUsage,
            prefix + "'5-3' is not a page range: the span '5-3' ends before it starts" + rangeHint},
        {{"-p", "2-", ten}, exitUsage,
            prefix + "'2-' is not a page range: the span '2-' has no last page" + rangeHint},
        {{"-p", "1,,2", ten}, exitUsage,
            prefix + "'1,,2' is not a page range: nothing between two commas" + rangeHint},
        {{"--thousands", "space", ten}, exitUsage,
            prefix + "--thousands takes auto, comma or dot, not 'space'"},
        {{"--password=secret", ten}, exitUsage,
            prefix
                + "a password is never given as an argument (other users can see a "
                  "program's arguments); use --password-file FILE or SHEETWRIGHT_PASSWORD"},
        {{"-o", dir / "x.xlsx", ten, ten}, exitUsage,
            prefix + "--output names one file; give one PDF or use --output-dir"},
        {{"--force", ten}, exitUsage, prefix + "--force goes with --output"},
        {{"--quiet=yes", ten}, exitUsage, prefix + "--quiet takes no value"},
        {{"-j", "0", ten}, exitUsage,
            prefix + "--jobs takes a number of files from 1 to 256, not '0'"},
        {{"--jobs=2x", ten}, exitUsage,
            prefix + "--jobs takes a number of files from 1 to 256, not '2x'"},
        {{dir / "none.pdf", "-d", dir / "o"}, exitFailure,
            prefix + (dir / "none.pdf") + ": no such file"},
        {{notPdf, "-d", dir / "o"}, exitFailure, prefix + notPdf + ": not a PDF file"},
        {{damaged, "-d", dir / "o"}, exitFailure,
            prefix + damaged
                + ": the PDF is damaged: its table of objects is broken and cannot be rebuilt "
                  "from the objects it holds"},
        {{ten, "-p", "9 - 11", "-d", dir / "o"}, exitFailure,
            prefix + ten + ": page range 9 - 11: this 10-page document has no page 11"},
        {{ten, "-d", blocker + "/out"}, exitFailure,
            prefix + "cannot write to " + blocker + "/out: Not a directory"},
        {{dir.path().string(), "-d", dir / "o"}, exitFailure,
            prefix + dir.path().string() + ": is a folder, not a PDF file"},
        // /dev/stdin from a pipe is one too: the standard input is read with -.
        {{dir / "pipe", "-d", dir / "o"}, exitFailure,
            prefix + (dir / "pipe")
                + ": is a pipe, not a regular file (give - to read the PDF from the standard "
                  "input)"},
        {{"-o", dir / "newdir/", ten}, exitUsage,
            prefix + (dir / "newdir/") + " is a folder; use -d (--output-dir) to write into it"},
        {{"-o", dir.path().string(), "--force", ten}, exitUsage,
            prefix + dir.path().string() + " is a folder; use -d (--output-dir) to write into it"},
        {{"--password-file", "/dev/zero", ten, "-d", dir / "o"}, exitFailure,
            prefix
                + "the password file /dev/zero does not hold a password: its first line is "
                  "longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args) {
            shown += a + " ";
        }
        SCOPED_TRACE(shown);
        const CliRun r = convert(c.args);
        EXPECT_EQ(r.code, c.code);
        // Standard output carries only the paths of written files, and none of these rows writes
        // one.
        EXPECT_EQ(r.out, "");
        const auto errLines = lines(r.err);
        ASSERT_FALSE(errLines.empty());
        // Only the first line is compared, so text after it can change without touching the table.
        EXPECT_EQ(errLines[0], c.firstLine);
    }
    EXPECT_FALSE(fs::exists(dir / "newdir"))
        << "a refused output is refused before anything is made";
}

// The missing file comes first, so the good one is converted only if the batch goes on after a
// failure. The exit status still reports the failure, while standard output lists just the file
// that was written.
TEST_F(ConvertCommandTest, OneBadFileDoesNotStopTheBatch)
{
    const std::string good = writeNumberedPdf(dir.file("good.pdf"), 1).string();
    const CliRun r = convert({dir / "missing.pdf", good, "-d", dir / "out"});
    EXPECT_EQ(r.code, exitFailure);
    EXPECT_EQ(lines(r.err).size(), 1u);
    ASSERT_EQ(lines(r.out).size(), 1u);
    EXPECT_TRUE(fs::exists(lines(r.out)[0]));
}

// The three runs share one target and build on each other: the first creates it, the second must
// leave it alone, the third replaces it.
TEST_F(ConvertCommandTest, OutputWritesExactlyThatFileAndReplacesOnlyWithForce)
{
    const std::string pdf = writeNumberedPdf(dir.file("in.pdf"), 1).string();
    const std::string target = dir / "result.csv";
    const CliRun first = convert({pdf, "-o", target});
    ASSERT_EQ(first.code, exitOk) << first.err;
    EXPECT_EQ(first.out, target + "\n");
    EXPECT_EQ(readFile(target).substr(0, 2), "\xFF\xFE") << "the name says CSV";

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next run looks at the file.
    std::ofstream(target, std::ios::trunc) << "precious";
    const CliRun refused = convert({pdf, "-o", target});
    EXPECT_EQ(refused.code, exitFailure);
    EXPECT_EQ(refused.err,
        "sheetwright convert: " + pdf + ": " + target + " exists (use --force to replace it)\n");
    EXPECT_EQ(readFile(target), "precious");
    // The two entries are in.pdf and result.csv; a leftover partial output would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
        << "nothing else was written";

    // The target is still called result.csv, so reading it as a workbook shows that the format
    // came from the option.
    const CliRun forced = convert({pdf, "-o", target, "--force", "-f", "xlsx"});
    ASSERT_EQ(forced.code, exitOk) << forced.err;
    EXPECT_TRUE(readWorkbook(target).ok) << "-f wins over the extension";
}

TEST_F(ConvertCommandTest, TheOutputsExtensionSaysItsFormatInAnyCase)
{
    const std::string pdf = writeNumberedPdf(dir.file("in.pdf"), 1).string();
    const struct {
        const char* name;
        std::vector<std::string> more;
        const char* starts; // the written file's first bytes; "" when refused
    } cases[] = {
        {"a.CSV", {}, "\xFF\xFE"},
        {"b.Json", {}, "{\"page\":1"},
        {"c.JSONL", {}, "{\"page\":1"},
        {"d.XLSX", {}, "PK"},
        {"e", {}, "PK"}, // no extension: the default
        {"f.pdf", {}, ""},
        {"g.txt", {}, ""},
        {"h.txt", {"-f", "csv"}, "\xFF\xFE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {pdf, "-o", dir / c.name};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const CliRun run = convert(args);
        // An empty start marks a refused name. f.pdf and g.txt are refused for want of a format,
        // while h.txt passes because its row adds -f csv.
        if (std::string(c.starts).empty()) {
            EXPECT_EQ(run.code, exitUsage);
            EXPECT_EQ(lines(run.err).at(0),
                "sheetwright convert: the name " + (dir / c.name)
                    + " does not say the format (.xlsx, .csv, .json or .jsonl): give --format");
            EXPECT_FALSE(fs::exists(dir / c.name));
            continue;
        }
        ASSERT_EQ(run.code, exitOk) << run.err;
        // Only the leading bytes are checked: the byte order mark for CSV, the ZIP signature "PK"
        // for a workbook, and the first page's object for JSON.
        EXPECT_EQ(readFile(dir / c.name).rfind(c.starts, 0), 0U);
    }
}

// The sources are tried one at a time, so each run must start without a password left over from
// the one before.
TEST_F(ConvertCommandTest, TakesThePasswordFromAFileTheEnvironmentOrTheTerminal)
{
    SW_REQUIRE_CORPUS_FILE(encrypted, "tabula/encrypted.pdf");
    const std::string pdf = encrypted.string();
    const std::string out = dir / "out";
    const std::string prefix = "sheetwright convert: " + pdf + ": ";

    // The default terminal has no askPassword, so the command cannot ask and has to say how a
    // password can be given.
    const CliRun none = convert({pdf, "-d", out});
    EXPECT_EQ(none.code, exitFailure);
    EXPECT_EQ(none.err,
        prefix
            + "needs a password (give it with --password-file FILE or in "
              "SHEETWRIGHT_PASSWORD)\n");

    // The password is the first line without its line ending: the carriage return and the second
    // line must both be dropped for this to work.
    const std::string file = dir.write("pw", "userpassword\r\nsecond line\n").string();
    const CliRun fromFile = convert({pdf, "--password-file", file, "-d", out});
    EXPECT_EQ(fromFile.code, exitOk) << fromFile.err;

    setenv("SHEETWRIGHT_PASSWORD", "nope", 1);
    const CliRun wrong = convert({pdf, "-d", out});
    EXPECT_EQ(wrong.code, exitFailure);
    EXPECT_EQ(wrong.err, prefix + "wrong password\n");
    EXPECT_EQ(wrong.err.find("nope"), std::string::npos);
    // Otherwise the runs below would still have a password from the environment.
    unsetenv("SHEETWRIGHT_PASSWORD");

    ConvertCommand::Terminal terminal;
    std::vector<std::string> prompts;
    std::vector<std::string> answers = {"guess", "userpassword"};
    // Prompts and answers are captured by reference, so the second run below reuses this callback
    // with new contents. The n-th prompt gets the n-th answer, and at() throws if there are more
    // prompts than answers.
    terminal.askPassword = [&](const std::string& prompt, std::string& password) {
        prompts.push_back(prompt);
        password = answers.at(prompts.size() - 1);
        return true;
    };
    // The first answer is wrong and the second right, which gives two prompts, one "wrong
    // password" line and a successful exit.
    const CliRun asked = convert({pdf, "-d", out}, terminal);
    EXPECT_EQ(asked.code, exitOk) << asked.err;
    EXPECT_EQ(prompts, (std::vector<std::string>(2, "Password for " + pdf + ": ")));
    EXPECT_EQ(asked.err, prefix + "wrong password\n");
    EXPECT_EQ(lines(asked.out).size(), 1u);

    prompts.clear();
    // Three attempts are the limit. The fourth answer is there so that a prompt too many shows up
    // as a count of 4 rather than as an exception from at().
    answers = {"a", "b", "c", "never asked"};
    const CliRun gaveUp = convert({pdf, "-d", out}, terminal);
    EXPECT_EQ(gaveUp.code, exitFailure);
    EXPECT_EQ(prompts.size(), 3u);
    EXPECT_EQ(lines(gaveUp.err), std::vector<std::string>(3, prefix + "wrong password"));

    // This message names the password file and not the PDF, since the fault does not lie with any
    // one input.
    const CliRun missingFile = convert({pdf, "--password-file", dir / "nofile", "-d", out});
    EXPECT_EQ(missingFile.code, exitFailure);
    EXPECT_EQ(missingFile.err,
        "sheetwright convert: cannot read the password file " + (dir / "nofile")
            + ": No such file or directory\n");
}

// The bar goes to standard error, so standard output still holds nothing but paths and can be
// compared with the list of opened files.
TEST_F(ConvertCommandTest, DrawsAProgressBarAndOpensFilesWhenAsked)
{
    const std::string pdf = writeNumberedPdf(dir.file("bar.pdf"), 2).string();
    ConvertCommand::Terminal terminal;
    terminal.progressBars = true;
    std::vector<std::string> opened;
    // An empty result means the file was opened; any other text is the reason it was not.
    terminal.openFile = [&](const std::string& path) {
        opened.push_back(path);
        return std::string();
    };
    const CliRun r = convert({pdf, "--open", "-d", dir / "out"}, terminal);
    ASSERT_EQ(r.code, exitOk) << r.err;
    EXPECT_EQ(opened, lines(r.out));
    // The carriage return puts each drawing over the last one. The bar is 24 cells wide: all dots
    // at 0 of 2 pages, all '#' at 2 of 2.
    EXPECT_NE(r.err.find("\rbar.pdf [" + std::string(24, '.') + "] 0/2 pages"), std::string::npos)
        << r.err;
    // The expected text stops at "pages", because the rate that follows depends on how fast the
    // machine is.
    EXPECT_NE(r.err.find("\rbar.pdf [" + std::string(24, '#') + "] 2/2 pages"), std::string::npos);
    // A closing line feed keeps whatever is printed next off the bar's line.
    EXPECT_EQ(r.err.back(), '\n');
}

TEST_F(ConvertCommandTest, OpeningAFileThatCannotBeOpenedSaysWhyInOneLine)
{
    const std::string pdf = writeNumberedPdf(dir.file("open.pdf"), 1).string();
    const char* path = std::getenv("PATH");
    // Copied into a string because the pointer from getenv may no longer be valid after setenv
    // changes the variable; a string cannot be built from a null pointer, hence the test.
    const std::string oldPath = path != nullptr ? path : "";
    // A PATH without xdg-open, then one whose xdg-open fails and one whose works.
    fs::create_directories(dir / "empty");
    fs::create_directories(dir / "failing");
    fs::create_directories(dir / "working");
    dir.write("failing/xdg-open", "#!/bin/sh\nexit 3\n");
    dir.write("working/xdg-open", "#!/bin/sh\nexit 0\n");
    for (const char* folder : {"failing", "working"}) {
        // Without the execute permission the scripts could not be started as programs.
        fs::permissions(dir / (std::string(folder) + "/xdg-open"), fs::perms::owner_all);
    }
    ConvertCommand::Terminal terminal;
    // The real opener is used here, so the search along PATH and the handling of the exit status
    // are under test.
    terminal.openFile = &openWithDesktop;
    const struct {
        const char* folder;
        std::string reason;
    } cases[] = {
        {"empty", "no xdg-open to open it with (the package xdg-utils has it)"},
        {"failing", "xdg-open could not open it (exit status 3)"},
        {"working", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // PATH holds this one folder only, so an xdg-open installed on the machine cannot be
        // found. The scripts still run because they name /bin/sh by its full path.
        setenv("PATH", (dir / c.folder).c_str(), 1);
        const CliRun r = convert({pdf, "--open", "-d", dir / c.folder}, terminal);
        // Restored before any assertion, so that a failed one cannot leave the rest of the process
        // with the test's PATH.
        setenv("PATH", oldPath.c_str(), 1);
        EXPECT_EQ(r.code, exitOk) << "the file is written either way";
        ASSERT_EQ(lines(r.out).size(), 1U);
        EXPECT_EQ(r.err,
            c.reason.empty()
                ? ""
                : "sheetwright convert: cannot open " + lines(r.out)[0] + ": " + c.reason + "\n");
    }
}

TEST(ProgressBarLine, ShowsPagesAndRate)
{
    EXPECT_EQ(ProgressBar::line("a.pdf", 0, 4, 0.0, 8), "a.pdf [........] 0/4 pages");
    // The arguments are the name, pages done, pages in all, seconds and bar width. One page of 4
    // fills 8 * 1 / 4 = 2 cells, and 1 page in 0.5 s is 2.0 pages/s. With no page done, as above,
    // no rate is shown.
    EXPECT_EQ(ProgressBar::line("a.pdf", 1, 4, 0.5, 8), "a.pdf [##......] 1/4 pages, 2.0 pages/s");
    EXPECT_EQ(ProgressBar::line("a.pdf", 4, 4, 8.0, 8), "a.pdf [########] 4/4 pages, 0.5 pages/s");
}

TEST(CommandLine, PrintsTheVersionAndTheConvertOptions)
{
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCli({"convert", "--version"}, out, err), exitOk);
    // The whole output is compared, so this line changes with the program's version.
    EXPECT_EQ(out.str(), "sheetwright 1.0.0.1\n");
    // Empties the stream so that the help text is searched alone; err is left as it is and checked
    // once for both runs.
    out.str("");
    EXPECT_EQ(runCli({"convert", "--help"}, out, err), exitOk);
    EXPECT_NE(out.str().find("--password-file FILE"), std::string::npos);
    EXPECT_EQ(err.str(), "");
}

// Both lines of page 1, with 40,000 and 33,000 characters, exceed the 32,767 a cell can hold, yet
// the page is to be reported once. Page 2 is short and must bring no warning.
TEST_F(ConvertCommandTest, APageThatDoesNotFitASheetWholeSaysSoOnceButStillConverts)
{
    PdfBuilder builder;
    builder.addStandardFont("F1", "Helvetica");
    builder.addPage("BT /F1 1 Tf 10 720 Td (" + std::string(40000, 'x') + ") Tj ET\n"
        + "BT /F1 1 Tf 10 700 Td (" + std::string(33000, 'y') + ") Tj ET\n");
    builder.addPage("BT /F1 12 Tf 72 720 Td (short) Tj ET\n");
    const std::string pdf = dir.file("long.pdf").string();
    ASSERT_TRUE(builder.writeTo(pdf));

    ASSERT_EQ(startLog(), 0);
    const CliRun xlsx = convert({pdf, "-d", dir / "out"});
    // Stopped before the assertions, so a failed one cannot leave the log running for later tests.
    stopLog();
    ASSERT_EQ(xlsx.code, exitOk) << xlsx.err;
    const std::string warning
        = "page 1: its text does not fit a sheet's grid (16,384 columns, 1,048,576 rows, "
          "32,767 characters a cell), so each line of it is a cell of its own, in reading "
          "order";
    // Equality with a single line is what proves that the warning is neither repeated nor given
    // for page 2.
    EXPECT_EQ(xlsx.err, "sheetwright convert: " + pdf + ": " + warning + "\n");
    // The log must hold the same warning after the same path; searching for it allows for other
    // text in the log.
    EXPECT_NE(readFile(home.dataFile("SHEETWRIGHT.log")).find(pdf + ": " + warning + "\n"),
        std::string::npos);
    const Workbook book = readWorkbook(lines(xlsx.out).at(0));
    ASSERT_TRUE(book.ok) << book.error;
    // The page that did not fit still gets its sheet beside the short one.
    EXPECT_EQ(book.sheets.size(), 2u);

    const CliRun csv = convert({pdf, "-f", "csv", "-d", dir / "out"});
    EXPECT_EQ(csv.code, exitOk);
    EXPECT_EQ(csv.err, "") << "a CSV file holds any length";
}
