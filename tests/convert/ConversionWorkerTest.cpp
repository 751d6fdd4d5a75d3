/*
 * Runs the conversion worker on small numbered PDFs in a temporary folder and checks what a user
 * would see: cell texts, output files, logged lines and return codes. The fixture links a
 * recording task store and a control block to one run object. A test adds rows, hooks callbacks
 * such as pageDone to press stop, exit or delete at an exact page, calls runConversion, then reads
 * the store and the output folder. runConversion returns 0 when the list was worked through, 1
 * when a stop or an exit cut it short, and 2 for a null run.
 */
#include "tests/support/FileBytes.h"
#include "tests/support/NumberedPdf.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"
#include "tests/support/WorkbookReader.h"

#include "convert/ConversionRun.h"
#include "convert/MemoryTaskStore.h"
#include "foundation/LxLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

using namespace sw;
using namespace sw::test;
namespace fs = std::filesystem;

namespace {

// A task list that records what the worker writes and lets a test act at given moments, the
// way the window's buttons would.
class RecordingStore : public MemoryTaskStore {
public:
    struct Write {
        int row;
        int column;
        std::string text;
    };

    // The cell is stored first, then the write is recorded, and the hook comes last, so a hook
    // that reads the store or the history finds this write already there.
    void setCell(int row, int column, const std::string& text) override
    {
        MemoryTaskStore::setCell(row, column, text);
        writes.push_back({row, column, text});
        if (onWrite) {
            onWrite(row, column, text);
        }
    }
    void openPath(const std::string& path, int mode) override
    {
        // Path and mode are joined into one string so that a test compares both at once, as in the
        // workbook's path followed by "|0".
        opened.push_back(path + "|" + std::to_string(mode));
    }
    void resetConvertButton() override { ++buttonResets; }

    // The texts written into one column of a row, in order.
    std::vector<std::string> written(int row, int column) const
    {
        // Texts a row was added with do not appear here, since only setCell records: a row added
        // as "Ready!" that converts gives just "Converting" and "Success!".
        std::vector<std::string> texts;
        for (const Write& w : writes) {
            if (w.row == row && w.column == column) {
                texts.push_back(w.text);
            }
        }
        return texts;
    }

    // Row numbers are kept as they were at the time of the write. After removeRow the following
    // rows move up, so writes for two different tasks can stand under one number.
    std::vector<Write> writes;
    std::vector<std::string> opened;
    int buttonResets = 0;
    std::function<void(int, int, const std::string&)> onWrite;
};

// Builds a row as it looks before a run: status "Ready!" and an empty indicator. The page count is
// taken from the caller and not read from the file, so it has to agree with the PDF the test
// wrote.
MemoryTaskStore::Row task(const std::string& file, int pageCount, const std::string& range,
    const std::string& format, int taskId)
{
    MemoryTaskStore::Row row;
    row[TaskColumn::FileName] = fs::path(file).filename().string();
    row[TaskColumn::PageCount] = std::to_string(pageCount);
    row[TaskColumn::PageRange] = range;
    row[TaskColumn::Indicator] = "";
    row[TaskColumn::Format] = format;
    row[TaskColumn::Status] = "Ready!";
    row[TaskColumn::File] = file;
    row[TaskColumn::taskid] = std::to_string(taskId);
    return row;
}

class WorkerTest : public ::testing::Test {
protected:
    // The output folder is made here because outputs() iterates over it, and a directory iterator
    // throws when the folder does not exist. The run object only points to the store and the
    // control block; a test may swap in its own store, which must then live through the run.
    WorkerTest()
    {
        control.setRunOutputFolder(dir / "out");
        fs::create_directories(dir / "out");
        run.tasks = &store;
        run.control = &control;
    }
    std::string pdf(const std::string& name, int pages, const std::set<int>& blank = {})
    {
        // The PDF goes beside the output folder, not into it, so a source is never counted by
        // outputs(). Asking for the same name again writes to the same path.
        return writeNumberedPdf(dir.file(name), pages, blank).string();
    }
    // Folders are listed as well as files, so a work folder left behind makes a count or an
    // emptiness check fail. The names are sorted because directory iteration has no set order.
    std::vector<std::string> outputs() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir / "out")) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    UserHome home;
    TempDir dir;
    RecordingStore store;
    RunControl control;
    ConversionRun run;
};

} // namespace

// Fractions are cut, not rounded: 2 of 3 is 66.67 and shows 66%. The last page stops at 99%
// because 100% is written only after the output is finished; a task that fails while packing stays
// at 99%.
TEST(WorkerProgress, PercentOfThePageNumberTruncatedAndTheLastPageShows99)
{
    const struct {
        int page;
        int count;
        const char* text;
    } cases[] = {
        {29, 100, "28%"}, // 29 / 100 * 100.0 is 28.999...
        {1, 10, "10%"},
        {5, 10, "50%"},
        {1, 3, "33%"},
        {2, 3, "66%"},
        {99, 100, "99%"},
        {10, 10, "99%"},
        {1, 1, "99%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(progressText(c.page, c.count), c.text) << c.page << " of " << c.count;
    }
}

TEST_F(WorkerTest, ConvertsEachTaskAndShowsProgressThenSuccess)
{
    const std::string ten = pdf("ten.pdf", 10);
    store.addRow(task(ten, 10, "5,1", "xlsx", 1));
    store.addRow(task(ten, 10, "9-10", "txt", 2));
    // The run gets its settings by calling this function. With this record the finished workbook
    // is opened, which the check of store.opened relies on.
    run.preferences = [] { return SettingsRecord {0, ThousandsMode::Comma, 1}; };

    EXPECT_EQ(runConversion(&run), 0);
    EXPECT_EQ(control.idle, 1);
    EXPECT_EQ(store.buttonResets, 1);

    // The page list is ascending: page 1 first (10%), then page 5 (50%).
    EXPECT_EQ(
        store.written(0, TaskColumn::Indicator), (std::vector<std::string> {"10%", "50%", "100%"}));
    EXPECT_EQ(store.written(0, TaskColumn::Status),
        (std::vector<std::string> {"Converting", "Success!"}));
    const std::string workbook = store.cell(0, TaskColumn::File_dst);
    EXPECT_TRUE(readWorkbook(workbook).ok);
    EXPECT_EQ(store.opened, std::vector<std::string> {workbook + "|0"})
        << "a workbook opens when the preference asks; a CSV does not";

    // Pages 9 and 10 of 10 give 90% and the capped 99%; the 100% is the separate write at the end.
    // The percentage follows the page number, not the share of the chosen pages, so it does not
    // begin near zero.
    EXPECT_EQ(
        store.written(1, TaskColumn::Indicator), (std::vector<std::string> {"90%", "99%", "100%"}));
    EXPECT_EQ(store.cell(1, TaskColumn::Status), "Success!");
    const std::string csv = store.cell(1, TaskColumn::File_dst);
    EXPECT_EQ(fs::path(csv).extension(), ".csv");
    EXPECT_EQ(outputs().size(), 2u);
}

TEST_F(WorkerTest, SkippedAndFailedTasksSayWhyAndTheRunGoesOn)
{
    const std::string three = pdf("three.pdf", 3);
    // Rows the worker skips, saying why, and converts nothing of.
    const struct {
        const char* range;
        const char* format;
        const char* reason;
    } skipped[] = {
        {"Error Page!", "xlsx", "page range 1-5: this 3-page document has no page 5"},
        {"1", "pdf", "no output format \"pdf\""},
        {"1", "", "no output format \"\""},
    };
    for (const auto& s : skipped) {
        MemoryTaskStore::Row row = task(three, 3, s.range, s.format, store.rowCount() + 1);
        // The range column of the first case holds only the marker "Error Page!", so the "1-5"
        // quoted in its reason comes from this column. Page 5 is named because the document ends
        // at page 3.
        row[TaskColumn::pagerangelegal] = "1-5";
        store.addRow(row);
    }
    // The skipped rows must be added before this one: its index, 3, is also their number, and the
    // loop below uses it as its limit while indexing the table by row.
    const int missing = store.addRow(task(dir / "missing.pdf", 3, "1", "xlsx", 10));
    const int after = store.addRow(task(three, 3, "1", "xlsx", 11));
    std::vector<std::string> reasons;
    run.taskFailed = [&](int row, const std::string& reason) {
        reasons.push_back(std::to_string(row) + ": " + reason);
    };

    EXPECT_EQ(runConversion(&run), 0);
    EXPECT_EQ(control.idle, 1);
    EXPECT_EQ(store.buttonResets, 1);
    for (int row = 0; row < missing; ++row) {
        // "Skipped" has to be the only status written: the row never passes through "Converting",
        // and its indicator is not touched.
        EXPECT_EQ(store.written(row, TaskColumn::Status), std::vector<std::string> {"Skipped"});
        EXPECT_EQ(store.cell(row, TaskColumn::Reason), skipped[row].reason);
        EXPECT_TRUE(store.written(row, TaskColumn::Indicator).empty());
    }
    EXPECT_EQ(store.cell(missing, TaskColumn::Status), "Init err!");
    // A skipped row does not call taskFailed, so the missing file is the one entry. The assertion
    // ends the test here if the list is empty, before its first element is read.
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_EQ(std::to_string(missing) + ": " + store.cell(missing, TaskColumn::Reason), reasons[0])
        << "the row says why it failed";
    EXPECT_EQ(store.cell(missing, TaskColumn::Indicator), "") << "the indicator stays as it was";
    EXPECT_EQ(store.cell(after, TaskColumn::Status), "Success!") << "a failed start ends no run";
    EXPECT_EQ(outputs().size(), 1u);
}

// At the default level a conversion writes one line per page, with a line for its start and
// one for its output.
TEST_F(WorkerTest, TheLogHasOneLinePerPage)
{
    // This local object hides the fixture's member of the same name, and the log is read back
    // through it.
    UserHome home;
    ASSERT_EQ(startLog(), 0);
    store.addRow(task(pdf("three.pdf", 3), 3, "All Pages", "xlsx", 4));
    EXPECT_EQ(runConversion(&run), 0);
    stopLog();
    const std::string log = readFile(home.dataFile("SHEETWRIGHT.log"));
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = log.find('\n', start)) != std::string::npos;
         start = end + 1) {
        // Keeps what follows the first "]:" of the line. For "[ab]:Hi" the mark is at 3 and the
        // line ends at 7, so 2 characters are taken from position 5: "Hi". Text after the last
        // line break is not collected.
        lines.push_back(log.substr(log.find("]:", start) + 2, end - log.find("]:", start) - 2));
    }
    // Six lines are the start, the opening, three pages and the output. Page n is therefore at
    // index n + 1, page 1 being lines[2].
    ASSERT_EQ(lines.size(), 6u) << log;
    EXPECT_EQ(lines[0], "Sheetwright started");
    EXPECT_EQ(lines[1].rfind("Opened ", 0), 0u);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(lines[static_cast<std::size_t>(page) + 1],
            "Task 4: page " + std::to_string(page) + " converted (" + std::to_string(page)
                + " of 3)");
    }
    EXPECT_EQ(lines[5].rfind("Wrote " + (dir / "out/three_"), 0), 0u) << lines[5];
}

TEST_F(WorkerTest, AStopAfterAPageEndsTheRunWithoutAWorkbook)
{
    const std::string three = pdf("three.pdf", 3);
    store.addRow(task(three, 3, "All Pages", "xlsx", 1));
    store.addRow(task(three, 3, "All Pages", "xlsx", 2));
    run.pageDone = [&](int, int done, int) {
        if (done == 1) {
            control.stopRequested = 1; // Convert pressed while page 1 converts
        }
    };

    // Page 1 of 3 shows 33%, then the stop sets the indicator back to 0%. The second row gets no
    // status at all, so it can still be converted by a later run.
    EXPECT_EQ(runConversion(&run), 1);
    EXPECT_EQ(control.idle, 1);
    EXPECT_EQ(store.buttonResets, 0) << "the window put the pictures back when pressed";
    EXPECT_EQ(store.written(0, TaskColumn::Indicator), (std::vector<std::string> {"33%", "0%"}));
    EXPECT_EQ(store.cell(0, TaskColumn::Status), "Cancelled");
    EXPECT_TRUE(store.written(1, TaskColumn::Status).empty());
    EXPECT_TRUE(outputs().empty()) << "no workbook, no work folder";
}

TEST_F(WorkerTest, AStoppedCsvLeavesNoPartOfAFile)
{
    const std::string three = pdf("three.pdf", 3);
    store.addRow(task(three, 3, "All Pages", "txt", 1));
    run.pageDone = [&](int, int done, int) {
        if (done == 2) {
            control.stopRequested = 1;
        }
    };
    EXPECT_EQ(runConversion(&run), 1);
    EXPECT_EQ(store.cell(0, TaskColumn::Status), "Cancelled");
    EXPECT_TRUE(outputs().empty()) << "no file under an output's name, no work folder";
}

// Ctrl-C one second into a one-page file came after its last page's check: the task
// finished and wrote its output. A stop during the last page ends it without one.
TEST_F(WorkerTest, AStopDuringTheLastPageLeavesNoOutput)
{
    for (const char* format : {"xlsx", "txt", "json"}) {
        SCOPED_TRACE(format);
        RecordingStore tasks;
        // Each format gets a new store, so row 0 is always the task under test, and the stop flag
        // is cleared because the round before left it at 1.
        run.tasks = &tasks;
        control.stopRequested = 0;
        tasks.addRow(task(pdf("one.pdf", 1), 1, "All Pages", format, 1));
        run.pageDone = [&](int, int done, int) {
            if (done == 1) {
                control.stopRequested = 1;
            }
        };
        // The only page is also the last, so no further page follows at which the stop could be
        // noticed. The worker has to look at the flag once more before it delivers the output.
        EXPECT_EQ(runConversion(&run), 1);
        EXPECT_EQ(tasks.cell(0, TaskColumn::Status), "Cancelled");
        EXPECT_EQ(tasks.cell(0, TaskColumn::File_dst), "");
        EXPECT_TRUE(outputs().empty());
    }
}

// The program closing during a task: as the user chose, the task leaves nothing, its pages
// done in an output whose name says which, or its whole output; no task after it starts.
TEST_F(WorkerTest, AnExitEndsTheTaskAsChosenAndStartsNoOther)
{
    const struct {
        RunControl::ExitMode mode;
        const char* format;
        int exitAfter; // pages done when the exit comes
        const char* status;
        const char* nameEnd; // of the one output; "" for none
        int sheets;
    } cases[] = {
        {RunControl::AbandonTask, "xlsx", 2, "Cancelled", "", 0},
        {RunControl::KeepPagesDone, "xlsx", 2, "Cancelled", "_pages-1-2.xlsx", 2},
        {RunControl::KeepPagesDone, "xlsx", 1, "Cancelled", "_page-1.xlsx", 1},
        {RunControl::KeepPagesDone, "txt", 2, "Cancelled", "_pages-1-2.csv", 0},
        {RunControl::FinishTask, "xlsx", 1, "Success!", ".xlsx", 3},
    };
    const std::string three = pdf("three.pdf", 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.nameEnd) + " " + c.format);
        // Emptying the folder makes outputs()[0] the file of this round and not one kept from an
        // earlier case.
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        RecordingStore tasks;
        run.tasks = &tasks;
        tasks.addRow(task(three, 3, "All Pages", c.format, 1));
        tasks.addRow(task(three, 3, "All Pages", "xlsx", 2));
        control.exitRequested = 0;
        control.exitMode = c.mode;
        run.pageDone = [&](int, int done, int) {
            if (done == c.exitAfter) {
                control.exitRequested = 1;
            }
        };
        // The result is 1 even for FinishTask, whose own task succeeds, because the second row was
        // never started.
        EXPECT_EQ(runConversion(&run), 1);
        EXPECT_EQ(control.idle, 1);
        EXPECT_EQ(tasks.cell(0, TaskColumn::Status), c.status);
        EXPECT_TRUE(tasks.written(1, TaskColumn::Status).empty()) << "the next task waits";
        if (std::string(c.nameEnd).empty()) {
            EXPECT_TRUE(outputs().empty()) << "no output, no work folder";
            EXPECT_EQ(tasks.cell(0, TaskColumn::File_dst), "");
            continue;
        }
        ASSERT_EQ(outputs().size(), 1u);
        const std::string name = outputs()[0];
        EXPECT_EQ(name.substr(0, 6), "three_");
        // Only the start and the end of the name are compared. For FinishTask the end is just
        // ".xlsx", which a partial name would match too; the sheet count of 3 tells them apart.
        EXPECT_EQ(name.substr(name.size() - std::strlen(c.nameEnd)), c.nameEnd);
        EXPECT_EQ(tasks.cell(0, TaskColumn::File_dst), (fs::path(dir / "out") / name).string());
        if (c.sheets > 0) {
            const Workbook book = readWorkbook(dir / ("out/" + name));
            ASSERT_TRUE(book.ok) << book.error;
            EXPECT_EQ(book.sheets.size(), static_cast<std::size_t>(c.sheets));
            // Sheets are counted from 0, so with two pages kept, sheet 1 must contain "Page 2".
            // This shows that the last kept page really has its content.
            EXPECT_FALSE(book.find(static_cast<std::size_t>(c.sheets - 1),
                                 "Page " + std::to_string(c.sheets))
                             .empty());
        }
    }
}

TEST_F(WorkerTest, ARemovedTaskIsAbandonedAndTheNextRowTakesItsPlace)
{
    const std::string three = pdf("three.pdf", 3);
    const std::string one = pdf("one.pdf", 1);
    store.addRow(task(three, 3, "All Pages", "xlsx", 7));
    store.addRow(task(one, 1, "All Pages", "xlsx", 8));
    run.pageDone = [&](int row, int done, int) {
        // The id is needed as well as the row number: once task 7 is gone, task 8 becomes row 0
        // and also reports one page done there. Without the id it would be deleted too.
        if (row == 0 && done == 1 && store.cell(0, TaskColumn::taskid) == "7") {
            // The window: a row being converted is deleted.
            control.addRemovedTask(7);
            store.removeRow(0);
        }
    };
    EXPECT_EQ(runConversion(&run), 0);
    // The worker must drop its note of task 7 once it has abandoned it. A removal is not a stop,
    // so the run still returns 0.
    EXPECT_FALSE(control.hasRemovedTasks());
    ASSERT_EQ(store.rowCount(), 1);
    EXPECT_EQ(store.cell(0, TaskColumn::Status), "Success!");
    EXPECT_EQ(outputs(),
        std::vector<std::string> {
            fs::path(store.cell(0, TaskColumn::File_dst)).filename().string()});
}

TEST_F(WorkerTest, AnOutputThatCannotBeWrittenFailsOnlyItsTask)
{
    const std::string one = pdf("one.pdf", 1);
    const std::string two = pdf("two.pdf", 1);
    store.addRow(task(one, 1, "All Pages", "txt", 1));
    store.addRow(task(two, 1, "All Pages", "xlsx", 2));
    // A path left from an earlier conversion. The failing task has to clear it, or the row would
    // point to a file this run did not make.
    store.setCell(0, TaskColumn::File_dst, "/earlier/output.csv");
    std::string reason;
    run.taskFailed = [&](int, const std::string& why) { reason = why; };
    // The CSV's work folder cannot be made: a link that loops has its name.
    fs::create_directories(dir / "nowhere");
    // The link "one" points to itself, so it cannot be resolved or used as a folder. The work
    // folder is named after the PDF, so only one.pdf runs into it and two.pdf converts in the same
    // place.
    fs::create_symlink("one", dir.file("nowhere/one"));
    control.setRunOutputFolder(dir / "nowhere");
    EXPECT_EQ(runConversion(&run), 0);
    EXPECT_EQ(store.cell(0, TaskColumn::Status), "Init err!");
    EXPECT_EQ(store.cell(0, TaskColumn::File_dst), "");
    EXPECT_EQ(reason.rfind("cannot write to " + (dir / "nowhere"), 0), 0u) << reason;
    EXPECT_EQ(store.cell(1, TaskColumn::Status), "Success!") << "the run goes on";
}

TEST_F(WorkerTest, AWorkbookThatCannotBePackedIsAFailureNotASuccess)
{
    const std::string two = pdf("two.pdf", 2);
    store.addRow(task(two, 2, "All Pages", "xlsx", 1));
    // Once the pages are done, the container's place in the package folder is taken by a
    // folder that cannot be cleared away.
    run.pageDone = [&](int, int done, int total) {
        if (done == total) {
            fs::create_directories(dir / "out/two/~SheetwrightFiles/ziptest.zip/inside");
        }
    };
    std::string reason;
    run.taskFailed = [&](int, const std::string& why) { reason = why; };
    EXPECT_EQ(runConversion(&run), 0);
    EXPECT_EQ(store.cell(0, TaskColumn::Status), "Init err!");
    // The pages were all done, so the indicator had reached 99%, and the failure leaves it there.
    EXPECT_EQ(store.cell(0, TaskColumn::Indicator), "99%");
    EXPECT_EQ(store.cell(0, TaskColumn::File_dst), "");
    EXPECT_EQ(reason.rfind("cannot write the workbook to " + (dir / "out"), 0), 0u) << reason;
    EXPECT_EQ(outputs(), std::vector<std::string> {}) << "no work folder stays";
}

TEST_F(WorkerTest, AnEmptyListEndsAtOnce)
{
    // With no rows the run still marks itself idle and resets the button, just as after a full
    // list.
    EXPECT_EQ(runConversion(&run), 0);
    EXPECT_EQ(control.idle, 1);
    EXPECT_EQ(store.buttonResets, 1);
    EXPECT_EQ(runConversion(nullptr), 2);
    EXPECT_EQ(animateProgress(nullptr), 2);
}

TEST_F(WorkerTest, TheTickerAnimatesConvertingRowsUntilTheRunEnds)
{
    struct TickingStore : RecordingStore {
        void repaintStatusPicture(int row) override
        {
            ++repaints;
            if (row != 1) {
                ++wrongRows;
            }
        }
        // These counters are atomic because the ticker thread raises them while the test thread
        // reads them.
        std::atomic<int> repaints {0};
        std::atomic<int> wrongRows {0};
    } ticking;
    ticking.addRow(task("", 1, "All Pages", "xlsx", 1));
    ticking.addRow(task("", 1, "All Pages", "xlsx", 2));
    // The odd spacing and capitals check that the ticker ignores both when it looks for converting
    // rows. Row 0 stays "Ready!" and must not be repainted.
    ticking.setCell(1, TaskColumn::Status, "  CONVERTING ");
    run.tasks = &ticking;
    // The ticker runs until idle is set, so the flag has to be 0 before the thread starts;
    // otherwise it could end before the three repaints awaited below.
    control.idle = 0;
    std::thread ticker(animateProgress, &run);
    while (ticking.repaints < 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Idle is set before the join, since the ticker would not return without it. The counts and
    // the frame are read after the join, when they can no longer change; the frame has to be from
    // 0 to 6.
    control.idle = 1;
    ticker.join();
    EXPECT_EQ(ticking.wrongRows, 0) << "only the converting row is repainted";
    EXPECT_GE(control.animationFrame, 0);
    EXPECT_LT(control.animationFrame, 7);
}
