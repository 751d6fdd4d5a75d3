/*
 * Checks how a settings text becomes a poppler data folder and a list of problems: from text in
 * memory, from files in a temporary folder, and from the file beside the running program. The
 * folders that parse is given here need not exist, while load also drops a folder it cannot find
 * and counts that as a problem.
 */
#include "convert/CmapConfig.h"
#include "convert/PdfLibrary.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

TEST(CmapConfig, ReadsTheDataFolderAndReportsWhatItCannotUse)
{
    struct Case {
        const char* text;
        const char* folder;
        size_t problems;
    };
    // A folder name may hold spaces, but blanks around it and a carriage return are cut. An
    // unusable line counts as one problem and does not stop the lines after it.
    const Case cases[] = {
        {"popplerData /usr/share/poppler\n", "/usr/share/poppler", 0},
        {"# comment\n\n  popplerData   /opt/my data  \r\n", "/opt/my data", 0},
        {"popplerData data\n", "/base/data", 0}, // relative to the file's folder
        {"popplerData ../share/./poppler\n", "/share/poppler", 0},
        {"popplerData\n", "", 1},
        {"cMapDir Adobe-GB1 /x\npopplerData /a\n", "/a", 1},
        {"popplerData /a\npopplerData /b\n", "/b", 0}, // the last one wins
        {"", "", 0},
    };
    for (const Case& c : cases) {
        const CmapConfig config = CmapConfig::parse(c.text, "/base");
        EXPECT_EQ(config.popplerDataFolder, c.folder) << c.text;
        EXPECT_EQ(config.problems.size(), c.problems) << c.text;
    }
}

TEST(CmapConfig, FallsBackToTheDefaultWhenFileOrFolderIsMissing)
{
    test::TempDir dir;
    const CmapConfig missingFile = CmapConfig::load(dir.file("cmapfile"));
    EXPECT_TRUE(missingFile.popplerDataFolder.empty());
    EXPECT_EQ(missingFile.problems.size(), 1u);

    const CmapConfig missingFolder
        = CmapConfig::load(dir.write("cmapfile", "popplerData no-such-folder\n"));
    EXPECT_TRUE(missingFolder.popplerDataFolder.empty());
    EXPECT_EQ(missingFolder.problems.size(), 1u);

    // The same kind of relative entry now succeeds, since the folder exists beside the cmapfile.
    std::filesystem::create_directory(dir.file("data"));
    const CmapConfig present = CmapConfig::load(dir.write("cmapfile", "popplerData data\n"));
    EXPECT_EQ(present.popplerDataFolder, dir.file("data").string());
    EXPECT_TRUE(present.problems.empty());
}

TEST(PdfLibrary, ReadsTheCmapfileShippedBesideTheProgram)
{
    const std::filesystem::path config = PdfLibrary::configFilePath();
    EXPECT_EQ(config.parent_path().filename(), "CMAP");
    // The link names the running binary, so the expected place does not depend on the working
    // directory.
    EXPECT_EQ(config.parent_path().parent_path(),
        std::filesystem::read_symlink("/proc/self/exe").parent_path());
    ASSERT_TRUE(std::filesystem::exists(config)) << config;
    EXPECT_EQ(PdfLibrary::dataFolder(), CmapConfig::load(config).popplerDataFolder);
    EXPECT_FALSE(PdfLibrary::dataFolder().empty());
}

} // namespace
} // namespace sw
