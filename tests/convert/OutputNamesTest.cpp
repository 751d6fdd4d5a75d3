/*
 * Pins down the names given to output files and the move that puts a finished file under its name.
 * A name is built from the source file's stem, a local time stamp and an extension, then shortened
 * if the folder's limit demands it, and gets a counter if it is taken. The tests share one fixed
 * time, so expected names can be written out in full. Those that depend on the disk work in their
 * own temporary folder, because the answer there changes with each file that is created.
 */
#include "tests/support/TempDir.h"

#include "convert/OutputNames.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace sw;
using sw::test::readFile;
using sw::test::TempDir;
namespace fs = std::filesystem;

namespace {

// 28 March 2026, 14:30:05 local time.
std::time_t exampleTime()
{
    std::tm parts {};
    // tm_year counts from 1900 and tm_mon from 0, so 2 is March, while tm_mday counts from 1.
    parts.tm_year = 2026 - 1900;
    parts.tm_mon = 2;
    parts.tm_mday = 28;
    parts.tm_hour = 14;
    parts.tm_min = 30;
    parts.tm_sec = 5;
    // A negative value lets mktime work out whether daylight saving applies. A fixed 0 or 1 could
    // shift the hour in some time zones and change the expected stamp.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

void writeFile(const std::string& path, const std::string& text)
{
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the next check looks at it. An existing file is overwritten, and a failed write is
    // not reported here.
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

TEST(OutputNames, NamesCarryTheLocalTimeStamp)
{
    const std::time_t when = exampleTime();
    EXPECT_EQ(timeStamp(when), "_20260328143005");
    EXPECT_EQ(workbookName("/nowhere/out/", "/in/report.pdf", when),
        "/nowhere/out/report_20260328143005.xlsx");
    // Only the last extension is dropped: "q1.sales.pdf" keeps "q1.sales".
    EXPECT_EQ(workbookName("/nowhere/out/", "/in/q1.sales.pdf", when),
        "/nowhere/out/q1.sales_20260328143005.xlsx");
    EXPECT_EQ(
        csvName("/nowhere/out", "/in/report.pdf", when), "/nowhere/out/report_20260328143005.csv");
    EXPECT_EQ(
        csvName("/nowhere/out/", "/in/report.pdf", when), "/nowhere/out/report_20260328143005.csv");
    // An empty output folder means the folder of the source file.
    EXPECT_EQ(csvName("", "/nowhere/in/report.pdf", when), "/nowhere/in/report_20260328143005.csv");
}

TEST(OutputNames, ALongNameIsShortenedToFitTheFolderKeepingTheTimeStamp)
{
    TempDir temp;
    const std::time_t when = exampleTime();
    // 250 bytes of name: 166 ASCII letters, then 28 three-byte characters (a euro sign each).
    std::string base(166, 'n');
    for (int i = 0; i < 28; ++i) {
        base += "\xE2\x82\xAC";
    }
    ASSERT_EQ(base.size(), 250U);
    // The limit is asked of the real folder, because file systems differ in the longest name they
    // take.
    const long longest = ::pathconf(temp.path().c_str(), _PC_NAME_MAX);
    for (const char* extension : {".xlsx", ".csv", ".jsonl"}) {
        SCOPED_TRACE(extension);
        const std::string name
            = fs::path(outputName(temp.path(), "/in/" + base + ".pdf", extension, when))
                  .filename()
                  .string();
        const std::string tail = std::string("_20260328143005") + extension;
        ASSERT_GT(name.size(), tail.size());
        EXPECT_EQ(name.substr(name.size() - tail.size()), tail);
        const std::string kept = name.substr(0, name.size() - tail.size());
        EXPECT_EQ(base.compare(0, kept.size(), kept), 0) << "the start of the name stays";
        // Past the 166 letters the kept part must hold whole three-byte characters. With a limit
        // of 255 and ".csv", the tail takes 19 bytes and the counter 5, which leaves 231; 63 of
        // the 65 bytes after the letters are used, so 229 are kept.
        EXPECT_EQ((kept.size() - 166) % 3, 0U) << "no character is cut in two";
        // Room stays for a counter, and the numbered name is one the folder takes.
        EXPECT_LE(static_cast<long>(name.size() + 5), longest);
        // The five bytes are a counter such as "_9999". One more three-byte character would pass
        // the limit, so the name is not cut shorter than needed.
        EXPECT_GT(static_cast<long>(name.size() + 5 + 3), longest);
        writeFile(temp / numberedName(name, 9999), "fits");
        EXPECT_TRUE(fs::exists(temp / numberedName(name, 9999)));
    }
    // A name that fits stays whole.
    EXPECT_EQ(outputName(temp.path(), "/in/report.pdf", ".csv", when),
        temp / "report_20260328143005.csv");
}

TEST(OutputNames, NumberedNamesGoBeforeTheExtension)
{
    const struct {
        const char* path;
        int n;
        const char* numbered;
    } cases[] = {
        {"/o/report_20260328143005.xlsx", 0, "/o/report_20260328143005.xlsx"},
        {"/o/report_20260328143005.xlsx", 1, "/o/report_20260328143005_1.xlsx"},
        {"/o/report_20260328143005.csv", 12, "/o/report_20260328143005_12.csv"},
        {"/o.d/README", 2, "/o.d/README_2"},
        {"README", 3, "README_3"},
    };
    for (const auto& c : cases) {
        // Counter 0 returns the path unchanged. A dot in a folder name, as in "/o.d/README", does
        // not start an extension, so the counter goes at the very end.
        EXPECT_EQ(numberedName(c.path, c.n), c.numbered) << c.path;
    }
}

TEST(OutputNames, TakenNamesGetTheNextFreeCounter)
{
    TempDir temp;
    const std::time_t when = exampleTime();
    const std::string source = "/in/report.pdf";
    for (const char* extension : {".xlsx", ".csv"}) {
        SCOPED_TRACE(extension);
        const std::string plain = temp / (std::string("report_20260328143005") + extension);
        // Each call looks at the folder afresh, so the same expression gives a new answer once the
        // previous name has been taken.
        auto name = [&] {
            return std::string(extension) == ".xlsx"
                ? workbookName(temp.path().string() + "/", source, when)
                : csvName(temp.path(), source, when);
        };
        EXPECT_EQ(name(), plain);
        writeFile(plain, "first");
        EXPECT_EQ(name(), numberedName(plain, 1));
        writeFile(numberedName(plain, 1), "second");
        fs::create_directory(numberedName(plain, 2)); // anything of that name takes it
        EXPECT_EQ(name(), numberedName(plain, 3));
    }
}

TEST(OutputNames, MoveNeverReplacesAnExistingFile)
{
    TempDir temp;
    const std::string container = temp / "ziptest.zip";
    const std::string wanted = temp / "report_20260328143005.xlsx";
    writeFile(wanted, "earlier workbook");

    writeFile(container, "workbook 2");
    EXPECT_EQ(moveWithoutReplacing(container, wanted).value(), numberedName(wanted, 1));
    // The first move took the container away, so it has to be written again before the next one.
    writeFile(container, "workbook 3");
    EXPECT_EQ(moveWithoutReplacing(container, wanted).value(), numberedName(wanted, 2));

    EXPECT_EQ(readFile(wanted), "earlier workbook");
    EXPECT_EQ(readFile(numberedName(wanted, 1)), "workbook 2");
    EXPECT_EQ(readFile(numberedName(wanted, 2)), "workbook 3");
    EXPECT_FALSE(fs::exists(container));

    const std::string other = temp / "other.xlsx";
    const IoResult<std::string> nothing = moveWithoutReplacing(container, other);
    ASSERT_FALSE(nothing) << "nothing to move";
    // With no source file the move reports that cause and leaves nothing under the wanted name.
    EXPECT_EQ(nothing.error().cause, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(fs::exists(other));
    writeFile(container, "workbook 4");
    EXPECT_FALSE(moveWithoutReplacing(container, temp / "missing/folder/x.xlsx"));
    EXPECT_EQ(readFile(container), "workbook 4") << "a failed move keeps the old name";
}
