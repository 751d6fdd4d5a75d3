// `convert -j N`: files converted at once in worker processes of the real program, their
// results written whole and in the order given, Ctrl-C reaching every worker, and a worker's
// end costing only the file it had in hand.

#include "tests/support/FileBytes.h"
#include "tests/support/NumberedPdf.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"
#include "tests/support/WorkbookReader.h"

#include "cli/ChildProcess.h"
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>

using namespace sw;
using namespace sw::test;
namespace fs = std::filesystem;

namespace {

// The fixture gives each test its own home and folder. The first test calls runCli inside the test
// process and compares both streams as strings. The other three start the program itself, wait
// until its workers have visibly begun, send a signal to the batch or to one worker, and then
// check what is left of the run.
class ParallelConvert : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so every test starts without this variable,
    // whatever the calling shell has set.
    ParallelConvert() { unsetenv("SHEETWRIGHT_PASSWORD"); }

    UserHome home;
    TempDir dir;
};

// Which of the files a line of the standard error is about: a failure starts with
// "sheetwright convert: FILE: ", a progress line with the file's name and ends with its pages
// ("] 3/3 pages"). -1 for neither.
int fileOfLine(
    const std::string& line, const std::vector<std::string>& files, const std::vector<int>& pages)
{
    // The first match wins, so files of the same name must differ in page count: with counts 4, 2
    // and 3 for three files called report.pdf, a line ending in "] 2/2 pages" can only mean the
    // second of them. pages needs an entry for each file.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string name = fs::path(files[i]).filename().string();
        const std::string count = std::to_string(pages[i]);
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test. The "] " before the count keeps "14/4" from passing for "4/4".
        if (line.rfind("sheetwright convert: " + files[i] + ": ", 0) == 0
            || (line.rfind(name + " [", 0) == 0
                && line.find("] " + count + "/" + count + " pages") != std::string::npos)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The child of parent that holds path open, or -1.
pid_t childHolding(pid_t parent, const fs::path& path)
{
    // A child may end between being listed and being looked at. With the error code, opening its
    // folder then gives an empty range instead of throwing, and a link that cannot be read gives
    // an empty path, which matches nothing.
    std::error_code error;
    for (const pid_t child : childrenOf(parent)) {
        const fs::path fds = "/proc/" + std::to_string(child) + "/fd";
        for (const auto& fd : fs::directory_iterator(fds, error)) {
            // The kernel's link names the resolved file and the comparison is by path text, so
            // callers pass a canonical path.
            if (fs::read_symlink(fd.path(), error) == path) {
                return child;
            }
        }
    }
    // This is also the answer while the file is not open yet, so callers ask again until a
    // deadline.
    return -1;
}

} // namespace

TEST_F(ParallelConvert, WritesEachFilesResultsWholeInTheOrderGiven)
{
    // Three PDFs of the same name from different folders convert into one folder at the same
    // time: each keeps its own pages.
    for (const char* folder : {"x", "y", "z"}) {
        fs::create_directories(dir.file(folder));
    }
    const std::vector<std::string> files = {
        writeNumberedPdf(dir.file("x/report.pdf"), 4).string(),
        dir.file("missing.pdf").string(),
        writeNumberedPdf(dir.file("y/report.pdf"), 2).string(),
        dir.write("notes.pdf", "plain words\n").string(),
        writeNumberedPdf(dir.file("z/report.pdf"), 3).string(),
        writeNumberedPdf(dir.file("other.pdf"), 1).string(),
    };
    // Pages by index into files; 0 marks the two inputs that must fail, one missing and one that
    // is no PDF.
    const std::vector<int> sheets = {4, 0, 2, 0, 3, 1};
    ConvertCommand::Terminal terminal;
    terminal.childProcesses = true;
    terminal.progressBars = true;
    std::vector<std::string> args = {"convert", "-j", "3", "--thousands=dot", "-d", dir / "out"};
    args.insert(args.end(), files.begin(), files.end());
    std::ostringstream out;
    std::ostringstream err;
    // Two failures among six files are enough for the failure status, though the other four
    // convert.
    EXPECT_EQ(runCli(args, out, err, terminal), exitFailure);

    // One path a converted file, in the order given, each holding that file's pages.
    const std::vector<std::string> written = lines(out.str());
    // Failed files print no path, so next advances apart from i: files 0, 2, 4 and 5 take paths 0,
    // 1, 2 and 3, and next ends at 4.
    std::size_t next = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (sheets[i] == 0) {
            continue;
        }
        ASSERT_LT(next, written.size()) << out.str();
        SCOPED_TRACE(files[i] + " -> " + written[next]);
        EXPECT_EQ(fs::path(written[next]).parent_path(), fs::path(dir / "out"));
        const Workbook book = readWorkbook(written[next++]);
        ASSERT_TRUE(book.ok) << book.error;
        EXPECT_EQ(static_cast<int>(book.sheets.size()), sheets[i]);
        // Sheets count from 0 and pages from 1: the four-page file must show "Page 4" on sheet 3.
        EXPECT_FALSE(book.find(sheets[i] - 1, "Page " + std::to_string(sheets[i])).empty());
    }
    EXPECT_EQ(next, written.size());

    // Below the live line, the final progress line of each converted file and the reason of
    // each failed one, in the order given.
    std::string shown = err.str();
    std::vector<int> order;
    for (std::string line : lines(shown)) {
        // A live line is redrawn after a carriage return, so only the text behind the last one
        // counts: "a\rb" becomes "b". A line without one is kept whole.
        line.erase(0, line.rfind('\r') == std::string::npos ? 0 : line.rfind('\r') + 1);
        if (line.find_first_not_of(' ') == std::string::npos) {
            continue;
        }
        order.push_back(fileOfLine(line, files, sheets));
        EXPECT_NE(order.back(), -1) << line;
    }
    // Comparing the whole list also catches a file reported twice or not at all.
    EXPECT_EQ(order, (std::vector<int> {0, 1, 2, 3, 4, 5})) << shown;
    EXPECT_NE(
        shown.find("sheetwright convert: " + files[1] + ": no such file\n"), std::string::npos);
    EXPECT_NE(
        shown.find("sheetwright convert: " + files[3] + ": not a PDF file\n"), std::string::npos);

    int workbooks = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir / "out")) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.rfind("~Sheetwright", 0), std::string::npos) << "a work folder stays";
        workbooks += entry.path().extension() == ".xlsx" ? 1 : 0;
    }
    // Four files, one for each non-zero entry of sheets, show that the three reports did not
    // overwrite each other.
    EXPECT_EQ(workbooks, 4);
}

TEST_F(ParallelConvert, InterruptStopsEveryChildAndLeavesNoWorkFolder)
{
    // The two long files keep both workers busy, so the small one is still waiting its turn when
    // the signal comes.
    const std::string big1 = writeNumberedPdf(dir.file("big1.pdf"), 4000).string();
    const std::string big2 = writeNumberedPdf(dir.file("big2.pdf"), 4000).string();
    const std::string small = writeNumberedPdf(dir.file("small.pdf"), 1).string();
    const std::string out = dir / "out";
    ChildProcess batch;
    ASSERT_EQ(
        batch.start({SHEETWRIGHT_PROGRAM, "convert", "-j", "2", "-d", out, big1, big2, small}, ""),
        "");

    // Once both children work on their files, Ctrl-C reaches this process alone.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!(fs::exists(out + "/big1/~SheetwrightFiles")
               && fs::exists(out + "/big2/~SheetwrightFiles"))
        && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    batch.signal(SIGINT);
    // The output is read to its end before the wait, because a program blocked on a full pipe
    // would never exit.
    while (!batch.outputEnded()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        batch.readAvailable();
    }
    const int status = batch.wait();
    // The program must exit by itself rather than die of the signal; WEXITSTATUS has a meaning
    // only in that case.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), exitFailure);
    EXPECT_EQ(batch.output(), "");
    EXPECT_EQ(lines(batch.errors()),
        (std::vector<std::string> {
            "sheetwright convert: " + big1 + ": interrupted; no output written",
            "sheetwright convert: " + big2 + ": interrupted; no output written",
            "sheetwright convert: interrupted; " + small
                + " and the files after it were not "
                  "converted",
        }));
    // is_empty throws for a path that does not exist, so the output folder itself has to remain,
    // without the big1 and big2 folders seen above.
    EXPECT_TRUE(fs::is_empty(out)) << "no output and no work folder stays";
}

TEST_F(ParallelConvert, AWorkerThatDiesFailsItsFileAloneAndTheFilesLeftStillConvert)
{
    // The canonical form is what childHolding compares with; it can be taken only once the file
    // exists.
    const fs::path big = fs::canonical(writeNumberedPdf(dir.file("big.pdf"), 4000));
    std::vector<std::string> args
        = {SHEETWRIGHT_PROGRAM, "convert", "-j", "2", "-d", dir / "out", big.string()};
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf", "d.pdf"}) {
        args.push_back(writeNumberedPdf(dir.file(name), 1).string());
    }
    ChildProcess batch;
    ASSERT_EQ(batch.start(args, ""), "");

    // The worker that has the big file open dies in the middle of it.
    pid_t worker = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (worker == -1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        batch.readAvailable();
        // The worker is found by the file it holds, since nothing here tells which child was given
        // which file.
        worker = childHolding(batch.processId(), big);
    }
    // This must stop the test before the kill: a process id of -1 would send SIGKILL to every
    // process the user may signal.
    ASSERT_NE(worker, -1) << "no worker opened " << big;
    ::kill(worker, SIGKILL);
    while (!batch.outputEnded()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        batch.readAvailable();
    }
    const int status = batch.wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), exitFailure);
    // One path for each of the four small files and none for the big one.
    EXPECT_EQ(lines(batch.output()).size(), 4U) << batch.output();
    EXPECT_NE(batch.errors().find("sheetwright convert: " + big.string()
                  + ": the conversion ended on signal 9 (Killed)\n"),
        std::string::npos)
        << batch.errors();
}

TEST_F(ParallelConvert, AKilledBatchTakesItsWorkersWithIt)
{
    const std::string big1 = writeNumberedPdf(dir.file("big1.pdf"), 4000).string();
    const std::string big2 = writeNumberedPdf(dir.file("big2.pdf"), 4000).string();
    const std::string out = dir / "out";
    ChildProcess batch;
    ASSERT_EQ(
        batch.start({SHEETWRIGHT_PROGRAM, "convert", "-j", "2", "-d", out, big1, big2}, ""), "");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    pid_t first = -1;
    pid_t second = -1;
    // Both ids are looked up afresh in each pass, so the loop ends early only when one pass finds
    // both workers.
    while ((first == -1 || second == -1) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        batch.readAvailable();
        first = childHolding(batch.processId(), fs::canonical(big1));
        second = childHolding(batch.processId(), fs::canonical(big2));
    }
    ASSERT_NE(first, -1);
    ASSERT_NE(second, -1);

    // kill -9 of the batch: its workers stop too, and clean up after themselves.
    batch.signal(SIGKILL);
    // This collects the batch alone. The workers are its children, not this process's, so their
    // end has to be read from /proc.
    batch.wait();
    // A stat line reads like "123 (name) S ...". The name may itself hold a parenthesis, hence the
    // search from the back. No line means the process is gone; state Z means it has ended and only
    // waits to be collected.
    const auto gone = [](pid_t pid) {
        std::string stat;
        std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/stat"), stat);
        const std::size_t nameEnd = stat.rfind(')');
        return nameEnd == std::string::npos || stat.compare(nameEnd, 4, ") Z ") == 0;
    };
    // The deadline is the one set before the search for the workers, so both waits share its 60
    // seconds.
    while (!(gone(first) && gone(second)) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(gone(first) && gone(second)) << "a worker goes on without its batch";
    EXPECT_TRUE(fs::is_empty(out)) << "no output and no work folder stays";
}
