/*
 * Runs conversions end to end: small PDFs are written to a temporary folder, converted page by
 * page, and the files and folders left on disk are read back. A job is opened, begun with a
 * format, a page list and a folder, given its pages one at a time with their sheet numbers, and
 * then ended by finish, finishPartial or abandon, or simply destroyed. The helpers start and
 * convertAll wrap that order, while tests of failures and early ends drive the job themselves.
 * Where a test checks what remains on disk after an ending, the job usually sits in an inner block
 * so that its destructor has run first. The tests also cover the log, the shared object pool,
 * replaced page items and OCR.
 */
#include "tests/support/Corpus.h"
#include "tests/support/NumberedPdf.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"
#include "tests/support/WorkbookReader.h"

#include "convert/ConversionJob.h"
#include "convert/FailureReason.h"
#include "convert/PdfDocument.h"
#include "convert/TextItemFactory.h"
#include "foundation/LxArray.h"
#include "foundation/LxGarbager.h"
#include "foundation/LxLog.h"
#include "layout/LxExcelPage.h"
#include "ocr/GreyImage.h"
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
    // A missing folder throws here, which fails the test instead of passing for an empty listing.
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so expected lists can be written down only for
    // sorted names.
    std::sort(names.begin(), names.end());
    return names;
}

// Page p of writeNumberedPdf as CSV text: the table's amount is quoted for its comma.
std::string pageCsv(int p)
{
    // The cells are separated by tabs and each row ends in a bare line feed. Page 3 gives the rows
    // "Page 3", "Item, Amount", "3-a, 1,234" and "3-b, 56%", the amount being the one quoted cell.
    const std::string n = std::to_string(p);
    return "Page " + n + "\n" + "Item\tAmount\n" + n + "-a\t\"1,234\"\n" + n + "-b\t56%\n";
}

// The one-line reason of a failed step, "" for success.
template <typename Result> std::string reason(const Result& result)
{
    // Serves statuses and results with a value alike, and touches error() only when the step
    // failed.
    return result ? std::string() : reasonOf(result.error());
}

// The braces fill the request by position, so a change to the order of its fields must be followed
// here. The outputs begun through this helper share the comma thousands mode.
OutputRequest request(OutputFormat format, const std::vector<int>& pages, const std::string& folder)
{
    return {format, pages, folder, ThousandsMode::Comma, false};
}

// Opens pdf and begins an output of format for pages in outputFolder; false (with the
// failure in the test's report) when either fails.
bool start(ConversionJob& job, const std::string& pdf, OutputFormat format,
    const std::vector<int>& pages, const std::string& outputFolder,
    const std::string& password = "")
{
    const IoStatus opened = job.open(pdf, password);
    EXPECT_TRUE(opened) << reason(opened);
    // begin is not tried on a job whose PDF did not open. The opening failure then stands in for
    // its status, so the same reason is reported twice and the function returns false.
    const IoStatus begun = opened ? job.begin(request(format, pages, outputFolder)) : opened;
    EXPECT_TRUE(begun) << reason(begun);
    return opened && begun;
}

// Converts the pages of pdf into format to the end; returns the output's path ("" on failure).
std::string convertAll(OutputFormat format, const std::string& pdf, const std::vector<int>& pages,
    const std::string& outputFolder, const std::string& password = "")
{
    ConversionJob job;
    // Without a begun output there is nothing to finish; the empty path tells the caller, and
    // start has already reported the reason.
    if (!start(job, pdf, format, pages, outputFolder, password)) {
        return {};
    }
    // Sheet numbers count from 1 along the page list, whatever the page numbers are: pages 3, 5,
    // 12 become sheets 1, 2, 3.
    int sheet = 1;
    for (int page : pages) {
        // A page that fails is reported but does not end the loop, so the remaining pages and the
        // finish are exercised as well.
        const IoStatus converted = job.convertPage(page, sheet++);
        EXPECT_TRUE(converted) << reason(converted);
    }
    const IoResult<std::string> path = job.finish();
    EXPECT_TRUE(path) << reason(path);
    return path ? path.value() : std::string();
}

std::string convertWorkbook(const std::string& pdf, const std::vector<int>& pages,
    const std::string& outputFolder, const std::string& password = "")
{
    return convertAll(OutputFormat::Workbook, pdf, pages, outputFolder, password);
}

} // namespace

TEST(ConversionJob, WorksheetsFollowThePageListAndEmptyPagesGiveEmptySheets)
{
    TempDir dir;
    // The last argument lists the pages left blank, here page 5.
    const std::string pdf = writeNumberedPdf(dir.file("twelve.pdf"), 12, {5}).string();
    const std::string out = dir / "out";
    fs::create_directories(out);
    // The range 12,3 gives the page list 3, 12; page 5 draws nothing.
    const std::string path = convertWorkbook(pdf, {3, 5, 12}, out);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(out));

    const Workbook book = readWorkbook(path);
    ASSERT_TRUE(book.ok) << book.error;
    // The reader counts sheets from 0, whereas convertPage counts them from 1. The blank page
    // keeps its place in the middle; if it were dropped, page 12 would move to index 1.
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
    const std::string path = convertAll(OutputFormat::Csv, pdf, {1, 2, 3}, dir.path().string());
    EXPECT_EQ(fs::path(path).parent_path(), dir.path());
    // The two-byte mark appears once at the front of the file, not once per page, and the blank
    // page 2 leaves neither a row nor an empty line between its neighbours.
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
    // Separate folders let both PDFs have the same file name, from which the output's name is
    // derived.
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    const std::string a = writeNumberedPdf(dir.file("a/report.pdf"), 1).string();
    const std::string b = writeNumberedPdf(dir.file("b/report.pdf"), 3).string();
    const std::string out = dir / "out";
    // Both jobs are alive at once and their steps alternate, so each work folder and each output
    // name has to be claimed while the other job is still running.
    ConversionJob first;
    ConversionJob second;
    ASSERT_TRUE(start(first, a, OutputFormat::Csv, {1}, out));
    ASSERT_TRUE(start(second, b, OutputFormat::Csv, {3}, out));
    ASSERT_TRUE(first.convertPage(1, 1));
    ASSERT_TRUE(second.convertPage(3, 1));
    const IoResult<std::string> firstDone = first.finish();
    const IoResult<std::string> secondDone = second.finish();
    ASSERT_TRUE(firstDone && secondDone);
    const std::string& firstPath = firstDone.value();
    const std::string& secondPath = secondDone.value();
    EXPECT_NE(firstPath, secondPath);
    // The PDFs differ in the page converted, 1 against 3, so mixed or swapped content would show
    // in these two comparisons.
    EXPECT_EQ(readFile(firstPath), "\xFF\xFE" + le(pageCsv(1)));
    EXPECT_EQ(readFile(secondPath), "\xFF\xFE" + le(pageCsv(3)));
}

TEST(ConversionJob, ACsvTaskWithoutTextLeavesAFileWithTheMarkOnly)
{
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("blank.pdf"), 2, {1, 2}).string();
    const std::string path = convertAll(OutputFormat::Csv, pdf, {1, 2}, dir.path().string());
    ASSERT_FALSE(path.empty());
    // Converting only blank pages is a success, and the file exists with its two-byte mark and no
    // rows.
    EXPECT_EQ(readFile(path), "\xFF\xFE");
}

TEST(ConversionJob, ACsvFileThatCannotBeWrittenFailsTheStart)
{
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("one.pdf"), 1).string();
    dir.write("blocker", "a file where the output folder would go");
    ConversionJob job;
    ASSERT_TRUE(job.open(pdf, ""));
    // The folder asked for lies below a regular file, so it cannot be created, whatever rights the
    // user running the tests has.
    const IoStatus begun = job.begin(request(OutputFormat::Csv, {1}, dir / "blocker/out"));
    EXPECT_EQ(reason(begun), "cannot write to " + (dir / "blocker/out") + ": Not a directory");
    // An opened PDF is not enough: after a failed begin the job refuses pages and has no output to
    // finish.
    EXPECT_EQ(reason(job.convertPage(1, 1)), "the job was not started");
    EXPECT_FALSE(job.finish());
}

TEST(ConversionJob, OpensEncryptedPdfsOnlyWithTheirPassword)
{
    // The macro declares encrypted as the path of the corpus file, which the rest of the test
    // uses.
    SW_REQUIRE_CORPUS_FILE(encrypted, "tabula/encrypted.pdf");
    TempDir dir;
    // A missing password and a wrong one give different reasons, so a caller can tell when to ask
    // and when to ask again. An empty reason stands for success.
    const struct {
        const char* password;
        const char* reason;
    } cases[] = {
        {"", "needs a password"},
        {"wrong", "wrong password"},
        {"userpassword", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        // Each password gets a new job, so no attempt can profit from an earlier one.
        ConversionJob job;
        EXPECT_EQ(reason(job.open(encrypted.string(), c.password)), c.reason);
    }
    // Opening alone does not prove that the content is decrypted, so a page is converted and its
    // cells must not be empty.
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
        // The job ends with this block, before the disk is checked, so the check also covers what
        // its destructor leaves.
        ConversionJob job;
        EXPECT_EQ(reason(job.open(text, "")), "not a PDF file");
        // begin after a failed open fails too and must not create the work folder, which would
        // carry the PDF's name without its extension.
        EXPECT_FALSE(job.begin(request(OutputFormat::Workbook, {1}, dir / "out")));
    }
    EXPECT_FALSE(fs::exists(dir / "out/notes")) << "no work folder stays";
}

TEST(ConversionJob, ThePdfLibrarysComplaintsGoToTheLogNotTheTerminal)
{
    // The log file is looked up under this home below, so the home has to be in place before the
    // log starts.
    UserHome home;
    ASSERT_EQ(startLog(), 0);
    TempDir dir;
    // The header makes this pass as a PDF, unlike the plain words of the test above, so the
    // failure comes from the missing objects.
    const std::string damaged = dir.write("damaged.pdf", "%PDF-1.4\nno objects at all\n").string();
    // Capturing starts before the job exists and ends after it is gone, so output from its
    // destructor would be caught too.
    testing::internal::CaptureStderr();
    {
        ConversionJob job;
        // rfind from position 0 returns 0 only if the text begins with the given words. What
        // follows the colon comes from the library and is left open.
        EXPECT_EQ(reason(job.open(damaged, "")).rfind("the PDF is damaged: ", 0), 0u);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    stopLog();
    const std::string log = readFile(home.dataFile("SHEETWRIGHT.log"));
    // The two halves of the entry are looked for separately because the time between them changes
    // with every run.
    EXPECT_NE(log.find("[M_ERROR] ["), std::string::npos) << log;
    EXPECT_NE(log.find("]:PDF library: "), std::string::npos) << log;
}

TEST(ConversionJob, APackageFolderThatCannotBeMadeFailsTheStart)
{
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("report.pdf"), 2).string();
    // A file where the output folder would be: no work folder can be made below it.
    dir.write("out", "a file where the output folder would go");
    ConversionJob job;
    ASSERT_TRUE(job.open(pdf, ""));
    const IoStatus begun = job.begin(request(OutputFormat::Workbook, {1, 2}, dir / "out"));
    // Only the start of the message is compared: it must name the work folder that could not be
    // made, and the cause after it may vary.
    EXPECT_EQ(
        reason(begun).rfind("cannot write to " + (dir / "out/report/~SheetwrightFiles"), 0), 0u)
        << reason(begun);
    EXPECT_FALSE(job.convertPage(1, 1));
    EXPECT_FALSE(job.finish());
    // The blocking file is still there, and neither a folder nor a partial output has appeared
    // beside it.
    EXPECT_EQ(listing(dir.path()), (std::vector<std::string> {"out", "report.pdf"}));
}

TEST(ConversionJob, LogsTheStepsOfATwoPageWorkbookInOrder)
{
    UserHome home;
    // The level has to be set before startLog and is removed right after it, so the setting does
    // not reach later tests in this process.
    setenv("SHEETWRIGHT_LOG", "debug", 1); // the steps within pages too
    ASSERT_EQ(startLog(), 0);
    unsetenv("SHEETWRIGHT_LOG");
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("log.pdf"), 3).string();
    // Pages 2 and 3 become sheets 1 and 2: the lines name page numbers.
    const std::string output = convertWorkbook(pdf, {2, 3}, dir.path().string());
    ASSERT_FALSE(output.empty());
    stopLog();

    const std::string log = readFile(home.dataFile("SHEETWRIGHT.log"));
    // Matches the head of an entry, its level and time, which is the part that differs from run to
    // run.
    const std::regex entryStart(R"(\[M_[A-Z]+\] \[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\]:)");
    std::vector<std::string> messages;
    // Index -1 yields the text between the matches, that is, the messages without their heads.
    // Splitting at heads and not at line ends keeps a message of several lines whole, and each one
    // retains its final line feed. The iterator refers to log and entryStart, so both must outlive
    // it.
    std::sregex_token_iterator it(log.begin(), log.end(), entryStart, -1), end;
    for (; it != end; ++it) {
        // The log begins with a head, so the piece before the first match is empty.
        if (!it->str().empty()) {
            messages.push_back(it->str());
        }
    }
    // The shared strings are opened once for the workbook, while the settings and the analysis
    // come again for each page. The page lines say 2 and 3, although the sheets are 1 and 2.
    const std::vector<std::string> jobLines = {"Opened " + pdf + "\n",
        "Shared strings: opening the part\n", "Shared strings: part opened\n",
        "Analysis settings ready\n", "Page analysis started\n", "Page 2: shared strings written\n",
        "Page 2: worksheet written\n", "Analysis settings ready\n", "Page analysis started\n",
        "Page 3: shared strings written\n", "Page 3: worksheet written\n",
        "Wrote " + output + " from " + pdf + "\n"};
    // Messages outside the list are passed over, so other log lines do not break the test. Every
    // occurrence of a listed one is kept, so a step that is repeated, missing or out of order
    // still fails the comparison.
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
    // The work folder for report.pdf is made at report/ below the output folder, so this existing
    // folder is exactly where the job in "keep" will work.
    fs::create_directories(dir / "keep/report");
    std::ofstream(own) << "mine";

    {
        SCOPED_TRACE("stopped workbook: no output");
        const std::string out = dir / "stopped";
        {
            ConversionJob job;
            ASSERT_TRUE(start(job, pdf, OutputFormat::Workbook, {1, 2, 3}, out));
            ASSERT_TRUE(job.convertPage(1, 1));
            // Seeing the work folder while the job runs gives the empty listing below its meaning:
            // something was there to remove.
            EXPECT_TRUE(fs::is_directory(out + "/report/~SheetwrightFiles"));
            job.abandon();
        }
        // The output folder itself remains, as listing would throw if it were gone; only its
        // content has been removed.
        EXPECT_TRUE(listing(out).empty());
    }
    {
        SCOPED_TRACE("exit during a workbook: the pages done form the file");
        const std::string out = dir / "keep";
        std::string path;
        {
            ConversionJob job;
            ASSERT_TRUE(start(job, pdf, OutputFormat::Workbook, {1, 2, 3}, out));
            ASSERT_TRUE(job.convertPage(1, 1));
            ASSERT_TRUE(job.convertPage(2, 2));
            // Page 3 is never converted, yet finish accepts the two pages done and produces a
            // workbook that can be read.
            path = job.finish().value();
        }
        const Workbook book = readWorkbook(path);
        ASSERT_TRUE(book.ok) << book.error;
        EXPECT_FALSE(book.find(1, "Page 2").empty());
        // Cleaning up takes the job's own folder out of report/ but neither report/ itself nor the
        // file that was in it.
        EXPECT_EQ(listing(out + "/report"), std::vector<std::string> {"mine.txt"});
        EXPECT_EQ(readFile(own), "mine");
    }
    {
        SCOPED_TRACE("stopped CSV: no output, not even part of one");
        const std::string out = dir / "csv";
        {
            // This job is neither finished nor abandoned. Its destructor alone has to discard the
            // converted page and the work folder.
            ConversionJob job;
            ASSERT_TRUE(start(job, pdf, OutputFormat::Csv, {1, 2, 3}, out));
            ASSERT_TRUE(job.convertPage(1, 1));
            EXPECT_EQ(listing(out), std::vector<std::string> {"report"}) << "the work folder";
        }
        EXPECT_TRUE(listing(out).empty());
    }
    {
        SCOPED_TRACE("exit during a CSV job: the pages done form the file");
        const std::string out = dir / "csv-exit";
        std::string path;
        {
            ConversionJob job;
            ASSERT_TRUE(start(job, pdf, OutputFormat::Csv, {1, 2, 3}, out));
            ASSERT_TRUE(job.convertPage(1, 1));
            path = job.finish().value();
        }
        // One page of three was done, so the file is complete in itself and ends after that page's
        // last row.
        EXPECT_EQ(readFile(path), "\xFF\xFE" + le(pageCsv(1)));
        EXPECT_EQ(listing(out), std::vector<std::string> {fs::path(path).filename()});
    }
}

TEST(ConversionJob, EmptiesThePoolAfterEveryPage)
{
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("pool.pdf"), 2).string();
    ConversionJob job;
    ASSERT_TRUE(start(job, pdf, OutputFormat::Workbook, {1, 2}, dir.path()));
    for (int page = 1; page <= 2; ++page) {
        ASSERT_TRUE(job.convertPage(page, page));
        // The pool is shared by the whole process, so objects left over from one page would pile
        // up over a long document. The count is checked after each page, not just at the end, to
        // show which page left something.
        EXPECT_EQ(LxGarbager::ShareGarbager()->count(), 0);
    }
    EXPECT_TRUE(job.finish());
    EXPECT_EQ(LxGarbager::ShareGarbager()->count(), 0);
}

TEST(ConversionJob, OutputsNeverReplaceAFile)
{
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("same.pdf"), 1).string();
    // The same PDF goes into the same folder twice, most likely within one second, so a time in
    // the name would not be enough to keep the two apart.
    const std::string first = convertWorkbook(pdf, {1}, dir.path().string());
    const std::string second = convertWorkbook(pdf, {1}, dir.path().string());
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
}

// A run that ends early may keep only the pages done: every format names its output with the
// mark and holds those pages alone; with no page done nothing is made.
TEST(ConversionJob, APartialFinishKeepsThePagesDoneUnderAMarkedName)
{
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("report.pdf"), 3).string();
    for (const OutputFormat format : {OutputFormat::Workbook, OutputFormat::Csv,
             OutputFormat::Utf8Csv, OutputFormat::JsonLines}) {
        // The format's cell text serves both as the trace label and as the name of a folder of its
        // own, so the listings below see the output of one format only.
        const std::string cell(taskCellOf(format));
        SCOPED_TRACE(cell);
        const std::string out = dir / cell;
        fs::create_directories(out);
        std::string path;
        {
            ConversionJob job;
            // Three pages are requested and two converted, so the page list given to begin must
            // not decide what the output holds.
            ASSERT_TRUE(start(job, pdf, format, {1, 2, 3}, out));
            ASSERT_TRUE(job.convertPage(1, 1));
            ASSERT_TRUE(job.convertPage(2, 2));
            const IoResult<std::string> kept = job.finishPartial("_pages-1-2");
            ASSERT_TRUE(kept) << reason(kept);
            path = kept.value();
        }
        const std::string ending = "_pages-1-2" + std::string(extensionOf(format));
        // The mark stands directly before the extension, so the file keeps its type: a name ends
        // in _pages-1-2 and then the format's extension.
        EXPECT_EQ(path.substr(path.size() - ending.size()), ending) << path;
        EXPECT_EQ(listing(out), std::vector<std::string> {fs::path(path).filename()});
        if (format == OutputFormat::Workbook) {
            const Workbook book = readWorkbook(path);
            ASSERT_TRUE(book.ok) << book.error;
            // Two sheets and not three: the page that was requested but not converted leaves no
            // empty sheet behind.
            ASSERT_EQ(book.sheets.size(), 2u);
            EXPECT_EQ(book.sheets[1].name, "Page 2");
            EXPECT_FALSE(book.find(1, "Page 2").empty());
        } else if (format == OutputFormat::Csv) {
            EXPECT_EQ(readFile(path), "\xFF\xFE" + le(pageCsv(1)) + le(pageCsv(2)));
        } else {
            // "2-b" is in the last row of page 2 and "3-a" in the first table row of page 3, so
            // together they show that the text runs to the end of page 2 and no further.
            const std::string text = readFile(path);
            EXPECT_NE(text.find("2-b"), std::string::npos) << text;
            EXPECT_EQ(text.find("3-a"), std::string::npos) << text;
        }
        {
            // A second job in the same folder converts nothing before it ends. Its failure must
            // leave the folder as the first job left it, which the listing after this block
            // compares.
            ConversionJob job;
            ASSERT_TRUE(start(job, pdf, format, {1, 2, 3}, out));
            EXPECT_EQ(reason(job.finishPartial("_pages-none")), "no page was converted");
        }
        EXPECT_EQ(listing(out), std::vector<std::string> {fs::path(path).filename()});
    }
}

// The items step can be replaced per page (a page without text read by OCR): the analysis
// and the output take its items as they would take captured strings.
TEST(ConversionJob, APageCanTakeItsItemsFromAnotherSource)
{
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("scan.pdf"), 2, {2}).string();
    ConversionJob job;
    ASSERT_TRUE(start(job, pdf, OutputFormat::JsonLines, {1, 2}, dir.path()));
    // The function is set after begin and before the first page. It takes over the items step for
    // every page, so it must itself call the usual appendPage for those it does not replace.
    job.setPageItems([](int pageNumber, const CapturedPage& captured, LxExcelPage& page) {
        if (pageNumber != 2) {
            TextItemFactory::appendPage(captured, page);
            return;
        }
        EXPECT_TRUE(captured.strings.empty()) << "page 2 draws nothing";
        CapturedString word;
        word.text = "recognised";
        word.fontName = "OCR";
        // The assignment runs from right to left, so both sizes become 12.
        word.displayFontSize = word.fontSize = 12.0;
        word.x = 72.0;
        // The measures are in the strings' frame, with y growing downward: the baseline 110 lies
        // between top 100 and bottom 113, and the height is 113 - 100 = 13.
        word.y = 110.0; // the baseline
        word.top = 100.0;
        word.bottom = 113.0;
        word.width = 60.0;
        word.height = 13.0;
        TextItemFactory::appendTextItems({word}, page.allRunText());
    });
    ASSERT_TRUE(job.convertPage(1, 1));
    ASSERT_TRUE(job.convertPage(2, 2));
    const IoResult<std::string> path = job.finish();
    ASSERT_TRUE(path) << reason(path);
    const std::string text = readFile(path.value());
    // The expected piece stops after the text, so fields that follow it in the object are left
    // open.
    EXPECT_NE(
        text.find(R"({"page":1,"row":1,"column":1,"rowSpan":1,"columnSpan":1,"text":"Page 1")"),
        std::string::npos)
        << text;
    // The supplied word gets a row and a column from the analysis like a captured string: being
    // alone on page 2, it lands in row 1, column 1.
    EXPECT_NE(
        text.find(R"({"page":2,"row":1,"column":1,"rowSpan":1,"columnSpan":1,"text":"recognised")"),
        std::string::npos)
        << text;
}

// A scan: the words "Rent 950.00" rendered at 150 dpi and put back as the page's only image.
std::string writeScan(const TempDir& dir)
{
    PdfBuilder text;
    text.addStandardFont("F1", "Helvetica");
    // The second string starts 160 points to the right of the first, at x 200, a gap wide enough
    // to keep the words apart as two cells.
    text.addPage(
        {"BT /F1 24 Tf 40 100 Td (Rent) Tj 160 0 Td (950.00) Tj ET", "[0 0 400 200]", "", 0});
    EXPECT_TRUE(text.writeTo(dir.file("text.pdf")));
    PdfDocument document(dir.file("text.pdf").string(), "");
    GreyImage image;
    EXPECT_TRUE(document.renderGrey(1, 150, image));
    std::string pixels;
    // Rows lie stride bytes apart in memory, but only the first width bytes of each belong to the
    // picture. Copying row by row drops the padding, which would otherwise shift each following
    // row in the PDF's image.
    for (int y = 0; y < image.height; ++y) {
        pixels.append(reinterpret_cast<const char*>(image.pixels.data())
                + static_cast<std::ptrdiff_t>(y) * image.stride,
            static_cast<std::size_t>(image.width));
    }
    PdfBuilder scan;
    // Grey at 8 bits is one byte per pixel, so the stream holds width * height bytes. The size is
    // taken from the rendered image, because 400 points at 150 dpi come to 833.3 pixels and the
    // rounding is the renderer's.
    const int picture = scan.addStream(pixels,
        "/Type /XObject /Subtype /Image /Width " + std::to_string(image.width) + " /Height "
            + std::to_string(image.height) + " /ColorSpace /DeviceGray /BitsPerComponent 8");
    scan.addResource("XObject", "Im0", std::to_string(picture) + " 0 R");
    // An image fills the unit square, which the matrix stretches to 400 by 200 points, the whole
    // page. The words thus keep the place and size they had as text.
    scan.addPage({"q 400 0 0 200 0 0 cm /Im0 Do Q", "[0 0 400 200]", "", 0});
    const std::string path = dir.file("scan.pdf").string();
    EXPECT_TRUE(scan.writeTo(path));
    return path;
}

TEST(ConversionJob, AScanIsReadByOcrAndAStopEndsItsReadingWithoutWritingThePage)
{
    UserHome home;
    TempDir dir;
    const std::string scan = writeScan(dir);
    {
        ConversionJob job;
        ASSERT_TRUE(start(job, scan, OutputFormat::JsonLines, {1}, dir.path().string()));
        // No OCR setting is made here, so this shows that a page with only images is read by
        // default.
        const IoStatus converted = job.convertPage(1, 1);
        ASSERT_TRUE(converted) << reason(converted);
        EXPECT_FALSE(job.pageCancelled());
        const IoResult<std::string> path = job.finish();
        ASSERT_TRUE(path) << reason(path);
        const std::string cells = readFile(path.value());
        EXPECT_NE(cells.find("\"text\":\"Rent\""), std::string::npos) << cells;
        // The recognised 950.00 goes through the same number detection as captured text and comes
        // out as the value 950.
        EXPECT_NE(cells.find("\"value\":950"), std::string::npos) << cells;
    }
    {
        ConversionJob job;
        int asked = 0;
        // The check says stop at its first call, since asked is then 1, and the counter proves
        // below that the job did ask.
        job.setStopCheck([&asked] { return ++asked > 0; });
        ASSERT_TRUE(start(job, scan, OutputFormat::JsonLines, {1}, dir.path().string()));
        const IoStatus converted = job.convertPage(1, 1);
        // A stopped page is not a failure: convertPage still succeeds, and pageCancelled is what
        // tells the caller that the page was not written.
        ASSERT_TRUE(converted) << reason(converted);
        EXPECT_TRUE(job.pageCancelled());
        EXPECT_GT(asked, 0);
        job.abandon();
    }
    {
        // OCR off: the page stays empty and says why.
        ConversionJob job;
        // The OCR settings are made before the job is opened and begun.
        job.setOcr({OcrMode::Never, "eng", 1});
        ASSERT_TRUE(start(job, scan, OutputFormat::JsonLines, {1}, dir.path().string()));
        ASSERT_TRUE(job.convertPage(1, 1));
        // The page counts as converted even though nothing was read. The warning and the list of
        // unread scans are the only signs that its text is missing, and both use the PDF's page
        // number.
        EXPECT_EQ(job.pageWarning(), "page 1 has no text, only images; use --ocr auto");
        EXPECT_EQ(job.unreadScans(), std::vector<int> {1});
        job.abandon();
    }
}
