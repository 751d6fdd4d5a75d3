/*
 * Checks dump-text from its arguments to its output: the pages printed, the JSON of a record, the
 * error texts and exit codes, and where a password may come from. threePages writes the small PDF
 * that the dump-text tests share, and the expected positions, colour and escapes follow from what
 * it draws. Each of those tests keeps its files in a TempDir of its own. The encrypted case also
 * changes the process environment and has to undo that before another test runs.
 */
#include "tests/cli/CliRun.h"

#include "cli/CommandLine.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sw::test {

namespace {

// Three pages; page p draws the string "Page p" and page 2 also a string with a quote,
// a backslash, a tab and U+0001. The font's glyphs are all half an em wide.
std::string threePages(const TempDir& dir)
{
    // Codes 1 and 2 are mapped through /ToUnicode to a tab and U+0001, so that control characters
    // reach the extracted text. The font name carries a subset tag and a style suffix; the first
    // test expects "SwTest" with bold true back.
    PdfBuilder pdf;
    const int toUnicode = pdf.addToUnicodeMap({{"01", "0009"}, {"02", "0001"}});
    pdf.addMetricFont("F1", "ABCDEF+SwTest-Bold", 500, 800, -200, 32,
        "/Encoding /WinAnsiEncoding /ToUnicode " + std::to_string(toUnicode) + " 0 R");
    pdf.addPage("BT /F1 10 Tf 100 700 Td (Page 1) Tj ET");
    pdf.addPage("0 0.5 1 rg BT /F1 10 Tf 100 700 Td (Page 2) Tj "
        + PdfBuilder::literal("q\"b\\\x01\x02") + " Tj ET");
    pdf.addPage("BT /F1 10 Tf 100 700 Td (Page 3) Tj ET");
    const auto path = dir.file("three.pdf");
    EXPECT_TRUE(pdf.writeTo(path));
    return path.string();
}

TEST(DumpText, PrintsOneJsonObjectPerRecordOfTheSelectedPages)
{
    TempDir dir;
    const std::string file = threePages(dir);
    // The range is given as 3,1 yet page 1 is expected before page 3: the selection picks pages
    // and does not reorder them.
    const CliRun r = runCommandLine({"dump-text", file, "--pages", "3,1"});
    ASSERT_EQ(r.code, exitOk) << r.err;
    EXPECT_EQ(r.err, "");
    const auto out = lines(r.out);
    ASSERT_EQ(out.size(), 2u);
    // Baseline 700 points up a 792-point page; six glyphs of 5 points; the em box runs
    // from 10 above to 2 below the baseline.
    EXPECT_EQ(out[0],
        "{\"page\":1,\"text\":\"Page 1\",\"font\":\"SwTest\",\"bold\":true,\"italic\":false,"
        "\"colour\":[0,0,0],\"displayFontSize\":10,\"fontSize\":10,\"x\":100,\"y\":92,"
        "\"width\":30,\"height\":10,\"top\":82,\"bottom\":94,\"direction\":0,\"angle\":0}");
    EXPECT_EQ(out[1].rfind("{\"page\":3,\"text\":\"Page 3\",", 0), 0u) << out[1];

    // Here the option stands before the file and takes its value after an equals sign, space
    // included. Four records come out: one for page 1, two for page 2, one for page 3.
    const CliRun all = runCommandLine({"dump-text", "--pages=All Pages", file});
    ASSERT_EQ(all.code, exitOk) << all.err;
    const auto allLines = lines(all.out);
    ASSERT_EQ(allLines.size(), 4u);
    // Index 1 is page 2's first string, drawn after "0 0.5 1 rg": half of 255 is 127.5, which is
    // rounded up to 128.
    EXPECT_NE(allLines[1].find("\"colour\":[0,128,255]"), std::string::npos);
    EXPECT_NE(allLines[2].find("\"text\":\"q\\\"b\\\\\\t\\u0001\""), std::string::npos)
        << allLines[2];
    EXPECT_EQ(runCommandLine({"dump-text", file}).out, all.out); // every page by default
}

TEST(DumpText, OutputParsesAsJsonLines)
{
    if (!std::filesystem::exists("/usr/bin/python3")) {
        GTEST_SKIP() << "/usr/bin/python3 is not installed";
    }
    TempDir dir;
    const CliRun r = runCommandLine({"dump-text", threePages(dir)});
    ASSERT_EQ(r.code, exitOk);
    const auto output = dir.write("out.jsonl", r.out);
    // The text is unescaped twice, by C++ and then by Python, which compares with q, a quote, b, a
    // backslash, a tab and U+0001. A line that is not JSON, or a false assert, ends Python with a
    // non-zero status.
    const char* check = "import json, sys\n"
                        "rows = [json.loads(l) for l in open(sys.argv[1], encoding='utf-8')]\n"
                        "assert len(rows) == 4 and rows[2]['text'] == 'q\"b\\\\\\t\\x01'\n";
    EXPECT_EQ(runProgram({"/usr/bin/python3", "-c", check, output.string()}), 0);
}

TEST(DumpText, BadInputGivesOneLineErrorAndExitCode)
{
    TempDir dir;
    const std::string good = threePages(dir);
    const std::string text = dir.write("notes.pdf", "just text\n").string();
    const std::string damaged
        = dir.write("damaged.pdf", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\n").string();
    const std::string password = dir.write("pw.txt", "secret\n").string();
    // These two files stand on either side of the limit: 4,096 characters pass although a newline
    // follows as byte 4,097, so the line end is not counted; one more character fails.
    const std::string longest = dir.write("longest.txt", std::string(4096, 'x') + "\n").string();
    const std::string tooLong = dir.write("toolong.txt", std::string(4097, 'x') + "\n").string();
    const std::string noPages = dir.file("nopages.pdf").string();
    ASSERT_TRUE(PdfBuilder().writeTo(noPages));
    // message is looked for anywhere in the error text; an empty one matches whatever was printed,
    // so the rows that succeed are judged by their exit code.
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    // exitUsage stands for a fault in the command line, and a page the document lacks counts as
    // one although the file must be read to find out. exitFailure stands for a file or password
    // that cannot be used. /dev/zero never ends, so the password reader has to stop at the limit.
    const Case cases[] = {
        {{"dump-text"}, exitUsage, "no PDF file given"},
        {{"dump-text", good, "--pages"}, exitUsage, "--pages needs a value"},
        {{"dump-text", good, "--verbose"}, exitUsage, "unknown option '--verbose'"},
        {{"dump-text", good, good}, exitUsage, "more than one file"},
        // The same rule as convert's: a malformed range before the file is read, then one the
        // document does not have.
        {{"dump-text", "none.pdf", "--pages", "5-3"}, exitUsage,
            "'5-3' is not a page range: the span '5-3' ends before it starts"},
        {{"dump-text", good, "-p", "2-"}, exitUsage, "the span '2-' has no last page"},
        {{"dump-text", good, "--pages", "4"}, exitUsage,
            ": page range 4: this 3-page document has no page 4"},
        {{"dump-text", good, "--pages", "1-2000000000"}, exitUsage,
            "this 3-page document has no page 2000000000"},
        {{"dump-text", dir.file("none.pdf").string()}, exitFailure, "no such file"},
        {{"dump-text", dir.path().string()}, exitFailure, "is a folder"},
        {{"dump-text", text}, exitFailure, "not a PDF file"},
        {{"dump-text", "/dev/null"}, exitFailure, "not a regular file"},
        {{"dump-text", damaged}, exitFailure, "damaged"},
        {{"dump-text", good, "--password-file", dir.file("none.txt").string()}, exitFailure,
            "cannot read the password file"},
        {{"dump-text", good, "--password-file", password}, exitOk, ""}, // not needed: fine
        {{"dump-text", good, "--password-file", longest}, exitOk, ""},
        {{"dump-text", good, "--password-file", tooLong}, exitFailure, "longer than 4096 bytes"},
        {{"dump-text", good, "--password-file", "/dev/zero"}, exitFailure,
            "longer than 4096 bytes"},
        {{"dump-text", noPages}, exitFailure, "the PDF has no pages"},
        {{"convert-all", good}, exitUsage, "unknown command"},
        {{}, exitUsage, "usage:"},
    };
    for (const Case& c : cases) {
        const CliRun r = runCommandLine(c.args);
        // back() on an empty vector is undefined, and the last row has no arguments.
        const std::string where = c.args.empty() ? "(none)" : c.args.back();
        EXPECT_EQ(r.code, c.code) << where << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << where << ": " << r.err;
        if (c.code != exitOk) {
            EXPECT_EQ(r.out, "") << where;
        }
    }
}

TEST(DumpText, EncryptedFileNeedsItsPasswordFromAFile)
{
    if (!haveProgram("qpdf")) {
        GTEST_SKIP() << "qpdf is not installed (scripts/setup.sh test installs it)";
    }
    TempDir dir;
    const std::string plain = threePages(dir);
    const std::string locked = dir.file("locked.pdf").string();
    ASSERT_EQ(
        runProgram({"qpdf", "--encrypt", "open sesame", "owner", "256", "--", plain, locked}), 0);
    // The right password ends in CR LF, which must be stripped while the space inside stays. The
    // wrong one is the start of the right one, so a comparison by prefix would let it through.
    const auto right = dir.write("right.txt", "open sesame\r\n").string();
    const auto wrong = dir.write("wrong.txt", "open").string();

    const CliRun none = runCommandLine({"dump-text", locked});
    EXPECT_EQ(none.code, exitFailure);
    EXPECT_NE(none.err.find("needs a password (give it with --password-file FILE or in "
                            "SHEETWRIGHT_PASSWORD)"),
        std::string::npos)
        << none.err;
    const CliRun bad = runCommandLine({"dump-text", locked, "--password-file", wrong});
    EXPECT_EQ(bad.code, exitFailure);
    EXPECT_NE(bad.err.find("wrong password"), std::string::npos) << bad.err;
    const CliRun good
        = runCommandLine({"dump-text", locked, "--password-file", right, "--pages", "2"});
    EXPECT_EQ(good.code, exitOk) << good.err;
    EXPECT_EQ(lines(good.out).size(), 2u);

    // As for convert: the environment gives it when no file does, and -p picks the pages.
    setenv("SHEETWRIGHT_PASSWORD", "open sesame", 1);
    const CliRun fromEnvironment = runCommandLine({"dump-text", "-p", "2", locked});
    setenv("SHEETWRIGHT_PASSWORD", "open", 1);
    const CliRun wrongInEnvironment = runCommandLine({"dump-text", locked});
    // Unset before the checks: the variable belongs to the process, and a later test run in it
    // would otherwise be given this password.
    unsetenv("SHEETWRIGHT_PASSWORD");
    EXPECT_EQ(fromEnvironment.code, exitOk) << fromEnvironment.err;
    EXPECT_EQ(fromEnvironment.out, good.out);
    EXPECT_EQ(wrongInEnvironment.code, exitFailure);
    EXPECT_NE(wrongInEnvironment.err.find("wrong password"), std::string::npos);
}

TEST(CommandLine, HelpGoesToStandardOutput)
{
    // The last set has -h after a file that is not created here, so help must be answered without
    // opening it.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {
             {"--help"}, {"dump-text", "--help"}, {"dump-text", "x.pdf", "-h"}}) {
        SCOPED_TRACE(args.back());
        const CliRun r = runCommandLine(args);
        EXPECT_EQ(r.code, exitOk);
        EXPECT_NE(r.out.find("dump-text"), std::string::npos);
        EXPECT_NE(r.out.find("--pages RANGE"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
}

} // namespace
} // namespace sw::test
