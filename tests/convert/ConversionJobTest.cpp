#include "tests/support/Corpus.h"
#include "tests/support/NumberedPdf.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"
#include "tests/support/WorkbookReader.h"

#include "convert/ConversionJob.h"
#include "foundation/LxGarbager.h"
#include "foundation/LxLog.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

using namespace sw;
using namespace sw::test;
namespace fs = std::filesystem;

namespace {

// The names in folder (not recursive), sorted.
std::vector<std::string> listing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Page p of writeNumberedPdf as CSV text: the table's amount is quoted for its comma.
std::string pageCsv(int p)
{
    const std::string n = std::to_string(p);
    return "Page " + n + "\n" + "Item\tAmount\n" + n + "-a\t\"1,234\"\n" + n + "-b\t56%\n";
}

// Converts the pages of a workbook job to the end; returns the workbook's path.
std::string convertWorkbook(const std::string& pdf, const std::vector<int>& pages,
    const std::string& outputFolder, const std::string& password = "")
{
    ConversionJob job;
    EXPECT_EQ(job.startWorkbook(pdf, static_cast<int>(pages.size()), outputFolder, password),
        static_cast<int>(pages.size()))
        << job.failureReason();
    EXPECT_TRUE(job.openSharedStrings(ThousandsMode::Comma)) << job.failureReason();
    int sheet = 1;
    for (int page : pages) {
        EXPECT_TRUE(job.convertPageToSheet(page, sheet++)) << job.failureReason();
    }
    job.writeClosingParts();
    return job.finishWorkbook();
}

} // namespace

TEST(ConversionJob, WorksheetsFollowThePageListAndEmptyPagesGiveEmptySheets)
{
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("twelve.pdf"), 12, {5}).string();
    const std::string out = dir / "out";
    fs::create_directories(out);
    // The range 12,3 gives the page list 3, 12; page 5 draws nothing.
    const std::string path = convertWorkbook(pdf, {3, 5, 12}, out);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(out));

    const Workbook book = readWorkbook(path);
    ASSERT_TRUE(book.ok) << book.error;
    ASSERT_EQ(book.sheets.size(), 3u);
    EXPECT_FALSE(book.find(0, "Page 3").empty());
    EXPECT_TRUE(book.sheets[1].values.empty()) << "page 5 has no text";
    EXPECT_FALSE(book.find(2, "Page 12").empty());
    EXPECT_TRUE(book.find(2, "Page 3").empty());
    EXPECT_EQ(listing(out), std::vector<std::string> {fs::path(path).filename().string()})
        << "no work folder stays";
    EXPECT_EQ(std::count(book.entries.begin(), book.entries.end(), ".sheetwright-owner"), 0)
        << "the work folder's owner mark is no part of the workbook";
}

TEST(ConversionJob, CsvHoldsThePagesWithTextInPageListOrder)
{
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("three.pdf"), 3, {2}).string();
    std::string path;
    {
        ConversionJob job;
        ASSERT_EQ(job.startCsv(pdf, 3, dir.path().string(), ""), 3);
        EXPECT_FALSE(fs::exists(job.csvPath())) << "nothing is written before a page has text";
        for (int page = 1; page <= 3; ++page) {
            ASSERT_TRUE(job.convertPageToCsv(page, page));
        }
        path = job.finishCsv();
    }
    EXPECT_EQ(fs::path(path).parent_path(), dir.path());
    EXPECT_EQ(readFile(path), "\xFF\xFE" + le(pageCsv(1)) + le(pageCsv(3)));
    EXPECT_EQ(
        listing(dir.path()), (std::vector<std::string> {"three.pdf", fs::path(path).filename()}))
        << "the file grew in a work folder, which is gone";
}

TEST(ConversionJob, CsvJobsOfSameNamedPdfsAtOnceKeepTheirOwnPages)
{
    // Started in the same second, both are given one name; neither writes into the other's
    // file and the second to finish takes the next free name.
    TempDir dir;
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    const std::string a = writeNumberedPdf(dir.file("a/report.pdf"), 1).string();
    const std::string b = writeNumberedPdf(dir.file("b/report.pdf"), 3).string();
    const std::string out = dir / "out";
    ConversionJob first;
    ConversionJob second;
    ASSERT_EQ(first.startCsv(a, 1, out, ""), 1);
    ASSERT_EQ(second.startCsv(b, 1, out, ""), 1);
    ASSERT_TRUE(first.convertPageToCsv(1, 1));
    ASSERT_TRUE(second.convertPageToCsv(3, 1));
    const std::string firstPath = first.finishCsv();
    const std::string secondPath = second.finishCsv();
    ASSERT_FALSE(firstPath.empty());
    ASSERT_FALSE(secondPath.empty());
    EXPECT_NE(firstPath, secondPath);
    EXPECT_EQ(readFile(firstPath), "\xFF\xFE" + le(pageCsv(1)));
    EXPECT_EQ(readFile(secondPath), "\xFF\xFE" + le(pageCsv(3)));
}

TEST(ConversionJob, ACsvTaskWithoutTextLeavesAFileWithTheMarkOnly)
{
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("blank.pdf"), 2, {1, 2}).string();
    ConversionJob job;
    ASSERT_EQ(job.startCsv(pdf, 2, dir.path().string(), ""), 2);
    ASSERT_TRUE(job.convertPageToCsv(1, 1));
    ASSERT_TRUE(job.convertPageToCsv(2, 2));
    const std::string path = job.finishCsv();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(readFile(path), "\xFF\xFE");
}

TEST(ConversionJob, ACsvFileThatCannotBeWrittenFailsThePage)
{
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("one.pdf"), 1).string();
    dir.write("blocker", "a file where the output folder would go");
    ConversionJob job;
    ASSERT_EQ(job.startCsv(pdf, 1, dir / "blocker/out", ""), 1);
    EXPECT_FALSE(job.convertPageToCsv(1, 1));
    EXPECT_EQ(
        job.failureReason(), "cannot write to " + (dir / "blocker/out") + ": Not a directory");
    EXPECT_EQ(job.finishCsv(), "");
}

TEST(ConversionJob, OpensEncryptedPdfsOnlyWithTheirPassword)
{
    SW_REQUIRE_CORPUS_FILE(encrypted, "tabula/encrypted.pdf");
    TempDir dir;
    const struct {
        const char* password;
        int result;
        const char* reason;
    } cases[] = {
        {"", -1, "needs a password"},
        {"wrong", -1, "wrong password"},
        {"userpassword", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        ConversionJob job;
        EXPECT_EQ(job.startCsv(encrypted.string(), 1, dir.path().string(), c.password), c.result);
        EXPECT_EQ(job.failureReason(), c.reason);
        EXPECT_EQ(job.isStarted(), c.result == 1);
    }
    const std::string path
        = convertWorkbook(encrypted.string(), {1}, dir.path().string(), "userpassword");
    const Workbook book = readWorkbook(path);
    ASSERT_TRUE(book.ok) << book.error;
    EXPECT_FALSE(book.sheets.at(0).values.empty());
}

TEST(ConversionJob, AFileThatIsNoPdfFailsToStartAndLeavesNothing)
{
    TempDir dir;
    const std::string text = dir.write("notes.pdf", "just some words\n").string();
    {
        ConversionJob job;
        EXPECT_EQ(job.startWorkbook(text, 1, dir / "out", ""), -1);
        EXPECT_EQ(job.failureReason(), "not a PDF file");
    }
    EXPECT_FALSE(fs::exists(dir / "out/notes")) << "no work folder stays";
}

TEST(ConversionJob, ThePdfLibrarysComplaintsGoToTheLogNotTheTerminal)
{
    UserHome home;
    ASSERT_EQ(startLog(), 0);
    TempDir dir;
    const std::string damaged = dir.write("damaged.pdf", "%PDF-1.4\nno objects at all\n").string();
    testing::internal::CaptureStderr();
    {
        ConversionJob job;
        EXPECT_EQ(job.startCsv(damaged, 1, dir.path().string(), ""), -1);
        EXPECT_EQ(job.failureReason().rfind("the PDF is damaged: ", 0), 0u);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    stopLog();
    const std::string log = readFile(home.dataFile("SHEETWRIGHT.log"));
    EXPECT_NE(log.find("[M_ERROR] ["), std::string::npos) << log;
    EXPECT_NE(log.find("]:PDF library: "), std::string::npos) << log;
}

TEST(ConversionJob, APackageFolderThatCannotBeMadeFailsTheFirstPage)
{
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("report.pdf"), 2).string();
    dir.write("report", "a file where the work folder would go");
    ConversionJob job;
    EXPECT_EQ(job.startWorkbook(pdf, 2, dir.path().string(), ""), 2) << "the start goes on";
    EXPECT_FALSE(job.openSharedStrings(ThousandsMode::Comma));
    EXPECT_FALSE(job.convertPageToSheet(1, 1));
    EXPECT_EQ(
        job.failureReason().rfind("cannot write to " + (dir / "report/~SheetwrightFiles"), 0), 0u)
        << job.failureReason();
    job.writeClosingParts();
    EXPECT_EQ(job.finishWorkbook(), "");
}

TEST(ConversionJob, LogsTheStepsOfATwoPageWorkbookInOrder)
{
    UserHome home;
    ASSERT_EQ(startLog(), 0);
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("log.pdf"), 3).string();
    // Pages 2 and 3 become sheets 1 and 2: the lines name page numbers.
    ASSERT_FALSE(convertWorkbook(pdf, {2, 3}, dir.path().string()).empty());
    stopLog();

    const std::string log = readFile(home.dataFile("SHEETWRIGHT.log"));
    const std::regex entryStart(R"(\[M_[A-Z]+\] \[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\]:)");
    std::vector<std::string> messages;
    std::sregex_token_iterator it(log.begin(), log.end(), entryStart, -1), end;
    for (; it != end; ++it) {
        if (!it->str().empty()) {
            messages.push_back(it->str());
        }
    }
    const std::vector<std::string> jobLines
        = {"Initial " + pdf + " OK!\n", "Sharedstrings intial\n", "Sharedstrings intial OK\n",
            "AnalyInfo OK!\n", "Start convert!\n", "msharedStrings 2 OK!\n", "write sheet 2 OK!\n",
            "AnalyInfo OK!\n", "Start convert!\n", "msharedStrings 3 OK!\n", "write sheet 3 OK!\n",
            "End work " + pdf + " OK\n"};
    std::vector<std::string> seen;
    for (const std::string& m : messages) {
        if (std::find(jobLines.begin(), jobLines.end(), m) != jobLines.end()) {
            seen.push_back(m);
        }
    }
    EXPECT_EQ(seen, jobLines);
}

TEST(ConversionJob, EndingsLeaveWhatTheyPromiseOnDisk)
{
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("report.pdf"), 3).string();
    // A folder named like the PDF that existed before the job keeps its content.
    const std::string own = dir / "keep/report/mine.txt";
    fs::create_directories(dir / "keep/report");
    std::ofstream(own) << "mine";

    {
        SCOPED_TRACE("stopped workbook: closing parts, no output");
        const std::string out = dir / "stopped";
        {
            ConversionJob job;
            ASSERT_EQ(job.startWorkbook(pdf, 3, out, ""), 3);
            ASSERT_TRUE(job.openSharedStrings(ThousandsMode::Comma));
            ASSERT_TRUE(job.convertPageToSheet(1, 1));
            EXPECT_TRUE(fs::is_directory(out + "/report/~SheetwrightFiles"));
            job.writeClosingParts();
        }
        EXPECT_TRUE(listing(out).empty());
    }
    {
        SCOPED_TRACE("exit during a workbook: the pages done form the file");
        const std::string out = dir / "keep";
        std::string path;
        {
            ConversionJob job;
            ASSERT_EQ(job.startWorkbook(pdf, 3, out, ""), 3);
            ASSERT_TRUE(job.openSharedStrings(ThousandsMode::Comma));
            ASSERT_TRUE(job.convertPageToSheet(1, 1));
            ASSERT_TRUE(job.convertPageToSheet(2, 2));
            job.writeClosingParts();
            path = job.finishWorkbook();
        }
        const Workbook book = readWorkbook(path);
        ASSERT_TRUE(book.ok) << book.error;
        EXPECT_FALSE(book.find(1, "Page 2").empty());
        EXPECT_EQ(listing(out + "/report"), std::vector<std::string> {"mine.txt"});
        EXPECT_EQ(readFile(own), "mine");
    }
    {
        SCOPED_TRACE("stopped CSV: no output, not even part of one");
        const std::string out = dir / "csv";
        {
            ConversionJob job;
            ASSERT_EQ(job.startCsv(pdf, 3, out, ""), 3);
            ASSERT_TRUE(job.convertPageToCsv(1, 1));
            EXPECT_FALSE(fs::exists(job.csvPath()));
        }
        EXPECT_TRUE(listing(out).empty());
    }
    {
        SCOPED_TRACE("exit during a CSV job: the pages done form the file");
        const std::string out = dir / "csv-exit";
        std::string path;
        {
            ConversionJob job;
            ASSERT_EQ(job.startCsv(pdf, 3, out, ""), 3);
            ASSERT_TRUE(job.convertPageToCsv(1, 1));
            path = job.finishCsv();
        }
        EXPECT_EQ(readFile(path), "\xFF\xFE" + le(pageCsv(1)));
        EXPECT_EQ(listing(out), std::vector<std::string> {fs::path(path).filename()});
    }
}

TEST(ConversionJob, EmptiesThePoolAfterEveryPage)
{
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("pool.pdf"), 2).string();
    ConversionJob job;
    ASSERT_EQ(job.startWorkbook(pdf, 2, dir.path().string(), ""), 2);
    ASSERT_TRUE(job.openSharedStrings(ThousandsMode::Comma));
    for (int page = 1; page <= 2; ++page) {
        ASSERT_TRUE(job.convertPageToSheet(page, page));
        EXPECT_EQ(LxGarbager::ShareGarbager()->count(), 0);
    }
    job.writeClosingParts();
    EXPECT_FALSE(job.finishWorkbook().empty());
    EXPECT_EQ(LxGarbager::ShareGarbager()->count(), 0);
}

TEST(ConversionJob, OutputsNeverReplaceAFile)
{
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("same.pdf"), 1).string();
    const std::string first = convertWorkbook(pdf, {1}, dir.path().string());
    const std::string second = convertWorkbook(pdf, {1}, dir.path().string());
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
}
