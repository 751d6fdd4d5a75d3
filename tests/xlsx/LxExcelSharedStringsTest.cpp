/*
 * Checks the shared string part of a workbook, both through its life (begin, append pages, end)
 * and through the static helpers that write one entry, escape text and cut it to length. The
 * builders turn plain Run values into reference-counted entries and pages, and the tests compare
 * the bytes read back from a temporary folder with expected text. Order matters in them: the
 * package folder is set before begin, pages appended before begin are neither written nor counted,
 * and a file is read after its writer has finished.
 */
#include "xlsx/LxExcelSharedStrings.h"

#include "foundation/LxArray.h"
#include "foundation/LxRef.h"
#include "layout/LxExcelStringItem.h"
#include "layout/Lx_TextInfo.h"
#include "tests/support/TempDir.h"
#include "tests/xlsx/FileText.h"
#include "xlsx/LxXMLFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace sw {
namespace {

using test::TempDir;

const std::string kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>)";
// Left without its closing bracket, so that a test can append > for a part with entries or /> for
// an empty one.
const std::string kSst
    = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";

// The defaults let a test name just the fields it cares about. The colour is packed as 0xRRGGBB.
struct Run {
    std::string text;
    double size = 10.0;
    int rgb = 0;
    bool bold = false;
    bool italic = false;
    std::string font = "Arial";
};

// Builds an entry with one Lx_TextInfo per run, in order. Colour 0xFF0000 splits into red 255,
// green 0 and blue 0. An empty list gives an entry without runs.
LxRef<LxExcelStringItem> entry(const std::vector<Run>& runs)
{
    auto item = LxRef<LxExcelStringItem>::adopt(new LxExcelStringItem(1, 1));
    for (const Run& run : runs) {
        auto* info = new Lx_TextInfo();
        info->setText(run.text);
        info->setFontName(run.font);
        info->displayFontSize = run.size;
        info->red = (run.rgb >> 16) & 0xFF;
        info->green = (run.rgb >> 8) & 0xFF;
        info->blue = run.rgb & 0xFF;
        info->bold = run.bold ? 1 : 0;
        info->italic = run.italic ? 1 : 0;
        item->addRun(info);
        // Drops the creating reference; from here the entry's own hold on the run must keep it
        // alive.
        info->release();
    }
    return item;
}

LxRef<LxArray> page(const std::vector<std::vector<Run>>& entries)
{
    auto list = LxRef<LxArray>::adopt(new LxArray());
    for (const auto& runs : entries) {
        // The temporary from entry() gives up its reference at the end of this statement, so the
        // array has to hold its own.
        list->addObject(entry(runs).get());
    }
    return list;
}

// The text of one run as the part holds it, at depth 2 (inside si).
std::string runText(const std::string& size, const std::string& rgb, const std::string& font,
    int bold, int italic, const std::string& text)
{
    return "\n\t\t<r>\n\t\t\t<rPr>\n\t\t\t\t<sz val=\"" + size + "\"/>\n\t\t\t\t<color rgb=\"" + rgb
        + "\"/>\n\t\t\t\t<rFont val=\"" + font + "\"/>\n\t\t\t\t<b val=\"" + std::to_string(bold)
        + "\"/>\n\t\t\t\t<i val=\"" + std::to_string(italic)
        + "\"/>\n\t\t\t</rPr>\n\t\t\t<t "
          "xml:space=\"preserve\">"
        + text + "</t>\n\t\t</r>";
}

// The t texts of a written entry.
std::vector<std::string> writtenTexts(const std::vector<Run>& runs)
{
    TempDir folder;
    const std::string path = folder / "si.xml";
    auto* writer = new LxXMLFileWriter(path);
    LxExcelSharedStrings::writeEntry(*writer, *entry(runs));
    writer->endDocument();
    // The file is read after the writer has ended the document and been released, so that the
    // whole entry is in it.
    writer->release();
    const std::string written = test::fileText(path);
    std::vector<std::string> texts;
    const std::string open = "<t xml:space=\"preserve\">";
    // Each search starts behind the previous opening tag. Text in the file has its < escaped, so
    // the next t end tag belongs to this text.
    for (std::size_t at = written.find(open); at != std::string::npos;
         at = written.find(open, at)) {
        at += open.size();
        texts.push_back(written.substr(at, written.find("</t>", at) - at));
    }
    return texts;
}

// Long texts in short: the length of each text and its last few bytes.
std::vector<std::string> summary(const std::vector<std::string>& texts)
{
    std::vector<std::string> out;
    for (const std::string& text : texts) {
        // std::min keeps the start in range for texts shorter than six bytes. A 32-byte text
        // ending in abcdef gives 32:abcdef.
        out.push_back(std::to_string(text.size()) + ":"
            + text.substr(text.size() - std::min<std::size_t>(text.size(), 6)));
    }
    return out;
}

TEST(LxExcelSharedStrings, WritesRichTextEntriesPageByPage)
{
    TempDir folder;
    auto strings = LxRef<LxExcelSharedStrings>::adopt(new LxExcelSharedStrings());
    strings->setPackageFolder(folder.path().string()); // no trailing '/': one is added
    EXPECT_EQ(strings->partPath().view(), folder / "xl/sharedStrings.xml");
    ASSERT_TRUE(strings->begin());

    // The first entry has one run and the second has two, which end up as two r elements in the
    // same si.
    strings->appendPage(
        page({{{"Tom & Jerry", 11, 0xFFFFFF, true}},
                 {{"12", 10, 0xFF0000},
                     {" kg\nnet", 9.5, 0x0a0B0c, false, true, "Caf\xC3\xA9 \"Sans\""}}})
            .get());
    EXPECT_EQ(strings->writtenCount(), 2);
    // A page without entries leaves the count at 2.
    strings->appendPage(page({}).get());
    strings->appendPage(page({{}}).get()); // an entry without runs
    EXPECT_EQ(strings->writtenCount(), 3);
    ASSERT_TRUE(strings->end());
    EXPECT_FALSE(strings->isOpen());

    // Sizes come out half a point larger: 11 becomes 11.5 and 9.5 becomes 10. White, 0xFFFFFF, is
    // written as black, FF000000, while the other colours here keep their value in lower-case hex
    // behind the FF alpha. The entry without runs becomes a self-closing si.
    const std::string expected = kDeclaration + "\n" + kSst + ">" + "\n\t<si>"
        + runText("11.500000", "FF000000", "Arial", 1, 0, "Tom &amp; Jerry") + "\n\t</si>"
        + "\n\t<si>" + runText("10.500000", "FFff0000", "Arial", 0, 0, "12")
        + runText("10.000000", "FF0a0b0c", "Caf\xC3\xA9 &quot;Sans&quot;", 0, 1, " kg\nnet")
        + "\n\t</si>" + "\n\t<si/>" + "\n</sst>";
    EXPECT_EQ(test::fileText(folder / "xl/sharedStrings.xml"), expected);
}

TEST(LxExcelSharedStrings, RunSizesStayWithinWhatSpreadsheetProgramsAccept)
{
    const struct {
        double size;
        const char* written;
    } cases[] = {
        {10, "10.500000"},
        {408.5, "409.000000"},
        {0, "1.000000"},
        {-12, "1.000000"},
        {2147483647.0, "409.000000"},
        {1e300, "409.000000"},
        {std::numeric_limits<double>::quiet_NaN(), "1.000000"},
    };
    // The half point is added before the limits apply: 408.5 gives exactly 409, while 0 gives 0.5
    // and is raised to 1. Not-a-number ends at the lower limit too.
    for (const auto& c : cases) {
        TempDir folder;
        const std::string path = folder / "si.xml";
        auto* writer = new LxXMLFileWriter(path);
        LxExcelSharedStrings::writeEntry(*writer, *entry({{"x", c.size}}));
        writer->endDocument();
        writer->release();
        const std::string written = test::fileText(path);
        // Skips the nine characters of the searched text to land on the first digit.
        const std::size_t at = written.find("<sz val=\"") + 9;
        EXPECT_EQ(written.substr(at, written.find('"', at) - at), c.written) << c.size;
    }
}

TEST(LxExcelSharedStrings, AWorkbookWithoutTextStillGetsThePart)
{
    TempDir folder;
    {
        // The inner scope drops the reference to strings before the file is read.
        auto strings = LxRef<LxExcelSharedStrings>::adopt(new LxExcelSharedStrings());
        strings->setPackageFolder(folder.path().string() + "/");
        ASSERT_TRUE(strings->begin());
        strings->appendPage(page({}).get());
        // A job that is torn down without ending the part still leaves it complete.
    }
    // The root never got a child, so it closes itself instead of getting an end tag.
    EXPECT_EQ(test::fileText(folder / "xl/sharedStrings.xml"), kDeclaration + "\n" + kSst + "/>");
}

TEST(LxExcelSharedStrings, BeginningAgainStartsANewPartAndCount)
{
    TempDir folder;
    auto strings = LxRef<LxExcelSharedStrings>::adopt(new LxExcelSharedStrings());
    strings->appendPage(page({{{"lost"}}}).get()); // not begun: nothing written
    EXPECT_EQ(strings->writtenCount(), 0);
    strings->setPackageFolder(folder / "a");
    ASSERT_TRUE(strings->begin());
    strings->appendPage(page({{{"one"}}}).get());
    // Changing the folder while a part is open does not move that part; its end tag still arrives
    // under a, as the check below shows.
    strings->setPackageFolder(folder / "b");
    ASSERT_TRUE(strings->begin()); // ends the first part
    // The count belongs to the part now open, so the entry written under a is no longer in it.
    EXPECT_EQ(strings->writtenCount(), 0);
    ASSERT_TRUE(strings->end());
    EXPECT_NE(test::fileText(folder / "a/xl/sharedStrings.xml")
                  .find("one</t>\n\t\t</r>\n\t</si>\n</sst>"),
        std::string::npos);
    EXPECT_EQ(test::fileText(folder / "b/xl/sharedStrings.xml"), kDeclaration + "\n" + kSst + "/>");

    strings->setPackageFolder(folder / "missing-file-in-the-way/x");
    // A plain file now has the name that the path needs for a folder, so begin cannot create the
    // part and returns false.
    folder.write("missing-file-in-the-way", "a file where a folder should be");
    EXPECT_FALSE(strings->begin());
}

TEST(LxExcelSharedStrings, LiteralEscapeSequencesReadBackAsWritten)
{
    // Spreadsheet readers decode _xHHHH_ as one character, so a text that literally holds such a
    // sequence gets its leading underscore written as _x005F_, the code of the underscore itself.
    // A sequence needs the lower-case x, four hex digits and the closing underscore; otherwise the
    // text is left alone.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"_x0041_", "_x005F_x0041_"},
        {"a_x00e9_b", "a_x005F_x00e9_b"},
        {"_x0041_x0042_", "_x005F_x0041_x005F_x0042_"}, // the second shares the underscore
        {"_x005F_", "_x005F_x005F_"},
        {"_X0041_", "_X0041_"}, // readers only decode a lower-case x
        {"_x00G1_", "_x00G1_"},
        {"_x041_", "_x041_"},
        {"_x0041", "_x0041"},
        {"__x0041_", "__x005F_x0041_"},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(LxExcelSharedStrings::escapeLiteralEscapes(text), written) << text;
    }
    // The same escape reaches the file through writeEntry.
    EXPECT_EQ(writtenTexts({{"cost_x0024_"}}), (std::vector<std::string> {"cost_x005F_x0024_"}));
}

TEST(LxExcelSharedStrings, AnEntryIsCutAtTheLengthACellHolds)
{
    // The limit counts UTF-16 units of the whole entry, not bytes and not units per run.
    const std::int64_t limit = LxExcelSharedStrings::kMaxCellCharacters;
    const std::string emoji = "\xF0\x9F\x98\x80"; // two UTF-16 units
    const std::string eAcute = "\xC3\xA9"; // one unit, two bytes

    // Within the limit nothing changes; beyond it the text stops at the limit, never inside
    // a character, and the runs after it go.
    const std::string full(limit, 'a');
    EXPECT_EQ(summary(writtenTexts({{full}})), summary({full}));
    EXPECT_EQ(summary(writtenTexts({{full}, {"gone"}})), summary({full}));
    EXPECT_EQ(summary(writtenTexts({{full + "bbbbb"}})), summary({full}));
    // The first text leaves 10 units for the entry, so ten of the twenty b are kept and the last
    // run is dropped.
    EXPECT_EQ(summary(writtenTexts({{full.substr(10)}, {std::string(20, 'b')}, {"gone"}})),
        summary({full.substr(10), std::string(10, 'b')}));
    // One unit is left and the emoji needs two, so it is dropped whole.
    EXPECT_EQ(summary(writtenTexts({{full.substr(1) + emoji}})), summary({full.substr(1)}));
    // With two units left the emoji just fits, and the z goes.
    EXPECT_EQ(
        summary(writtenTexts({{full.substr(2) + emoji + "z"}})), summary({full.substr(2) + emoji}));

    // budget is what the call may use, bytes the length of the prefix it returns, and left the
    // budget that remains.
    struct Case {
        std::string text;
        std::int64_t budget;
        std::size_t bytes;
        std::int64_t left;
    };
    for (const Case& c : std::vector<Case> {
             {eAcute + eAcute + "x", 2, 4, 0},
             {eAcute + eAcute + "x", 10, 5, 7},
             {emoji + "x", 1, 0, 1},
             {"\xE9\xE9\xE9", 2, 2, 0}, // not UTF-8: read byte by byte
             {"abc", 0, 0, 0},
         }) {
        // prefixWithin lowers its argument by the units it took, so it gets a copy. Two accented
        // letters and an x take 3 of 10 units and 5 bytes, leaving 7.
        std::int64_t budget = c.budget;
        EXPECT_EQ(LxExcelSharedStrings::prefixWithin(c.text, budget), c.bytes) << c.text;
        EXPECT_EQ(budget, c.left) << c.text;
    }
}

} // namespace
} // namespace sw
