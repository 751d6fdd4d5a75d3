/*
 * Checks the bytes that appendCsvPage and ensureCsvFile leave on disk. Pages are appended one at a
 * time as UTF-16 little-endian text, and the call that creates the file puts the byte order mark
 * in front. The tests compare whole file contents, so a repeated mark or a partly written page
 * would show.
 */
#include "tests/support/SmallFolder.h"
#include "tests/support/TempDir.h"

#include "convert/CsvOutput.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace sw;
using sw::test::le;
using sw::test::readFile;
using sw::test::TempDir;

namespace {

// The byte order mark U+FEFF as it appears in little-endian UTF-16.
const std::string bom = "\xFF\xFE";

} // namespace

// The empty page in the middle succeeds and adds no bytes, not even a second mark.
TEST(CsvOutput, OnlyThePageThatCreatesTheFileWritesTheByteOrderMark)
{
    TempDir dir;
    const std::string path = dir / "out.csv";
    ASSERT_TRUE(appendCsvPage(path, u"a\tb\n"));
    ASSERT_TRUE(appendCsvPage(path, u""));
    ASSERT_TRUE(appendCsvPage(path, u"\"x,y\"\n"));
    EXPECT_EQ(readFile(path), bom + le("a\tb\n") + le("\"x,y\"\n"));
}

TEST(CsvOutput, AppendingToAnExistingFileAddsNoSecondMark)
{
    TempDir dir;
    const std::string path = dir.write("old.csv", "keep").string();
    ASSERT_TRUE(appendCsvPage(path, u"1\n"));
    EXPECT_EQ(readFile(path), "keep" + le("1\n"));
}

TEST(CsvOutput, AFileThatCannotBeWrittenIsReported)
{
    TempDir dir;
    EXPECT_FALSE(appendCsvPage(dir / "missing/out.csv", u"1\n"));
    EXPECT_FALSE(appendCsvPage(dir.path().string(), u"1\n")) << "a folder";
    EXPECT_FALSE(ensureCsvFile(dir / "missing/out.csv"));
}

// A page goes in whole or not at all: when the disk fills up part way, the file is cut
// back to what it held, and a file the page would have created is not left behind.
TEST(CsvOutput, APageThatDoesNotFitLeavesTheFileAsItWas)
{
    TempDir dir;
    const std::string folder = dir / "small";
    std::filesystem::create_directories(folder);
    const std::u16string page(3000, u'x'); // 6,000 bytes, more than the room there is
    const auto result = test::SmallFolder::run(folder, test::SmallFolder::Kind::Full, 4096, [&] {
        const std::string kept = folder + "/kept.csv";
        const std::string fresh = folder + "/fresh.csv";
        bool created = false;
        std::string report = appendCsvPage(kept, u"keep", &created) ? "1" : "0";
        // One character is added per step, so "1c00-" reads: first page written, file created,
        // large page refused in the old file, refused in the new one, and no new file left.
        report += created ? "c" : "-";
        report += appendCsvPage(kept, page) ? "1" : "0";
        report += appendCsvPage(fresh, page) ? "1" : "0";
        report += std::filesystem::exists(fresh) ? "+" : "-";
        return report + readFile(kept);
    });
    if (!result.ran) {
        GTEST_SKIP() << "no full folder can be made here: " << result.why;
    }
    EXPECT_EQ(result.report, "1c00-" + bom + le("keep")) << result.how;
}

// A file made for a task without text holds just the mark, and a page appended later follows it
// directly.
TEST(CsvOutput, ATaskWithoutTextLeavesTheMarkAlone)
{
    TempDir dir;
    const std::string path = dir / "empty.csv";
    ASSERT_TRUE(ensureCsvFile(path));
    EXPECT_EQ(readFile(path), bom);
    ASSERT_TRUE(appendCsvPage(path, u"z"));
    ASSERT_TRUE(ensureCsvFile(path));
    EXPECT_EQ(readFile(path), bom + le("z")) << "an existing file stays as it is";
}
