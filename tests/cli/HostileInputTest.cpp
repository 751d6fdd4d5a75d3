// Inputs and output places made to break the program. Each has a clear outcome: the file
// converts, or the command ends with status 1 and a one-line reason; never a crash or a
// hang. A conversion that cannot finish leaves nothing under an output's name.

#include "tests/support/DensePage.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/SmallFolder.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"
#include "tests/support/WorkbookReader.h"

#include "cli/CommandLine.h"
#include "convert/CsvOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

using namespace sw;
using namespace sw::test;
namespace fs = std::filesystem;

namespace {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
    std::vector<std::string> left; // names in the output folder afterwards
};

// A folder that does not exist gives an empty list, because the error goes into ec and ends the
// loop instead of throwing. The checks for an empty folder therefore also hold when the command
// never made it. Directory order is unspecified, so the names are sorted to be compared as whole
// lists.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Calls runCli inside the test process, with string streams in place of the terminal, so a crash
// would end the test program itself. The folder is listed after the run has returned, when no work
// folder may be left in it.
Outcome convert(const std::string& format, const std::string& pdf, const fs::path& folder,
    std::vector<std::string> more = {})
{
    std::vector<std::string> args = {"convert", "-f", format, "-d", folder.string(), pdf};
    args.insert(args.end(), more.begin(), more.end());
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    outcome.code = runCli(args, out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    outcome.left = namesIn(folder);
    return outcome;
}

// Binary mode keeps the bytes as they are, which csvText needs for its byte pairs. A file that
// cannot be opened reads as an empty string.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The CSV file's UTF-16LE text (after the byte order mark) as ASCII; other characters as '?'.
std::string csvText(const fs::path& path)
{
    // Starts at 2 to pass the byte order mark, then takes pairs, low byte first: 50 00 gives 'P',
    // while a pair with a non-zero high byte gives '?'. A last byte without a partner is ignored.
    const std::string bytes = readFile(path);
    std::string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        text += bytes[i + 1] == 0 ? bytes[i] : '?';
    }
    return text;
}

PdfBuilder helvetica()
{
    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    return pdf;
}

std::string show(double x, double y, const std::string& text, double size = 12)
{
    // The longest call here, with both coordinates at -1000000, fills 43 of the 96 characters; the
    // text itself is added as a string afterwards and has no such limit.
    char operands[96]; // PDF numbers have no exponent form
    std::snprintf(operands, sizeof operands, "BT /F1 %.2f Tf %.2f %.2f Td ", size, x, y);
    return operands + PdfBuilder::literal(text) + " Tj ET\n";
}

std::string threePages()
{
    PdfBuilder pdf = helvetica();
    for (const char* text : {"Page one", "Page two", "Page three"}) {
        pdf.addPage(show(72, 700, text));
    }
    return pdf.build();
}

// A page tree whose /Count says more than it holds.
std::string withCount(std::string pdf, const std::string& count)
{
    // Overwrites the digits between "/Count " (seven characters) and the next space. Putting "5"
    // for "3" keeps the file's length; "2000000000" is nine characters longer, so any objects
    // behind it no longer lie where the table says.
    const std::size_t at = pdf.find("/Count ");
    pdf.replace(at + 7, pdf.find(' ', at + 7) - at - 7, count);
    return pdf;
}

// Every offset of the cross-reference table a few bytes off; the objects are intact.
std::string brokenTable(std::string pdf)
{
    const std::size_t table = pdf.find("xref\n");
    // An entry in use is a ten-digit offset followed by " 00000 n", so at - 1 is the offset's last
    // digit. It is lowered by one, or turned from 0 to 9: 0000000015 becomes 0000000014, and
    // 0000000120 becomes 0000000129. The length stays the same, so the search can go on in place.
    for (std::size_t at = pdf.find(" 00000 n", table); at != std::string::npos;
         at = pdf.find(" 00000 n", at + 1)) {
        pdf[at - 1] = pdf[at - 1] == '0' ? '9' : static_cast<char>(pdf[at - 1] - 1);
    }
    return pdf;
}

// GoogleTest builds a new fixture for each test, so home and dir are not shared between tests. The
// password variable is cleared each time, so a value set in the shell cannot reach the runs.
class HostileInput : public ::testing::Test {
protected:
    HostileInput() { unsetenv("SHEETWRIGHT_PASSWORD"); }

    UserHome home;
    TempDir dir;
};

} // namespace

TEST_F(HostileInput, DamagedFilesFailWithOneLineAndLeaveNothing)
{
    const std::string kDamaged = "the PDF is damaged: its table of objects is broken and cannot "
                                 "be rebuilt from the objects it holds";
    // The cuts depend on the page text and the table standing uncompressed in the file. "(Page
    // two)" plus five characters ends the file after "(Page", inside a string of the second page's
    // content.
    const std::string pdf = threePages();
    const struct {
        const char* name;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"zero bytes", "", "the file is empty, not a PDF file"},
        {"only the header", "%PDF-1.7\n", kDamaged},
        {"cut in the second page", pdf.substr(0, pdf.find("(Page two)") + 5), kDamaged},
        {"cut before the cross-reference table", pdf.substr(0, pdf.find("xref\n")), kDamaged},
        {"a page count beyond its objects", withCount(pdf, "2000000000"), "the PDF has no pages"},
    };
    for (const auto& c : cases) {
        const std::string file = dir.write(std::string(c.name) + ".pdf", c.bytes).string();
        for (const std::string format : {"xlsx", "csv"}) {
            SCOPED_TRACE(std::string(c.name) + " as " + format);
            // All ten runs share this folder, so anything one of them left would also fail the
            // runs after it.
            const fs::path out = dir.path() / "out";
            const Outcome r = convert(format, file, out);
            EXPECT_EQ(r.code, exitFailure);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "sheetwright convert: " + file + ": " + c.reason + "\n");
            EXPECT_EQ(r.left, std::vector<std::string> {});
        }
    }
}

TEST_F(HostileInput, OddPagesConvertWithTheirText)
{
    PdfBuilder unended = helvetica();
    unended.addPage("BT /F1 12 Tf 72 700 Td (Unended) Tj");
    PdfBuilder huge = helvetica();
    PdfBuilder::Page largest;
    largest.content = show(10, 14380, "TopLeft") + show(14300, 10, "BottomRight");
    largest.mediaBox = "[0 0 14400 14400]";
    huge.addPage(largest);
    PdfBuilder far = helvetica();
    // Two of the three texts lie far outside the page's box; the test still expects them in the
    // output, since position is no reason to drop text.
    far.addPage(show(72, 700, "Near") + show(1000000, 1000000, "FarOut")
        + show(-1000000, -1000000, "FarBack"));
    PdfBuilder sizes = helvetica();
    // Size 0 gives the letters no extent and size -12 makes them run backwards, so code that
    // divides by the size or expects positive widths meets both here.
    sizes.addPage(show(72, 700, "SizeZero", 0) + show(72, 600, "SizeNegative", -12)
        + show(72, 500, "SizeTwelve", 12));

    const struct {
        const char* name;
        std::string bytes;
        std::size_t sheets;
        std::vector<std::string> texts;
    } cases[] = {
        {"broken cross-reference table", brokenTable(threePages()), 3,
            {"Page one", "Page two", "Page three"}},
        {"text object never ended", unended.build(), 1, {"Unended"}},
        {"14400 pt page", huge.build(), 1, {"TopLeft", "BottomRight"}},
        {"million-point coordinates", far.build(), 1, {"Near", "FarOut", "FarBack"}},
        {"zero and negative font sizes", sizes.build(), 1,
            {"SizeZero", "SizeNegative", "SizeTwelve"}},
        // The missing pages are empty sheets; the CSV has nothing of them.
        {"page count beyond its page tree", withCount(threePages(), "5"), 5,
            {"Page one", "Page two", "Page three"}},
    };
    for (const auto& c : cases) {
        const std::string file = dir.write(std::string(c.name) + ".pdf", c.bytes).string();
        for (const std::string format : {"xlsx", "csv"}) {
            SCOPED_TRACE(std::string(c.name) + " as " + format);
            // A folder for each case and format, so that exactly one name can be expected in it
            // and r.left[0] is the file just written.
            const fs::path out = dir.path() / (std::string(c.name) + "-" + format);
            const Outcome r = convert(format, file, out);
            ASSERT_EQ(r.code, exitOk) << r.err;
            ASSERT_EQ(r.left.size(), 1u);
            const fs::path written = out / r.left[0];
            EXPECT_EQ(r.out, written.string() + "\n");
            if (format == "csv") {
                const std::string text = csvText(written);
                for (const std::string& expected : c.texts) {
                    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
                }
                continue;
            }
            const Workbook book = readWorkbook(written.string());
            ASSERT_TRUE(book.ok) << book.error;
            EXPECT_EQ(book.sheets.size(), c.sheets);
            for (const std::string& expected : c.texts) {
                bool found = false;
                for (std::size_t s = 0; s < book.sheets.size(); ++s) {
                    found = found || !book.find(s, expected).empty();
                }
                EXPECT_TRUE(found) << expected;
            }
        }
    }
}

// The disk fills up at every stage in turn: the work folder, each part, each CSV page, the
// zip container. Each attempt either converts whole or fails naming the cause, and then
// leaves nothing in the folder (no work folder, no container, no partial CSV file).
TEST_F(HostileInput, AFullDiskFailsTheTaskAndLeavesNothing)
{
    // Three pages of 40 rows and 6 columns make 720 cells, each with its own label. The last one
    // drawn is "p3 r39 c5", which the CSV check below looks for as proof that the end of the file
    // was written.
    PdfBuilder pdf = helvetica();
    for (int page = 1; page <= 3; ++page) {
        std::string content;
        for (int row = 0; row < 40; ++row) {
            for (int column = 0; column < 6; ++column) {
                content += show(40 + column * 90, 740 - row * 16,
                    "p" + std::to_string(page) + " r" + std::to_string(row) + " c"
                        + std::to_string(column),
                    9);
            }
        }
        pdf.addPage(content);
    }
    const std::string file = dir.write("table.pdf", pdf.build()).string();
    const fs::path folder = dir.path() / "disk";

    for (const std::string format : {"xlsx", "csv"}) {
        // Counts the sizes that were too small. The three asked for below mean that 4, 8 and 12
        // KiB failed and success came at 16 KiB or later.
        int failures = 0;
        bool converted = false;
        std::string how;
        // The room grows by 4 KiB an attempt and the loop ends at the first success; 256 attempts
        // reach the 1 MiB cap, so a format that never converts still ends the test.
        for (std::size_t size = 4096; !converted && size <= 1024 * 1024; size += 4096) {
            SCOPED_TRACE(format + " with room for " + std::to_string(size) + " bytes");
            // Without a namespace the folder is a real one: each attempt starts it empty.
            fs::remove_all(folder);
            fs::create_directories(folder);
            // The callback asserts nothing and returns text: the exit code on the first line, then
            // the error, then a "left:" line for each name in the folder. The files have to be
            // read in the callback, while the small folder is in place.
            const SmallFolder::Outcome result = SmallFolder::run(
                folder.string(), SmallFolder::Kind::Full, size, [&] {
                    const Outcome r = convert(format, file, folder);
                    std::string report = std::to_string(r.code) + "\n" + r.err;
                    for (const std::string& name : r.left) {
                        report += "left: " + name;
                        if (r.code == exitOk && format == "xlsx") {
                            const Workbook book = readWorkbook((folder / name).string());
                            report += book.ok && book.sheets.size() == 3 ? " (whole)" : "";
                        } else if (r.code == exitOk) {
                            const std::string text = csvText(folder / name);
                            report += text.find("p3 r39 c5") != std::string::npos ? " (whole)" : "";
                        }
                        report += "\n";
                    }
                    return report;
                });
            if (!result.ran) {
                GTEST_SKIP() << "no small folder can be made here: " << result.why;
            }
            how = result.how;
            const std::size_t lineEnd = result.report.find('\n');
            const std::string code = result.report.substr(0, lineEnd);
            const std::string rest = result.report.substr(lineEnd + 1);
            if (code == std::to_string(exitOk)) {
                converted = true;
                EXPECT_NE(rest.find(" (whole)\n"), std::string::npos) << rest;
                continue;
            }
            ++failures;
            ASSERT_EQ(code, std::to_string(exitFailure)) << result.report;
            const std::string expected = SmallFolder::errorText(how, SmallFolder::Kind::Full);
            EXPECT_NE(rest.find(": " + expected + "\n"), std::string::npos) << rest;
            EXPECT_EQ(rest.find("left: "), std::string::npos) << rest;
            // One newline in all means the error is a single line and no "left:" line follows it.
            EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), 1) << rest;
        }
        EXPECT_TRUE(converted) << format << " never converted (" << how << ")";
        // Several stages failed before the room sufficed.
        EXPECT_GE(failures, 3) << format << " (" << how << ")";
    }
}

TEST_F(HostileInput, AReadOnlyOutputFolderFailsBeforeConverting)
{
    const std::string file = dir.write("three.pdf", threePages()).string();
    const fs::path folder = dir.path() / "locked";
    fs::create_directories(folder);
    for (const std::string format : {"xlsx", "csv"}) {
        for (const fs::path& target : {folder, folder / "sub"}) {
            SCOPED_TRACE(format + " into " + target.string());
            const SmallFolder::Outcome result
                = SmallFolder::run(folder.string(), SmallFolder::Kind::ReadOnly, 65536, [&] {
                      const Outcome r = convert(format, file, target);
                      // Error, output and count are joined, so the one comparison below also shows
                      // that nothing went to the output stream and, by the final 0, that not even
                      // "sub" was created: folder is counted, not target.
                      return std::to_string(r.code) + "\n" + r.err + r.out
                          + std::to_string(namesIn(folder).size());
                  });
            if (!result.ran) {
                GTEST_SKIP() << "no read-only folder can be made here: " << result.why;
            }
            EXPECT_EQ(result.report,
                std::to_string(exitFailure) + "\nsheetwright convert: cannot write to "
                    + target.string() + ": "
                    + SmallFolder::errorText(result.how, SmallFolder::Kind::ReadOnly) + "\n0");
        }
    }
}

TEST_F(HostileInput, AnOutputPathThatIsAFileFailsAndLeavesTheFileAlone)
{
    const std::string file = dir.write("three.pdf", threePages()).string();
    const std::string blocker = dir.write("blocker.xlsx", "mine").string();
    // One existing file stands in the way in three roles: as the output folder, as the parent of
    // the output file, and as the output file itself, where --force would be needed to replace it.
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"-d", blocker}, "cannot write to " + blocker + ": Not a directory"},
        {{"-o", blocker + "/book.xlsx"}, "cannot write to " + blocker + ": Not a directory"},
        {{"-o", blocker}, file + ": " + blocker + " exists (use --force to replace it)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> args = {"convert", file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runCli(args, out, err), exitFailure);
        EXPECT_EQ(err.str(), "sheetwright convert: " + c.reason + "\n");
        // The blocker keeps its content, and the folder holds the two files written above and
        // nothing else; namesIn sorts, so the order in the list is fixed.
        EXPECT_EQ(readFile(blocker), "mine");
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string> {"blocker.xlsx", "three.pdf"}));
    }
}

// A PDF name as long as the folder allows converts without -o: its output's name is
// shortened to fit, keeping the time stamp and the extension.
TEST_F(HostileInput, ALongPdfNameConvertsUnderAShortenedName)
{
    // With ".pdf" the name has 250 characters. An underscore, 14 digits and ".xlsx" in place of
    // ".pdf" would make 246 + 20 = 266, past the 255 that common file systems allow.
    const std::string base(250 - 4, 'l');
    const std::string file = dir.write(base + ".pdf", threePages()).string();
    for (const std::string format : {"xlsx", "csv", "json"}) {
        SCOPED_TRACE(format);
        const fs::path out = dir.path() / ("out-" + format);
        const Outcome r = convert(format, file, out);
        ASSERT_EQ(r.code, exitOk) << r.err;
        ASSERT_EQ(r.left.size(), 1U);
        const std::string& name = r.left[0];
        EXPECT_EQ(r.out, (out / name).string() + "\n");
        EXPECT_EQ(name.rfind(std::string(200, 'l'), 0), 0U) << name;
        const std::string extension = format == "json" ? ".jsonl" : "." + format;
        // The added backslash escapes the dot that extension starts with, and regex_match has to
        // cover the whole name, so nothing may follow the extension.
        EXPECT_TRUE(std::regex_match(name, std::regex("l+_[0-9]{14}\\" + extension))) << name;
    }
}

// Bytes before "%PDF": the PDF library looks for its header in the first 1,024 bytes, and
// both commands take a file by that one rule.
TEST_F(HostileInput, JunkBeforeTheHeaderIsOneRuleForEveryCommand)
{
    for (const std::size_t junk : {1000, 2000}) {
        SCOPED_TRACE(std::to_string(junk) + " bytes before the header");
        const std::string file = dir.write("junk" + std::to_string(junk) + ".pdf",
                                        std::string(junk, 'j') + threePages())
                                     .string();
        // The four bytes of "%PDF" must lie within the first 1,024: 1000 + 4 = 1004 is accepted,
        // 2000 + 4 = 2004 is not.
        const bool accepted = junk + 4 <= 1024;
        const Outcome converted = convert("csv", file, dir.path() / ("out" + std::to_string(junk)));
        std::ostringstream out;
        std::ostringstream err;
        const int dumped = runCli({"dump-text", file}, out, err);
        if (accepted) {
            EXPECT_EQ(converted.code, exitOk) << converted.err;
            EXPECT_EQ(dumped, exitOk) << err.str();
            EXPECT_NE(out.str().find("\"text\":\"Page two\""), std::string::npos);
        } else {
            EXPECT_EQ(converted.err, "sheetwright convert: " + file + ": not a PDF file\n");
            EXPECT_EQ(err.str(), "sheetwright dump-text: " + file + ": not a PDF file\n");
            EXPECT_EQ(dumped, exitFailure);
            EXPECT_EQ(out.str(), "");
        }
    }
}

// A page whose grid passes a sheet's limits keeps every letter: 50,000 words scattered over
// a page (which the grid numbered into one row past column 16,384), and a string longer than
// a cell holds. The page is laid out one line a cell, and says so once.
TEST_F(HostileInput, APageThatPassesTheSheetsLimitsLosesNoLetter)
{
    // Rebuilds the words of the dense page from denseWord, as the text the workbook is compared
    // with; the count has to match the 50,000 given to writeDensePdf.
    std::string drawn;
    for (unsigned i = 0; i < 50000; ++i) {
        drawn += denseWord(i);
    }
    ASSERT_TRUE(writeDensePdf("random", 50000, dir.file("scattered.pdf")));
    // 70,000 characters need at least three cells of 32,767, since two hold 65,534.
    const std::string longest(70000, 'L');
    PdfBuilder pdf = helvetica();
    pdf.addPage(show(20, 700, longest, 1) + show(20, 600, "after"));
    const std::string huge = dir.write("long.pdf", pdf.build()).string();

    // Counts characters without regard to order or spaces, as joining words into lines may add
    // spaces: "ab a" gives a = 2, b = 1. A space adds 0 yet still makes an entry, which erase_if
    // then removes; otherwise a text with spaces and one without would differ.
    const auto letters = [](const std::string& text) {
        std::map<char, std::size_t> counts;
        for (const char c : text) {
            counts[c] += c == ' ' ? 0 : 1;
        }
        std::erase_if(counts, [](const auto& entry) { return entry.second == 0; });
        return counts;
    };
    for (const auto& [file, text] : std::vector<std::pair<std::string, std::string>> {
             {dir / "scattered.pdf", drawn}, {huge, longest + "after"}}) {
        SCOPED_TRACE(file);
        const fs::path out = dir.path() / ("out-" + fs::path(file).stem().string());
        const Outcome r = convert("xlsx", file, out);
        ASSERT_EQ(r.code, exitOk) << r.err;
        EXPECT_EQ(r.err,
            "sheetwright convert: " + file
                + ": page 1: its text does not fit a sheet's grid (16,384 columns, 1,048,576 "
                  "rows, 32,767 characters a cell), so each line of it is a cell of its own, in "
                  "reading order\n");
        const Workbook book = readWorkbook((out / r.left.at(0)).string());
        ASSERT_TRUE(book.ok) << book.error;
        std::string shown;
        for (const auto& [cell, value] : book.sheets.at(0).values) {
            EXPECT_EQ(cell[0], 'A') << cell;
            shown += value;
        }
        // A merged range would hide the cells under it, so text could be stored and still not be
        // seen.
        EXPECT_TRUE(book.sheets.at(0).merged.empty());
        EXPECT_EQ(letters(shown), letters(text)) << "a letter is lost or added";
    }
}
