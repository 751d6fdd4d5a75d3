/*
 * Checks how a SettingsRecord is read from and written to Settings.xml, each time in a UserHome
 * set up first, since SettingsFile::path() then names a file in its data folder. Some tests write
 * raw XML with writeFile and look at what load makes of it; others save a record and look at the
 * file through children or readFile, or load it back. Loading forgives much, while saving refuses
 * to replace a file whose values would not read back.
 */
#include "tests/support/UserHome.h"

#include "convert/SettingsFile.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace sw;
using sw::test::readFile;
using sw::test::UserHome;

namespace {

void writeFile(const std::string& path, const std::string& text)
{
    // An ofstream creates no folders, so the parent has to exist before the file is opened.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps "\r\n" and every other byte as given, which the later byte-for-byte
    // comparisons rely on. The temporary stream closes at the end of the statement, so the file is
    // complete before anything loads it.
    std::ofstream(path, std::ios::binary) << text;
}

// The names of the root's children, in order, each with its text.
std::vector<std::pair<std::string, std::string>> children(const std::string& path)
{
    tinyxml2::XMLDocument document;
    EXPECT_EQ(document.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS);
    std::vector<std::pair<std::string, std::string>> result;
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    // A document without a root element gives an empty list.
    for (auto* e = root ? root->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        // GetText gives null for an element without text, such as <ThousandSeparator/>, and a
        // std::string must not be built from null, so it is listed as "".
        result.emplace_back(e->Name(), e->GetText() ? e->GetText() : "");
    }
    return result;
}

using Children = std::vector<std::pair<std::string, std::string>>;

} // namespace

TEST(SettingsFile, LivesInTheUserDataFolder)
{
    UserHome home;
    EXPECT_EQ(SettingsFile::path(), home.dataFile("Settings.xml"));
    SettingsRecord record;
    // Nothing has been written yet, so a missing file counts as a successful load.
    EXPECT_TRUE(SettingsFile::load(record));
    EXPECT_TRUE(std::filesystem::is_directory(home.dir() / "data/Sheetwright"))
        << "the folder is made before reading";
}

TEST(SettingsFile, LoadsStoredValuesByTheirRules)
{
    constexpr ThousandsMode automatic = ThousandsMode::Automatic;
    constexpr ThousandsMode comma = ThousandsMode::Comma;
    constexpr ThousandsMode dot = ThousandsMode::Dot;
    struct Case {
        const char* name;
        const char* text; // null: no file
        bool result;
        SettingsRecord expected; // FormatStyle, ThousandSeparator, isopenfileafterconvert
    };
    // No stored text below holds a 9, so a 9 after loading means that load left the field alone.
    const SettingsRecord untouched {9, dot, 9};
    const Case cases[] = {
        {"no file", nullptr, true, {0, automatic, 0}},
        {"plain values",
            "<settings><FormatStyle>1</FormatStyle><ThousandSeparator>1"
            "</ThousandSeparator><isopenfileafterconvert>1</isopenfileafterconvert>"
            "</settings>",
            true, {1, dot, 1}},
        // Files written before Automatic keep their meaning: 0 is comma.
        {"all zero",
            "<settings><FormatStyle>0</FormatStyle><ThousandSeparator>0"
            "</ThousandSeparator><isopenfileafterconvert>0</isopenfileafterconvert>"
            "</settings>",
            true, {0, comma, 0}},
        {"non-zero reads as 1, FormatStyle as stored",
            "<settings><isopenfileafterconvert>-3</isopenfileafterconvert><FormatStyle>7"
            "</FormatStyle><ThousandSeparator>5</ThousandSeparator></settings>",
            true, {7, dot, 1}},
        {"missing elements read as 0, the thousands as Automatic",
            "<?xml version=\"1.0\" ?>\r\n<settings><Other>4</Other>"
            "<FormatStyle>2</FormatStyle></settings>",
            true, {2, automatic, 0}},
        {"an element without a value is Automatic",
            "<settings><ThousandSeparator> </ThousandSeparator></settings>", true,
            {0, automatic, 0}},
        {"text that is no number reads as 0",
            "<settings><FormatStyle>abc</FormatStyle><ThousandSeparator>abc</ThousandSeparator>"
            "</settings>",
            true, {0, comma, 0}},
        {"unparsable", "<settings><FormatStyle>1</settings>", true, {0, automatic, 0}},
        {"another root keeps the values", "<prefs><FormatStyle>1</FormatStyle></prefs>", false,
            untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new home for each case keeps the file of one case from being read by the next, which
        // matters most for a case that writes none.
        UserHome home;
        if (c.text) {
            writeFile(SettingsFile::path(), c.text);
        }
        // Starting from the 9s shows that load sets even the fields the file lacks: with only
        // FormatStyle 2 stored, {9, dot, 9} has to become {2, automatic, 0}.
        SettingsRecord record = untouched;
        EXPECT_EQ(SettingsFile::load(record), c.result);
        EXPECT_EQ(record.FormatStyle, c.expected.FormatStyle);
        EXPECT_EQ(record.ThousandSeparator, c.expected.ThousandSeparator);
        EXPECT_EQ(record.isopenfileafterconvert, c.expected.isopenfileafterconvert);
    }
}

TEST(SettingsFile, SavingWithoutAFileCreatesOneWithEveryKey)
{
    UserHome home;
    ASSERT_TRUE(SettingsFile::save(SettingsRecord {}));
    const std::string text = readFile(SettingsFile::path());
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" ?>\r\n", 0), 0u) << text;
    // Automatic is stored as no value, which readers from before it take for comma.
    EXPECT_EQ(children(SettingsFile::path()),
        (Children {{"FormatStyle", "0"}, {"ThousandSeparator", ""}, {"isopenfileafterconvert", "0"},
            {"OcrPages", "auto"}, {"OcrLanguages", "eng"}}));
    // An empty element and a self-closed one both come out of children as "", so the written form
    // is checked in the raw text.
    EXPECT_NE(text.find("<ThousandSeparator/>"), std::string::npos) << text;

    // Each pass saves over the file of the one before. Automatic follows Comma, so the stored "0"
    // has to be removed again, or the file would still load as Comma.
    for (const ThousandsMode mode :
        {ThousandsMode::Dot, ThousandsMode::Comma, ThousandsMode::Automatic}) {
        ASSERT_TRUE(SettingsFile::save(SettingsRecord {1, mode, 1}));
        // Values other than the saved ones, so that both 1s below can only come from the file.
        SettingsRecord loaded {5, ThousandsMode::Comma, 5};
        ASSERT_TRUE(SettingsFile::load(loaded));
        EXPECT_EQ(loaded.FormatStyle, 1);
        EXPECT_EQ(loaded.ThousandSeparator, mode);
        EXPECT_EQ(loaded.isopenfileafterconvert, 1);
    }
    // Auto comes last and goes back to "eng", so the longer "eng+deu" already in the file has to
    // be replaced, not just filled in where missing.
    for (const OcrMode mode : {OcrMode::Never, OcrMode::Always, OcrMode::Auto}) {
        ASSERT_TRUE(SettingsFile::save(SettingsRecord {
            0, ThousandsMode::Automatic, 0, mode, mode == OcrMode::Auto ? "eng" : "eng+deu"}));
        SettingsRecord loaded;
        ASSERT_TRUE(SettingsFile::load(loaded));
        EXPECT_EQ(loaded.OcrPages, mode);
        EXPECT_EQ(loaded.OcrLanguages, mode == OcrMode::Auto ? "eng" : "eng+deu");
    }
    // Seven saves have run by now, and none may leave a temporary file beside the settings.
    EXPECT_FALSE(std::filesystem::exists(SettingsFile::path() + ".tmp"));
}

TEST(SettingsFile, SavingUpdatesElementsInPlaceAndKeepsUnknownOnes)
{
    UserHome home;
    writeFile(SettingsFile::path(),
        "<?xml version=\"1.0\" ?>\r\n<settings><isopenfileafterconvert>0"
        "</isopenfileafterconvert><Window>3</Window><FormatStyle>0</FormatStyle></settings>");
    ASSERT_TRUE(SettingsFile::save(SettingsRecord {1, ThousandsMode::Comma, 1}));
    // Elements already there keep their places and take the new values, Window stays at 3, and the
    // three keys the file lacked are appended after them.
    EXPECT_EQ(children(SettingsFile::path()),
        (Children {{"isopenfileafterconvert", "1"}, {"Window", "3"}, {"FormatStyle", "1"},
            {"ThousandSeparator", "0"}, {"OcrPages", "auto"}, {"OcrLanguages", "eng"}}));
}

TEST(SettingsFile, AnUnparsableFileIsNotReplacedOnSave)
{
    UserHome home;
    const std::string broken = "<settings><FormatStyle>1</settings>";
    writeFile(SettingsFile::path(), broken);
    // The same text loads with a result of true and default values, so a successful load does not
    // mean that a save will be accepted.
    EXPECT_FALSE(SettingsFile::save(SettingsRecord {1, ThousandsMode::Dot, 1}));
    EXPECT_EQ(readFile(SettingsFile::path()), broken);
}

// Damage the parser forgives on reading, where a saved file would not load the values
// back: a stray end tag with text before it (printed, that text is refused, so the file
// would load as all 0 and never save again), and a second top-level element (the values
// would go into the first, but loading reads `settings`).
TEST(SettingsFile, AFileThatWouldNotReadBackIsNotReplacedOnSave)
{
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"stray end tag", "<settings><FormatStyle>1</FormatStyle></settings>junk</a>"},
        {"settings after another element",
            "<prefs><FormatStyle>2</FormatStyle></prefs><settings><FormatStyle>1</FormatStyle>"
            "</settings>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserHome home;
        writeFile(SettingsFile::path(), c.text);
        SettingsRecord record;
        ASSERT_TRUE(SettingsFile::load(record));
        // In the second case this also tells which element was read: prefs holds 2 and settings
        // holds 1.
        EXPECT_EQ(record.FormatStyle, 1);
        // The record differs from the file in FormatStyle, so a save that went through would show
        // in the bytes compared next.
        EXPECT_FALSE(SettingsFile::save(SettingsRecord {3, ThousandsMode::Dot, 1}));
        EXPECT_EQ(readFile(SettingsFile::path()), c.text);
    }
}
