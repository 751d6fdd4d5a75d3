/*
 * Compares the style sheet part, written from an LxExcelStyle, with expected XML. The constants
 * hold sections of the part, so that a test joins them in file order and inserts just the fonts,
 * number formats or cell formats it has added. writeStyles writes into a temporary folder and
 * reads the result back, and one test also hands the part to Python's XML parser. The remaining
 * tests cover font size limits, optional attributes and a folder that cannot be created.
 */
#include "xlsx/LxExcelStyleWriter.h"

#include "layout/ExcelFonts.h"
#include "layout/Excelfills.h"
#include "layout/Excelxf.h"
#include "layout/LxExcelStyle.h"
#include "tests/foundation/TraceRecorder.h"
#include "tests/support/TempDir.h"
#include "tests/xlsx/FileText.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstdio>
#include <filesystem>
#include <string>

namespace sw {
namespace {

using test::TempDir;

// Ends without a line break; the tests add it before the root element.
const std::string kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>)";
const std::string kRoot
    = R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";

// The sections after the fonts that every style sheet of ours has.
const std::string kFills = "\n\t<fills count=\"2\">"
                           "\n\t\t<fill>\n\t\t\t<patternFill patternType=\"none\"/>\n\t\t</fill>"
                           "\n\t\t<fill>\n\t\t\t<patternFill patternType=\"gray125\"/>\n\t\t</fill>"
                           "\n\t</fills>";
// One border with five sides set to none; the cell formats refer to it as borderId 0.
const std::string kBorders = "\n\t<borders count=\"1\">\n\t\t<border>"
                             "\n\t\t\t<left style=\"none\"/>\n\t\t\t<right style=\"none\"/>"
                             "\n\t\t\t<top style=\"none\"/>\n\t\t\t<bottom style=\"none\"/>"
                             "\n\t\t\t<diagonal style=\"none\"/>\n\t\t</border>\n\t</borders>";
// The base format has no xfId of its own; the cell formats point back to it with xfId 0.
const std::string kCellStyleXfs
    = "\n\t<cellStyleXfs count=\"1\">\n\t\t<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
      "borderId=\"0\">\n\t\t\t<alignment vertical=\"center\" horizontal=\"left\"/>"
      "\n\t\t</xf>\n\t</cellStyleXfs>";
// Cell format 0, which stays first when another one is added, so the added format has index 1.
const std::string kDefaultXf = "\n\t\t<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
                               "xfId=\"0\">\n\t\t\t<alignment vertical=\"center\" "
                               "horizontal=\"left\"/>\n\t\t</xf>";
// The built-in "Normal" style on the first cell style format: readers expect it.
const std::string kTail = "\n\t<cellStyles count=\"1\">\n\t\t<cellStyle name=\"Normal\" "
                          "xfId=\"0\" builtinId=\"0\"/>\n\t</cellStyles>"
                          "\n\t<dxfs count=\"0\"/>\n\t<tableStyles count=\"0\" "
                          "defaultTableStyle=\"TableStyleMedium9\" "
                          "defaultPivotStyle=\"PivotStyleLight16\"/>\n</styleSheet>";
// Font 0. The first registered font therefore has fontId 1.
const std::string kDefaultFont = "\n\t\t<font>\n\t\t\t<sz val=\"12\"/>\n\t\t\t<color "
                                 "rgb=\"FF000000\"/>\n\t\t\t<name val=\"Times New Roman\"/>"
                                 "\n\t\t\t<b val=\"0\"/>\n\t\t\t<i val=\"0\"/>\n\t\t</font>";

// A failed write is recorded but does not stop the test, so the comparison after it still runs.
std::string writeStyles(const LxExcelStyle& style, const TempDir& folder)
{
    EXPECT_TRUE(LxExcelStyleWriter::writeStyleSheet(style, folder.path().string() + "/"));
    return test::fileText(folder / "xl/styles.xml");
}

// A style sheet with what a page of numbers and coloured text adds to it.
LxRef<LxExcelStyle> styleWithRegistrations()
{
    auto style = LxRef<LxExcelStyle>::adopt(new LxExcelStyle());
    style->registerNumberFormat(LxExcelStyle::kFirstCustomNumFmtId, "\"?\"#,##0");
    // Asks for an id that is already taken by a different format code. The new code gets the next
    // one, 165, as the expected part shows.
    style->registerNumberFormat(LxExcelStyle::kFirstCustomNumFmtId, "[$\xE2\x82\xAC-2]\\ #,##0.00");
    auto* font = new ExcelFonts();
    font->setName("Arial & Co");
    // Sizes are rounded to whole points in the part: 10.6 becomes 11, and 7.49 below becomes 7.
    font->size = 10.6;
    font->bold = 1;
    font->red = 255;
    font->green = 0x0A;
    font->blue = 255;
    style->findOrAddFont(font);
    auto* latin1 = new ExcelFonts();
    // The single byte E9 is Latin-1, not UTF-8; the part must hold it as the two bytes C3 A9.
    latin1->setName("Caf\xE9");
    latin1->size = 7.49;
    latin1->italic = 1;
    // White stays white here, FFFFFFFF, unlike in the shared strings part, which writes it as
    // black.
    latin1->red = latin1->green = latin1->blue = 255;
    style->findOrAddFont(latin1);
    auto* format = new Excelxf();
    // 165 is the second registered number format, and font 1 is the first registered font, after
    // the default at index 0.
    format->numFmtId = 165;
    format->fontId = 1;
    format->applyAlignment = 1;
    format->alignment.setHorizontal("center");
    style->addCellFormat(format);
    return style;
}

TEST(LxExcelStyleWriter, WritesTheDefaultStyleSheetByteForByte)
{
    // Passing false leaves tracing off.
    test::TraceRecorder quiet(false);
    TempDir folder;
    LxExcelStyle* style = new LxExcelStyle();
    // Without registered number formats there is no numFmts section, and the fonts follow the root
    // directly.
    const std::string expected = kDeclaration + "\n" + kRoot + "\n\t<fonts count=\"1\">"
        + kDefaultFont + "\n\t</fonts>" + kFills + kBorders + kCellStyleXfs
        + "\n\t<cellXfs count=\"1\">" + kDefaultXf + "\n\t</cellXfs>" + kTail;
    EXPECT_EQ(writeStyles(*style, folder), expected);
    style->release();
}

TEST(LxExcelStyleWriter, WritesRegisteredFormatsFontsAndCellFormats)
{
    test::TraceRecorder quiet(false);
    TempDir folder;
    const LxRef<LxExcelStyle> style = styleWithRegistrations();
    // The counts include the defaults: two added fonts give 3 and one added cell format gives 2.
    // numFmts has no default entry, so it counts just the two registered codes. Of the apply
    // flags, the one that was set is written and the others are left out.
    const std::string expected = kDeclaration + "\n" + kRoot
        + "\n\t<numFmts count=\"2\">"
          "\n\t\t<numFmt numFmtId=\"164\" formatCode=\"&quot;?&quot;#,##0\"/>"
          "\n\t\t<numFmt numFmtId=\"165\" formatCode=\"[$\xE2\x82\xAC-2]\\ #,##0.00\"/>"
          "\n\t</numFmts>"
          "\n\t<fonts count=\"3\">"
        + kDefaultFont
        + "\n\t\t<font>\n\t\t\t<sz val=\"11\"/>\n\t\t\t<color rgb=\"FFFF0AFF\"/>"
          "\n\t\t\t<name val=\"Arial &amp; Co\"/>\n\t\t\t<b val=\"1\"/>\n\t\t\t<i val=\"0\"/>"
          "\n\t\t</font>"
          "\n\t\t<font>\n\t\t\t<sz val=\"7\"/>\n\t\t\t<color rgb=\"FFFFFFFF\"/>"
          "\n\t\t\t<name val=\"Caf\xC3\xA9\"/>\n\t\t\t<b val=\"0\"/>\n\t\t\t<i val=\"1\"/>"
          "\n\t\t</font>"
          "\n\t</fonts>"
        + kFills + kBorders + kCellStyleXfs + "\n\t<cellXfs count=\"2\">" + kDefaultXf
        + "\n\t\t<xf numFmtId=\"165\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
          "applyAlignment=\"1\">\n\t\t\t<alignment vertical=\"center\" horizontal=\"center\"/>"
          "\n\t\t</xf>\n\t</cellXfs>"
        + kTail;
    EXPECT_EQ(writeStyles(*style, folder), expected);
}

TEST(LxExcelStyleWriter, FontSizesStayWithinWhatSpreadsheetProgramsAccept)
{
    test::TraceRecorder quiet(false);
    // Sizes are rounded and held between 1 and 409, which also settles negative, huge and
    // not-a-number values. 408.6 rounds up to the limit itself.
    const struct {
        double size;
        const char* written;
    } cases[] = {
        {10.6, "11"},
        {408.6, "409"},
        {0, "1"},
        {-3, "1"},
        {2147483647.0, "409"},
        {1e300, "409"},
        {std::numeric_limits<double>::quiet_NaN(), "1"},
    };
    for (const auto& c : cases) {
        TempDir folder;
        const auto style = LxRef<LxExcelStyle>::adopt(new LxExcelStyle());
        auto* font = new ExcelFonts();
        font->setName("Arial");
        font->size = c.size;
        style->findOrAddFont(font);
        const std::string written = writeStyles(*style, folder);
        // The second font is the registered one (the first is the default's).
        const std::size_t second = written.find("<sz val=\"", written.find("<sz val=\"") + 1) + 9;
        // second is the position of the first digit, and the value runs up to the next quote.
        EXPECT_EQ(written.substr(second, written.find('"', second) - second), c.written) << c.size;
    }
}

TEST(LxExcelStyleWriter, WritesFillColoursAndLeavesEmptyTextsOut)
{
    test::TraceRecorder quiet(false);
    TempDir folder;
    const auto style = LxRef<LxExcelStyle>::adopt(new LxExcelStyle());
    // Fill 1 is the gray125 default. Once it has colours, its pattern element gets children and no
    // longer closes itself. The cast relies on the array holding Excelfills objects.
    auto* fill = static_cast<Excelfills*>(style->fills()->objectAtIndex(1));
    fill->setForegroundColor("FF00FF00");
    fill->setBackgroundColor("FF0000FF");
    // An empty alignment text drops its attribute, so just the horizontal one remains.
    style->cellFormatAt(0)->alignment.setVertical("");
    // Flags set to 1 appear as attributes behind xfId.
    style->cellFormatAt(0)->applyNumberFormat = 1;
    style->cellFormatAt(0)->applyProtection = 1;
    const std::string text = writeStyles(*style, folder);
    EXPECT_NE(text.find("\n\t\t\t<patternFill patternType=\"gray125\">"
                        "\n\t\t\t\t<fgColor rgb=\"FF00FF00\"/>\n\t\t\t\t<bgColor rgb=\"FF0000FF\"/>"
                        "\n\t\t\t</patternFill>"),
        std::string::npos);
    EXPECT_NE(text.find("<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
                        "xfId=\"0\" applyNumberFormat=\"1\" applyProtection=\"1\">"
                        "\n\t\t\t<alignment horizontal=\"left\"/>"),
        std::string::npos);
}

// Runs a command and returns what it printed (and whether it exited with 0).
std::pair<bool, std::string> run(const std::string& command)
{
    std::string output;
    // The pipe carries standard output alone; a caller that wants the errors too adds 2>&1 to the
    // command.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {false, output};
    }
    char chunk[4096];
    std::size_t n = 0;
    // fread returns 0 at the end of the output, which ends the loop. A short chunk is appended
    // with its real length, not the size of the buffer.
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
        output.append(chunk, n);
    }
    // pclose waits for the command and returns its status, so it has to come after the reading.
    return {::pclose(pipe) == 0, output};
}

TEST(LxExcelStyleWriter, StyleSheetWithRegistrationsParsesInARealXmlReader)
{
    const char* python = "/usr/bin/python3";
    // A machine without the interpreter skips the test instead of failing it.
    if (!std::filesystem::exists(python)) {
        GTEST_SKIP() << "needs /usr/bin/python3 (scripts/setup.sh test installs it)";
    }
    test::TraceRecorder quiet(false);
    TempDir folder;
    const LxRef<LxExcelStyle> style = styleWithRegistrations();
    // The folder goes in without a trailing slash here, which the writer accepts as well.
    ASSERT_TRUE(LxExcelStyleWriter::writeStyleSheet(*style, folder.path().string()));
    const std::string script = folder / "read.py";
    {
        std::FILE* out = std::fopen(script.c_str(), "w");
        ASSERT_NE(out, nullptr);
        // The elements are in the default namespace, so the script has to look them up through a
        // prefix map. It prints the number formats, then the font names, then the number of cell
        // formats.
        std::fputs("import sys, xml.etree.ElementTree as ET\n"
                   "ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}\n"
                   "root = ET.parse(sys.argv[1]).getroot()\n"
                   "for f in root.iterfind('m:numFmts/m:numFmt', ns):\n"
                   "    print(f.get('numFmtId'), f.get('formatCode'))\n"
                   "for f in root.iterfind('m:fonts/m:font/m:name', ns):\n"
                   "    print(f.get('val'))\n"
                   "print(len(root.findall('m:cellXfs/m:xf', ns)))\n",
            out);
        // Closed before the run, so that the interpreter reads the complete script.
        std::fclose(out);
    }
    // The single quotes keep the shell from splitting a path that contains spaces.
    const auto [ok, printed]
        = run(std::string(python) + " '" + script + "' '" + (folder / "xl/styles.xml") + "' 2>&1");
    EXPECT_TRUE(ok) << printed;
    // The parser turns the entities back, so the quotes and the ampersand appear as they were
    // registered.
    EXPECT_EQ(printed,
        "164 \"?\"#,##0\n165 [$\xE2\x82\xAC-2]\\ #,##0.00\nTimes New Roman\nArial & Co\n"
        "Caf\xC3\xA9\n2\n");
}

TEST(LxExcelStyleWriter, ReportsAFolderThatCannotBeMade)
{
    test::TraceRecorder quiet(false);
    TempDir folder;
    // An ordinary file takes the place of the package folder, so no xl folder can be created in
    // it.
    const std::string blocker = folder / "file";
    std::FILE* out = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fclose(out);
    const auto style = LxRef<LxExcelStyle>::adopt(new LxExcelStyle());
    EXPECT_FALSE(LxExcelStyleWriter::writeStyleSheet(*style, blocker + "/"));
    EXPECT_EQ(quiet.text(), "") << "the failure is the result; the terminal only sees it traced";
}

} // namespace
} // namespace sw
