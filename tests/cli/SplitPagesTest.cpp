// `convert -j N` on one document: its pages split over page workers of the real program give
// the outputs one process gives, part for part and byte for byte, in every format; a worker
// that dies fails the file cleanly, and Ctrl-C stops every worker.

#include "tests/support/FileBytes.h"
#include "tests/support/NumberedPdf.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"
#include "tests/support/WorkbookReader.h"

#include "cli/ChildProcess.h"
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <thread>

using namespace sw;
using namespace sw::test;
namespace fs = std::filesystem;

namespace {

// 24 pages that carry what crosses pages: numbers whose convention a later page tells (the
// evidence is read ahead), dates whose order one page tells, fonts, sizes and colours that
// first appear on different pages (two neighbours bring the same new one), ruled tables
// (borders) with a box of two lines (a wrapped cell), an empty page.
fs::path writeVariedPdf(const fs::path& path)
{
    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    pdf.addStandardFont("F2", "Times-Bold");
    pdf.addStandardFont("F3", "Courier");
    for (int p = 1; p <= 24; ++p) {
        if (p == 10) {
            pdf.addPage("");
            continue;
        }
        const std::string n = std::to_string(p);
        const std::string font = p % 3 == 0 ? "F2" : (p % 7 == 0 ? "F3" : "F1");
        const double size = 9 + p % 4;
        std::string content = PdfBuilder::text(font, 14, 72, 740, "Page " + n);
        const std::string number = p == 1 ? "1.234"
            : p == 6                      ? "2.345,50"
            : p == 12                     ? "03/04/2026"
            : p == 15                     ? "25/04/2026"
                                          : n + "," + std::to_string(100 + p);
        const char* colour = p % 5 == 0 ? "1 0 0 rg " : "0 g ";
        for (int row = 0; row < 4; ++row) {
            const double y = 700 - 20.0 * row;
            content += std::string("q ") + colour
                + PdfBuilder::text(font, size, 72, y, "item " + n + "-" + std::to_string(row))
                + "Q " + PdfBuilder::text("F1", size, 300, y, row == 1 ? number : "12.5%");
        }
        if (p % 4 == 1) {
            for (int row = 0; row <= 4; ++row) {
                content += PdfBuilder::line(70, 714 - 20.0 * row, 400, 714 - 20.0 * row, 0.5);
            }
            content += PdfBuilder::line(70, 594, 400, 594, 0.5);
            for (const double x : {70.0, 290.0, 400.0}) {
                content += PdfBuilder::line(x, 594, x, 714, 0.5);
            }
            content += PdfBuilder::text(font, size, 72, 620, "note " + n)
                + PdfBuilder::text(font, size, 72, 606, "carried on");
        }
        pdf.addPage(content);
    }
    EXPECT_TRUE(pdf.writeTo(path));
    return path;
}

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

ProgramRun runProgram(const std::vector<std::string>& args)
{
    ChildProcess child;
    std::vector<std::string> argv = {SHEETWRIGHT_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    ProgramRun run;
    if (!child.start(argv, "").empty()) {
        return run;
    }
    while (!child.outputEnded()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        child.readAvailable();
    }
    const int status = child.wait();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = child.output();
    run.err = child.errors();
    return run;
}

// The workbook's parts, with the times of the document properties masked.
std::vector<std::pair<std::string, std::string>> partsOf(const std::string& path)
{
    static const std::regex times("(<dcterms:(created|modified)[^>]*>)[^<]*(</dcterms:)");
    std::vector<std::pair<std::string, std::string>> parts = readEntries(path);
    for (auto& [name, bytes] : parts) {
        bytes = std::regex_replace(bytes, times, "$1$3");
    }
    return parts;
}

// The page workers of process parent, by their process ids.
std::vector<pid_t> pageWorkersOf(pid_t parent)
{
    std::vector<pid_t> workers;
    for (const pid_t child : childrenOf(parent)) {
        const std::string command = readFile("/proc/" + std::to_string(child) + "/cmdline");
        if (command.find("page-worker") != std::string::npos) {
            workers.push_back(child);
        }
    }
    return workers;
}

class SplitPages : public ::testing::Test {
protected:
    SplitPages() { unsetenv("SHEETWRIGHT_PASSWORD"); }

    // Converts pdf with -j 1 and with -j 4 into fresh folders; the two outputs.
    std::pair<std::string, std::string> convertBoth(
        const fs::path& pdf, const std::vector<std::string>& format)
    {
        std::pair<std::string, std::string> outputs;
        for (const char* jobs : {"1", "4"}) {
            const fs::path out = dir / ("out" + std::to_string(++runs));
            std::vector<std::string> args = {"convert", "-q", "--thousands", "auto", "-j", jobs};
            args.insert(args.end(), format.begin(), format.end());
            args.insert(args.end(), {"-d", out.string(), pdf.string()});
            const ProgramRun run = runProgram(args);
            EXPECT_EQ(run.status, 0) << run.err;
            std::string written;
            for (const auto& entry : fs::directory_iterator(out)) {
                EXPECT_TRUE(written.empty()) << "one output, no work folder left";
                written = entry.path().string();
            }
            (jobs[0] == '1' ? outputs.first : outputs.second) = written;
        }
        return outputs;
    }

    UserHome home;
    TempDir dir;
    int runs = 0;
};

TEST_F(SplitPages, GivesTheOutputsOfOneProcessInEveryFormat)
{
    std::vector<fs::path> pdfs = {writeVariedPdf(dir.file("varied.pdf"))};
    const fs::path manual = "/usr/share/doc/r-doc-pdf/manual/R-data.pdf";
    if (fs::exists(manual)) {
        pdfs.push_back(manual);
    }
    for (const fs::path& pdf : pdfs) {
        SCOPED_TRACE(pdf.string());
        const auto [oneBook, splitBook] = convertBoth(pdf, {"-f", "xlsx"});
        const auto parts = partsOf(oneBook);
        ASSERT_GT(parts.size(), 10u);
        EXPECT_TRUE(parts == partsOf(splitBook)) << "a part differs";
        if (pdf.filename() == "varied.pdf") {
            // The wrapped cells' format records went through the placement too.
            const auto styles = std::find_if(parts.begin(), parts.end(),
                [](const auto& part) { return part.first == "xl/styles.xml"; });
            ASSERT_NE(styles, parts.end());
            EXPECT_NE(styles->second.find("wrapText=\"1\""), std::string::npos);
        }
        for (const std::vector<std::string>& format : {std::vector<std::string> {"-f", "csv"},
                 {"-f", "csv", "--csv", "utf8"}, {"-f", "json"}}) {
            SCOPED_TRACE(format.back());
            const auto [one, split] = convertBoth(pdf, format);
            EXPECT_EQ(readFile(one), readFile(split));
        }
    }
    // The split runs did split: each named its workers in the log.
    const std::string log = readFile(home.dataFile("SHEETWRIGHT.log"));
    EXPECT_NE(log.find("4 page workers: 24 of 24 pages handed over"), std::string::npos) << log;
}

// Starts a conversion of a long document over two workers and waits until both run.
struct LongRun {
    ChildProcess parent;
    std::vector<pid_t> workers;
};

void startLongRun(LongRun& run, const fs::path& pdf, const fs::path& out)
{
    ASSERT_EQ(
        run.parent.start(
            {SHEETWRIGHT_PROGRAM, "convert", "-j", "2", "-d", out.string(), pdf.string()}, ""),
        "");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (run.workers.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        run.parent.readAvailable();
        run.workers = pageWorkersOf(run.parent.processId());
    }
    ASSERT_EQ(run.workers.size(), 2u) << run.parent.errors();
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // pages are under way
}

int endOf(LongRun& run)
{
    while (!run.parent.outputEnded()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        run.parent.readAvailable();
    }
    const int status = run.parent.wait();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SplitPages, AWorkerThatDiesFailsTheFileAndLeavesNothing)
{
    const fs::path pdf = fs::canonical(writeNumberedPdf(dir.file("long.pdf"), 3000));
    const fs::path out = dir / "out";
    LongRun run;
    startLongRun(run, pdf, out);
    ::kill(run.workers[1], SIGKILL);
    EXPECT_EQ(endOf(run), exitFailure);
    EXPECT_EQ(run.parent.errors(),
        "sheetwright convert: " + pdf.string() + ": a page worker ended on signal 9 (Killed)\n");
    EXPECT_EQ(run.parent.output(), "");
    EXPECT_TRUE(fs::is_empty(out)) << "no output and no work folder stays";
    EXPECT_NE(::kill(run.workers[0], 0), 0) << "the other worker is gone too";
}

TEST_F(SplitPages, CtrlCStopsEveryWorker)
{
    const fs::path pdf = fs::canonical(writeNumberedPdf(dir.file("long.pdf"), 3000));
    const fs::path out = dir / "out";
    LongRun run;
    startLongRun(run, pdf, out);
    // A terminal's Ctrl-C reaches the whole group; the conversion stops its workers.
    for (const pid_t worker : run.workers) {
        ::kill(worker, SIGINT);
    }
    run.parent.signal(SIGINT);
    EXPECT_EQ(endOf(run), exitFailure);
    EXPECT_EQ(run.parent.errors(),
        "sheetwright convert: " + pdf.string() + ": interrupted; no output written\n");
    EXPECT_TRUE(fs::is_empty(out)) << "no output and no work folder stays";
    for (const pid_t worker : run.workers) {
        EXPECT_NE(::kill(worker, 0), 0) << "worker " << worker << " still runs";
    }
}

} // namespace
