// Many runs of the real program into one output folder: outputs never meet, never leak and
// never half-exist, whatever else is in the folder and however a run ends.

#include "tests/support/DensePage.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"
#include "tests/support/WorkbookReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <utility>

// Runs the converter as separate child processes against one output folder, then checks their exit
// status, what they printed and what is left on disk. The tests draw PDFs whose text names the
// document and page, so a sheet or line found in an output can be traced to its input. A run is
// started without waiting and must be collected later, and its captured output is read after that.
// The tests that send signals first poll the output folder until a telltale file shows the run is
// under way.
extern char** environ;

using namespace sw::test;
namespace fs = std::filesystem;

namespace {

// A PDF whose page p draws "<label> page p", so every input's sheets are told apart.
std::string writeLabelledPdf(const fs::path& path, const std::string& label, int pages)
{
    fs::create_directories(path.parent_path());
    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    for (int p = 1; p <= pages; ++p) {
        // The label goes unescaped into a PDF literal string, so it must hold no parentheses or
        // backslashes.
        pdf.addPage(
            "BT /F1 12 Tf 72 720 Td (" + label + " page " + std::to_string(p) + ") Tj ET\n");
    }
    EXPECT_TRUE(pdf.writeTo(path));
    return path.string();
}

// The program running with these arguments, its output and errors going to files.
struct Started {
    pid_t pid = -1;
    std::string out;
    std::string err;
};

Started start(const std::vector<std::string>& args, const std::string& logs)
{
    // Counts on across calls and tests in this process, so runs sharing a logs folder get separate
    // files: out0.txt with err0.txt, then out1.txt with err1.txt. The increment sits in the second
    // use so that both names carry the same number. The logs folder must already exist, since
    // opening creates files but no directories.
    static int number = 0;
    Started run;
    run.out = logs + "/out" + std::to_string(number) + ".txt";
    run.err = logs + "/err" + std::to_string(number++) + ".txt";
    std::vector<std::string> all = {SHEETWRIGHT_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of the vector above, which must therefore be complete
    // before this loop and must not change until the spawn.
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    // The spawned program finds the end of its arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, run.out.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, run.err.c_str(), O_WRONLY | O_CREAT, 0600);
    EXPECT_EQ(posix_spawn(&run.pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// The exit status, or 128 + the signal that ended it.
int finish(const Started& run)
{
    int status = 0;
    // Blocks until the child ends and reaps it, so call it once per run. No test expects -1, so a
    // failed wait shows up as a wrong status.
    if (waitpid(run.pid, &status, 0) != run.pid) {
        return -1;
    }
    // Tells a run that was killed from one that caught a signal and left by itself: SIGKILL (9)
    // gives 137, a handled interrupt gives the program's own exit status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string trimmed(std::string text)
{
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

// Waits (at most 30 s) until a file matching `wanted` exists below folder and is not empty.
bool waitForFile(const fs::path& folder, const std::function<bool(const fs::path&)>& wanted)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code ec;
        // The other process creates and removes files during this walk, so errors go to ec instead
        // of throwing. An error ends this pass, and the outer loop starts a new one after a short
        // sleep.
        for (auto it = fs::recursive_directory_iterator(folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // If the file vanishes before its size is read, file_size returns the largest value,
            // which is above 0; the check of ec afterwards rejects that case.
            if (wanted(it->path()) && fs::file_size(it->path(), ec) > 0 && !ec) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Sheet count and first cell of each workbook as openpyxl reads them: "count\tA1".
std::map<std::string, std::string> readWithOpenpyxl(const std::vector<std::string>& paths)
{
    // The shell gets the script in single quotes, so the Python inside must use double quotes
    // throughout.
    std::string command
        = "/usr/bin/python3 -c 'import sys, warnings\n"
          "warnings.simplefilter(\"ignore\")\n"
          "import openpyxl\n"
          "for p in sys.argv[1:]:\n"
          "    b = openpyxl.load_workbook(p)\n"
          "    print(p, len(b.sheetnames), b.worksheets[0][\"A1\"].value, sep=\"\\t\")\n"
          "'";
    for (const std::string& p : paths) {
        // Quoted for the shell, which works for paths without a single quote in them.
        command += " '" + p + "'";
    }
    std::map<std::string, std::string> read;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return read;
    }
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        const std::string text = trimmed(line);
        const std::size_t tab = text.find('\t');
        // Splits at the first tab, so the path becomes the key and the rest, such as "2\treport-a
        // page 1", stays together as the value.
        read[text.substr(0, tab)] = text.substr(tab + 1);
    }
    ::pclose(pipe);
    return read;
}

// Reduces UTF-16 little-endian text to something searchable for ASCII: it skips the two bytes of
// the byte order mark, then keeps the low byte of each unit whose high byte is 0. The bytes 41 00
// give "A", while 13 20 gives "?".
std::string utf16Text(const std::string& bytes)
{
    std::string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        text.push_back(bytes[i + 1] == 0 ? bytes[i] : '?');
    }
    return text;
}

class SharedOutputFolder : public ::testing::Test {
protected:
    // Started programs inherit this process's environment, so the variable must be gone before the
    // first run.
    SharedOutputFolder() { unsetenv("SHEETWRIGHT_PASSWORD"); }

    UserHome home;
    TempDir dir;
};

} // namespace

TEST_F(SharedOutputFolder, EightRunsAtOnceEachWriteTheirOwnWholeOutput)
{
    if (!fs::exists("/usr/bin/python3")) {
        GTEST_SKIP() << "/usr/bin/python3 (with openpyxl) is not installed";
    }
    struct Input {
        std::string pdf;
        std::string label;
        int pages;
        const char* format;
    };
    // Two different PDFs named report.pdf, each converted to both formats at once, among
    // four other PDFs.
    std::vector<Input> inputs;
    // Gives doc0 with one page up to doc3 with four, so the sheet counts differ too.
    for (int k = 0; k < 4; ++k) {
        const std::string label = "doc" + std::to_string(k);
        inputs.push_back({writeLabelledPdf(dir.file("in/" + label + ".pdf"), label, k + 1), label,
            k + 1, "xlsx"});
    }
    for (const auto& [folder, pages] : {std::pair {"a", 2}, std::pair {"b", 3}}) {
        const std::string label = std::string("report-") + folder;
        const std::string pdf
            = writeLabelledPdf(dir.file(std::string(folder) + "/report.pdf"), label, pages);
        inputs.push_back({pdf, label, pages, "xlsx"});
        inputs.push_back({pdf, label, pages, "csv"});
    }
    // The user's own files named like the container and the work folder.
    const fs::path out = dir / "out";
    fs::create_directories(out / "report/~SheetwrightFiles");
    const std::string userZip = dir.write("out/ziptest.zip", "the user's own").string();
    const std::string userWork
        = dir.write("out/report/~SheetwrightFiles/mine.txt", "mine").string();
    const std::string logs = dir / "logs";
    fs::create_directories(logs);

    // Kept across the rounds, so a later round that printed a path from an earlier one would fail
    // the insert below.
    std::set<std::string> written;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<Started> runs;
        for (const Input& input : inputs) {
            // All eight are started before the first is waited for, which is what makes them
            // overlap.
            runs.push_back(start({"convert", "-f", input.format, "-d", out, input.pdf}, logs));
        }
        std::vector<std::string> workbooks;
        std::map<std::string, const Input*> inputOf;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(finish(runs[i]), 0) << readFile(runs[i].err);
            EXPECT_EQ(readFile(runs[i].err), "");
            const std::string path = trimmed(readFile(runs[i].out));
            ASSERT_TRUE(fs::is_regular_file(path)) << path;
            EXPECT_TRUE(written.insert(path).second) << path << " was printed twice";
            inputOf[path] = &inputs[i];
            if (std::string(inputs[i].format) == "xlsx") {
                workbooks.push_back(path);
            } else {
                const std::string text = utf16Text(readFile(path));
                // Three is the larger page count of the two reports. For report-a, with two pages,
                // "page 3" must be absent; for report-b it must be there.
                for (int p = 1; p <= 3; ++p) {
                    const std::string line = inputs[i].label + " page " + std::to_string(p);
                    EXPECT_EQ(text.find(line) != std::string::npos, p <= inputs[i].pages)
                        << path << ": " << text;
                }
                EXPECT_EQ(text.find(inputs[i].label == "report-a" ? "report-b" : "report-a"),
                    std::string::npos)
                    << path << " holds the other PDF's text";
            }
        }
        const auto read = readWithOpenpyxl(workbooks);
        for (const std::string& path : workbooks) {
            const Input& input = *inputOf[path];
            const auto found = read.find(path);
            ASSERT_NE(found, read.end()) << path << " does not open in openpyxl";
            // One sheet per page, with the first page's text in A1: doc2 must read "3\tdoc2 page
            // 1".
            EXPECT_EQ(found->second, std::to_string(input.pages) + "\t" + input.label + " page 1")
                << path;
        }
    }
    EXPECT_EQ(written.size(), 3 * inputs.size());
    EXPECT_EQ(readFile(userZip), "the user's own");
    EXPECT_EQ(readFile(userWork), "mine");
    // Whatever no run printed must be exactly what was set up beforehand, folders included.
    std::set<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!written.count(entry.path().string())) {
            left.insert(fs::relative(entry.path(), out).string());
        }
    }
    EXPECT_EQ(left,
        (std::set<std::string> {"ziptest.zip", "report", "report/~SheetwrightFiles",
            "report/~SheetwrightFiles/mine.txt"}))
        << "no work folder or temporary file stays";
}

TEST_F(SharedOutputFolder, ARunKilledMidwayLeavesNothingTheNextSameNamedRunTakesUp)
{
    // Long enough that the run is still busy when the signal arrives; the second PDF shares the
    // file name doc.pdf, so both runs want the same names in the output folder.
    const std::string big = writeLabelledPdf(dir.file("big/doc.pdf"), "big", 3000);
    const std::string small = writeLabelledPdf(dir.file("small/doc.pdf"), "small", 1);
    const fs::path out = dir / "out";
    fs::create_directories(out);
    const Started killed = start({"convert", "-q", "-d", out, big}, dir.path());
    const bool working = waitForFile(out, [](const fs::path& p) {
        // Written in the package, or deflated by a page worker.
        return p.filename() == "sheet1.xml" || p.filename() == "sheet1.deflated";
    });
    // Kill and collect come before the assertion on the wait, because a failed ASSERT returns at
    // once and would leave the big conversion running.
    kill(killed.pid, SIGKILL);
    EXPECT_EQ(finish(killed), 128 + SIGKILL);
    ASSERT_TRUE(working) << "the big conversion never wrote its first sheet";
    // Without this leftover the checks below would prove nothing about the next run.
    ASSERT_TRUE(fs::exists(out / "doc/~SheetwrightFiles")) << "the killed run left its folder";

    const Started next = start({"convert", "-d", out, small}, dir.path());
    ASSERT_EQ(finish(next), 0) << readFile(next.err);
    const std::string path = trimmed(readFile(next.out));
    const Workbook book = readWorkbook(path);
    ASSERT_TRUE(book.ok) << book.error;
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_FALSE(book.find(0, "small page 1").empty());
    // Sheets taken over from the 3000-page run would push the number of entries past this bound.
    EXPECT_LT(book.entries.size(), 12u) << "only the parts of a one-sheet workbook";
    EXPECT_FALSE(fs::exists(out / "doc")) << "the dead run's folder is gone";
    EXPECT_NE(readFile(home.dataFile("SHEETWRIGHT.log"))
                  .find("Removed the work folder " + (out / "doc/~SheetwrightFiles").string()
                      + " of process " + std::to_string(killed.pid)),
        std::string::npos);
}

TEST_F(SharedOutputFolder, AnInterruptedCsvRunLeavesNoFile)
{
    const std::string big = writeLabelledPdf(dir.file("doc.pdf"), "big", 3000);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const fs::path out = dir / ("out" + std::to_string(signal));
        fs::create_directories(out);
        const Started run = start({"convert", "-f", "csv", "-d", out, big}, dir.path());
        // Waiting for a CSV file with content means there is partial output to clean up when the
        // signal comes.
        const bool writing
            = waitForFile(out, [](const fs::path& p) { return p.extension() == ".csv"; });
        kill(run.pid, signal);
        // Status 1 shows the program handled the signal and exited by itself; dying of SIGINT
        // would give 130.
        EXPECT_EQ(finish(run), 1);
        ASSERT_TRUE(writing) << "the conversion never wrote its first page";
        EXPECT_EQ(trimmed(readFile(run.err)),
            "sheetwright convert: " + big + ": interrupted; no output written");
        EXPECT_EQ(readFile(run.out), "");
        EXPECT_TRUE(fs::is_empty(out)) << "no part of a file, no work folder";
    }
}

// An interrupt while a file's one page converts (a page of 200,000 words takes seconds) is
// honoured within that page, by each signal: no output, exit status 1. (The formats with a
// work folder, which shows when the page has begun.)
TEST_F(SharedOutputFolder, AnInterruptWithinAPageStopsItThere)
{
    const std::string dense = (dir / "dense.pdf");
    ASSERT_TRUE(writeDensePdf("random", 200000, dense));
    // Each signal appears once, which also keeps the folder names built from its number distinct.
    for (const auto& [signal, format] : std::vector<std::pair<int, std::string>> {
             {SIGINT, "xlsx"}, {SIGTERM, "csv"}, {SIGHUP, "xlsx"}}) {
        SCOPED_TRACE(std::string(strsignal(signal)) + " " + format);
        const fs::path out = dir / ("out" + std::to_string(signal));
        fs::create_directories(out);
        const Started run = start({"convert", "-f", format, "-d", out, dense}, dir.path());
        // The run has made its work folder: it is in its page, which takes seconds.
        const bool started = waitForFile(
            out, [](const fs::path& p) { return p.filename() == ".sheetwright-owner"; });
        kill(run.pid, signal);
        EXPECT_EQ(finish(run), 1);
        ASSERT_TRUE(started) << "the conversion never started";
        EXPECT_EQ(trimmed(readFile(run.err)),
            "sheetwright convert: " + dense + ": interrupted; no output written");
        EXPECT_EQ(readFile(run.out), "");
        EXPECT_TRUE(fs::is_empty(out)) << "no output, no work folder";
    }
}
