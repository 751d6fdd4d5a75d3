// Statements that write their numbers and dates in every form a reader meets, one form per
// column, converted by the command line and read back by openpyxl (type, value and number
// format of each cell) and by LibreOffice (the text each cell shows, which must be the
// page's), and their JSON Lines cells, which must hold the same kinds and values. One
// statement writes the comma way with some euro amounts among its dollars, the
// other the dot way; both are converted with the default thousands mode, Automatic.

#include "tests/support/PdfBuilder.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"

#include "cli/CommandLine.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace sw;
using namespace sw::test;
namespace fs = std::filesystem;

namespace {

// Two tables of expected cells drive the test: each entry gives a form's spelling on the page and
// the kind, value and number format it must turn into. writeStatement draws a table as a PDF, the
// command line converts that PDF once to a workbook and once to JSON Lines, and three readers turn
// the results into maps keyed by cell position. The test finds each column by its heading and
// walks down from there, comparing every reader's cell with the same table entry. A row or column
// that moves during conversion therefore shows up as a missing or wrong cell.
const std::string kMinus = "\xE2\x88\x92"; // U+2212
const std::string kDash = "\xE2\x80\x93"; // U+2013
const std::string kEuro = "\xE2\x82\xAC";
const std::string kNoBreak = "\xC2\xA0";
const std::string kNarrowNoBreak = "\xE2\x80\xAF";
const std::string kAUmlaut = "\xC3\xA4";

// A cell as the page writes it and as the workbook must hold it: kind 'n' (value a number),
// 'd' (value YYYY-MM-DD) or 's' (the text itself).
struct Form {
    // UTF-8; fontBytes must know every character in it that is not ASCII.
    std::string text;
    char kind;
    // For a number, a plain decimal string that std::stod can parse, with percentages as
    // fractions: "(5.2%)" on the page is "-0.052" here.
    std::string value;
    // Compared character by character with the format openpyxl reports, so escapes and quotes
    // count.
    std::string format;
};

// The heading is the column's search key: it must come out as a text cell and be unique on its
// page. It is drawn without fontBytes, so it must stay ASCII.
struct Column {
    std::string heading;
    std::vector<Form> cells;
};

using Page = std::vector<Column>;

// Expects the page's spelling back unchanged, for content that only looks like a number: "007"
// must keep its zeros.
Form text(const std::string& page)
{
    return {page, 's', page, "General"};
}

// The bytes of the statement font for UTF-8 text: Windows-1252, with the minus sign and
// the narrow no-break space in two codes that encoding leaves free.
std::string fontBytes(const std::string& utf8)
{
    // The codes 0x81 and 0x8D are the 129 and 141 in the /Differences array of writeStatement;
    // change both places together.
    static const std::map<std::string, char> special = {{kMinus, '\x81'}, {kDash, '\x96'},
        {kEuro, '\x80'}, {kNoBreak, '\xA0'}, {kNarrowNoBreak, '\x8D'}, {kAUmlaut, '\xE4'}};
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size();) {
        bool found = false;
        // No sequence in the table is the start of another, so at most one entry matches at a
        // position and the map's order does not matter.
        for (const auto& [character, code] : special) {
            if (utf8.compare(i, character.size(), character) == 0) {
                bytes += code;
                i += character.size();
                found = true;
                break;
            }
        }
        if (!found) {
            // A character outside both ASCII and the table fails the test here, but its byte is
            // still copied so that the loop moves on.
            EXPECT_LT(static_cast<unsigned char>(utf8[i]), 0x80) << utf8;
            bytes += utf8[i++];
        }
    }
    return bytes;
}

// A landscape page per Page: the headings in a row, each column's cells below its heading.
void writeStatement(const fs::path& file, const std::vector<Page>& pages)
{
    PdfBuilder pdf;
    pdf.addFont("F1",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding "
        "/BaseEncoding /WinAnsiEncoding /Differences [129 /minus 141 /uni202F] >> >>");
    for (const Page& page : pages) {
        std::string content;
        // Seven columns give a step of about 111 points, so the last one starts near x = 699 on a
        // page 842 points wide.
        const double step = 780.0 / static_cast<double>(page.size());
        for (std::size_t c = 0; c < page.size(); ++c) {
            const std::string x = std::to_string(30 + step * static_cast<double>(c));
            content += "BT /F1 9 Tf " + x + " 520 Td " + PdfBuilder::literal(page[c].heading)
                + " Tj ET\n";
            for (std::size_t r = 0; r < page[c].cells.size(); ++r) {
                // Cells with the same index share a baseline in all columns, which is what makes
                // them one table row. The first is at 500, 20 points below the headings, and a
                // fifth one at 428.
                const std::string y = std::to_string(500 - 18 * static_cast<double>(r));
                content += "BT /F1 9 Tf " + x + " " + y + " Td "
                    + PdfBuilder::literal(fontBytes(page[c].cells[r].text)) + " Tj ET\n";
            }
        }
        PdfBuilder::Page landscape;
        landscape.content = content;
        landscape.mediaBox = "[0 0 842 595]";
        pdf.addPage(landscape);
    }
    ASSERT_TRUE(pdf.writeTo(file));
}

// "C12" -> {"C", 12}
std::pair<std::string, int> splitReference(const std::string& reference)
{
    // The reference must contain a digit; without one the second substr throws.
    const std::size_t digits = reference.find_first_of("0123456789");
    return {reference.substr(0, digits), std::stoi(reference.substr(digits))};
}

// Blank lines are dropped, and so is an empty last field: "A1" followed by a tab and nothing more
// gives one field, not two. An empty field in the middle is kept.
std::vector<std::vector<std::string>> tabbedLines(const std::string& path)
{
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream fieldsIn(line);
        for (std::string field; std::getline(fieldsIn, field, '\t');) {
            fields.push_back(field);
        }
        if (!fields.empty()) {
            lines.push_back(fields);
        }
    }
    return lines;
}

// What a reader found in one cell. The format stays empty for cells read from JSON Lines.
struct ReadCell {
    char kind;
    std::string value;
    std::string format;
};

// Sheet number and reference -> the cell as openpyxl reads it.
std::map<std::pair<int, std::string>, ReadCell> openpyxlCells(
    const std::string& workbook, const TempDir& dir)
{
    const std::string out = dir / "cells.tsv";
    EXPECT_EQ(runProgram({"/usr/bin/python3", SHEETWRIGHT_DUMP_CELLS, workbook, out}), 0);
    std::map<std::pair<int, std::string>, ReadCell> cells;
    for (const auto& fields : tabbedLines(out)) {
        // The fields are sheet number, reference, kind, value and format. A line of another length
        // fails the test but is skipped, so that the indexes below stay in range.
        EXPECT_EQ(fields.size(), 5u);
        if (fields.size() == 5) {
            cells[{std::stoi(fields[0]), fields[1]}] = {fields[2][0], fields[3], fields[4]};
        }
    }
    return cells;
}

// The JSON Lines cells of a conversion: (page, row, column) -> kind ('n' number, 'd' date,
// 's' text) and value (the text for text cells).
std::map<std::tuple<int, int, int>, ReadCell> jsonCells(const std::string& path)
{
    // Finds a field by plain text search, not by parsing: the first match in the line wins, and a
    // missing field gives an empty string. A quoted value ends at the next quote, escaped or not,
    // so the forms must not contain quotes.
    const auto field = [](const std::string& line, const std::string& name) {
        const std::size_t at = line.find("\"" + name + "\":");
        if (at == std::string::npos) {
            return std::string();
        }
        // Skips the name, its two quotes and the colon: 4 + 3 = 7 characters for "page":
        std::size_t from = at + name.size() + 3;
        const bool quoted = line[from] == '"';
        from += quoted ? 1 : 0;
        // An unquoted value that is last in its line has no comma after it and runs to the line's
        // end, closing brace included; std::stoi and std::stod stop before the brace.
        return line.substr(from, line.find(quoted ? '"' : ',', from) - from);
    };
    std::map<std::tuple<int, int, int>, ReadCell> cells;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);) {
        const std::string type = field(line, "type");
        const char kind = type == "number" ? 'n' : type == "date" ? 'd' : 's';
        // Each line must carry all three position fields, since std::stoi throws on the empty
        // string that stands for a missing one.
        cells[{std::stoi(field(line, "page")), std::stoi(field(line, "row")),
            std::stoi(field(line, "column"))}]
            = {kind, field(line, kind == 's' ? "text" : "value"), {}};
    }
    return cells;
}

// "AB" -> 28
int columnNumber(const std::string& letters)
{
    int number = 0;
    for (const char c : letters) {
        // Letters act as digits from 1 to 26 without a zero, so Z is 26 and AA is 27. For "AB" the
        // number goes 1, then 1 * 26 + 2. Only capitals work.
        number = number * 26 + (c - 'A' + 1);
    }
    return number;
}

// Per sheet, reference -> the text LibreOffice shows (a private profile, so tests running at
// the same time do not meet; cells as shown, every sheet in its own file).
std::vector<std::map<std::string, std::string>> libreOfficeTexts(
    const std::string& workbook, const TempDir& dir, std::size_t sheets)
{
    const std::string profile = "-env:UserInstallation=file://" + (dir / "profile");
    const std::string filter
        = "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true,false,false,-1";
    // The fixed name gives the exported files their "book-" prefix. copy_file throws if the target
    // exists, so this can run once per folder.
    fs::copy_file(workbook, dir / "book.xlsx");
    EXPECT_EQ(runProgram({"soffice", profile, "--headless", "--norestore", "--convert-to", filter,
                  "--outdir", dir / "csv", dir / "book.xlsx"}),
        0);
    std::vector<std::map<std::string, std::string>> shown(sheets);
    for (std::size_t s = 0; s < sheets; ++s) {
        // The exported name joins the workbook's name and the sheet's, so this also relies on the
        // sheets being called "Page 1", "Page 2" and so on.
        const std::string csv = dir / ("csv/book-Page " + std::to_string(s + 1) + ".csv");
        const std::string out = dir / ("shown" + std::to_string(s + 1) + ".tsv");
        EXPECT_EQ(runProgram({"/usr/bin/python3", SHEETWRIGHT_DUMP_CELLS, "--csv", csv, out}), 0);
        for (const auto& fields : tabbedLines(out)) {
            // A line with a reference alone is a cell that shows nothing, because tabbedLines
            // drops the empty last field.
            shown[s][fields[0]] = fields.size() > 1 ? fields[1] : "";
        }
    }
    return shown;
}

// A spreadsheet writes a minus as "-" and groups with plain spaces.
std::string plainSigns(std::string text)
{
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>> {
             {kMinus, "-"}, {kDash, "-"}, {kNoBreak, " "}, {kNarrowNoBreak, " "}}) {
        // The search resumes where the replacement was put; this ends because no replacement
        // contains the sequence being looked for.
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

std::vector<Page> commaStatement()
{
    // Pins month names to English, whatever language the spreadsheet program runs in.
    const std::string english = "[$-409]";
    // The formats keep the page's digits: "2 Mar 2026" needs d, "15 Mar 2026" needs dd. A number
    // zero carries no sign, so "-0" and "(0.0)" rely on a third format section to show one. With
    // commas grouping, "7.125" is a little over seven, not seven thousand. Amounts written the
    // euro way keep their own separators through the [$-407] prefix.
    return {
        {
            {"ISO date",
                {{"2026-03-02", 'd', "2026-03-02", "yyyy-mm-dd"},
                    {"2026-03-15", 'd', "2026-03-15", "yyyy-mm-dd"},
                    {"2026-03-31", 'd', "2026-03-31", "yyyy-mm-dd"}}},
            {"Booked",
                {{"2 Mar 2026", 'd', "2026-03-02", english + "d mmm yyyy"},
                    {"15 Mar 2026", 'd', "2026-03-15", english + "dd mmm yyyy"},
                    {"March 31, 2026", 'd', "2026-03-31", english + "mmmm dd, yyyy"}}},
            {"Value date",
                {{"03/02/2026", 'd', "2026-03-02", "mm\\/dd\\/yyyy"},
                    {"03/15/2026", 'd', "2026-03-15", "mm\\/dd\\/yyyy"},
                    {"03/31/2026", 'd', "2026-03-31", "mm\\/dd\\/yyyy"}}},
            {"Hyphen",
                {{"-5", 'n', "-5", "General"}, {"-0.25", 'n', "-0.25", "0.00"},
                    {"-1,234", 'n', "-1234", "#,##0"}, {"-0", 'n', "0", "0;-0;-0"},
                    {"-1", 'n', "-1", "General"}}},
            {"Minus",
                {{kMinus + "12.50", 'n', "-12.5", "0.00"}, {kMinus + "7", 'n', "-7", "General"},
                    {kMinus + "1,250.00", 'n', "-1250", "#,##0.00"}}},
            {"Dash",
                {{kDash + "38", 'n', "-38", "General"}, {kDash + "0.5", 'n', "-0.5", "0.0"},
                    {kDash + "2,000", 'n', "-2000", "#,##0"}}},
            {"Parentheses",
                {{"(1,234.56)", 'n', "-1234.56", "#,##0.00;(#,##0.00)"},
                    {"(12)", 'n', "-12", "0;(0)"}, {"(5.2%)", 'n', "-0.052", "0.0%;(0.0%)"},
                    {"(0.0)", 'n', "0", "0.0;(0.0);(0.0)"}}},
        },
        {
            {"US amount",
                {{"$1,234.56", 'n', "1234.56", "\\$#,##0.00"},
                    {"USD 2,753,438", 'n', "2753438", "\"USD\"\\ #,##0"},
                    {"1,234.50$", 'n', "1234.5", "#,##0.00\\$"}}},
            {"EU amount",
                {{"1.234,56 " + kEuro, 'n', "1234.56", "[$-407]#,##0.00\\ \"" + kEuro + "\""},
                    {kEuro + "12,50", 'n', "12.5", "[$-407]\"" + kEuro + "\"0.00"},
                    {"1.234,00 EUR", 'n', "1234", "[$-407]#,##0.00\\ \"EUR\""}}},
            {"Number",
                {{"2,753,438", 'n', "2753438", "#,##0"}, {"12.50", 'n', "12.5", "0.00"},
                    {"7.125", 'n', "7.125", "0.000"}}},
            {"Share",
                {{"+3.5%", 'n', "0.035", "+0.0%;-0.0%;0.0%"}, {"45%", 'n', "0.45", "0%"},
                    {"12.5 %", 'n', "0.125", "0.0\\ %"}}},
            {"Other",
                {{"1.5E-3", 'n', "0.0015", "0.0E-0"},
                    {"10" + kNarrowNoBreak + "000", 'n', "10000", "#\\ ##0"},
                    {"+12", 'n', "12", "+0;-0;0"}}},
            {"Codes", {text("007"), text("0123-456789"), text("2013" + kDash + "2017")}},
            {"Year", {{"2013", 'n', "2013", "General"}, text("5-3"), text("1.2.3")}},
        },
    };
}

std::vector<Page> dotStatement()
{
    // Put before formats whose separators or month names must appear the German way. "3 %" and
    // "02.03.2026" contain neither, so their formats go without it.
    const std::string german = "[$-407]";
    return {
        {
            {"Datum",
                {{"02.03.2026", 'd', "2026-03-02", "dd.mm.yyyy"},
                    {"15.03.2026", 'd', "2026-03-15", "dd.mm.yyyy"},
                    {"31.03.2026", 'd', "2026-03-31", "dd.mm.yyyy"}}},
            {"Buchung",
                {{"2. M" + kAUmlaut + "rz 2026", 'd', "2026-03-02", german + "d. mmmm yyyy"},
                    {"15. M" + kAUmlaut + "rz 2026", 'd', "2026-03-15", german + "dd. mmmm yyyy"},
                    {"31. M" + kAUmlaut + "rz 2026", 'd', "2026-03-31", german + "dd. mmmm yyyy"}}},
            {"Betrag",
                {{"1.234,56", 'n', "1234.56", german + "#,##0.00"},
                    {"-7,25", 'n', "-7.25", german + "0.00"}, {"0,5", 'n', "0.5", german + "0.0"}}},
            {"Saldo",
                {{"12.345.678", 'n', "12345678", german + "#,##0"},
                    {"(1.234,56)", 'n', "-1234.56", german + "#,##0.00;(#,##0.00)"},
                    {kMinus + "38,50", 'n', "-38.5", german + "0.00"}}},
            {"Anteil",
                {{"12,5 %", 'n', "0.125", german + "0.0\\ %"}, {"3 %", 'n', "0.03", "0\\ %"},
                    {"-0,5 %", 'n', "-0.005", german + "0.0\\ %"}}},
            {"Summe",
                {{"1" + kNoBreak + "234,56", 'n', "1234.56", german + "#\\ ##0.00"},
                    {"1.234,00 EUR", 'n', "1234", german + "#,##0.00\\ \"EUR\""},
                    {"1.234,56 " + kEuro, 'n', "1234.56", "[$-407]#,##0.00\\ \"" + kEuro + "\""}}},
            {"Text", {text("1.2.3"), text("007"), text("2013" + kDash + "2017")}},
        },
    };
}

// The parameter picks the statement: false for commaStatement, true for dotStatement.
class StatementForms : public ::testing::TestWithParam<bool> { };

TEST_P(StatementForms, EveryFormIsTypedAndShownAsThePageWroteIt)
{
    // The path is checked first, so the import is tried only where the interpreter exists.
    if (!fs::exists("/usr/bin/python3")
        || runProgram({"/usr/bin/python3", "-c", "import openpyxl"}) != 0) {
        GTEST_SKIP() << "openpyxl is not installed (scripts/setup.sh test installs it)";
    }
    UserHome home;
    TempDir dir;
    const std::vector<Page> pages = GetParam() ? dotStatement() : commaStatement();
    writeStatement(dir.file("statement.pdf"), pages);
    std::ostringstream out;
    std::ostringstream err;
    // No format option is passed; the two runs differ only in the extension of the output name.
    ASSERT_EQ(
        runCli({"convert", dir / "statement.pdf", "-o", dir / "statement.xlsx"}, out, err), exitOk)
        << err.str();
    ASSERT_EQ(
        runCli({"convert", dir / "statement.pdf", "-o", dir / "statement.jsonl"}, out, err), exitOk)
        << err.str();

    const auto cells = openpyxlCells(dir / "statement.xlsx", dir);
    const auto json = jsonCells(dir / "statement.jsonl");
    // Without LibreOffice the maps stay empty and are not consulted; the other checks still run.
    const bool haveLibreOffice = haveProgram("soffice");
    const auto shown = haveLibreOffice
        ? libreOfficeTexts(dir / "statement.xlsx", dir, pages.size())
        : std::vector<std::map<std::string, std::string>>(pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // Sheets and JSON pages both count from 1, in the order of the statement's pages.
        const int sheet = static_cast<int>(p + 1);
        for (const Column& column : pages[p]) {
            // The heading's cell; the column's forms follow it down.
            std::string heading;
            for (const auto& [where, cell] : cells) {
                if (where.first == sheet && cell.kind == 's' && cell.value == column.heading) {
                    heading = where.second;
                }
            }
            ASSERT_FALSE(heading.empty()) << column.heading;
            const auto [letters, row] = splitReference(heading);
            for (std::size_t r = 0; r < column.cells.size(); ++r) {
                const Form& form = column.cells[r];
                SCOPED_TRACE(column.heading + ": " + form.text);
                // With a heading in B1, the first form is expected in B2 and the third in B4.
                const std::string reference = letters + std::to_string(row + 1 + r);
                const auto found = cells.find({sheet, reference});
                ASSERT_NE(found, cells.end()) << reference;
                const ReadCell& cell = found->second;
                EXPECT_EQ(cell.kind, form.kind);
                // Numbers are compared as doubles, since a spelling such as "-12.50" or a rounding
                // in the last bits must not matter. Both kinds are checked first because std::stod
                // throws on text that is no number.
                if (form.kind == 'n' && cell.kind == 'n') {
                    EXPECT_DOUBLE_EQ(std::stod(cell.value), std::stod(form.value));
                } else {
                    EXPECT_EQ(cell.value, form.value);
                }
                EXPECT_EQ(cell.format, form.format);
                // JSON cells use the sheet's row and column numbers: B3 on the first sheet is
                // looked up as page 1, row 3, column 2.
                const auto inJson
                    = json.find({sheet, row + 1 + static_cast<int>(r), columnNumber(letters)});
                ASSERT_NE(inJson, json.end()) << reference;
                EXPECT_EQ(inJson->second.kind, form.kind) << "JSON " << reference;
                if (form.kind == 'n' && inJson->second.kind == 'n') {
                    // If the kinds differ, the check above has already failed and the values are
                    // not compared.
                    EXPECT_DOUBLE_EQ(std::stod(inJson->second.value), std::stod(form.value));
                } else if (form.kind == inJson->second.kind) {
                    EXPECT_EQ(inJson->second.value, form.kind == 's' ? form.text : form.value);
                }
                if (haveLibreOffice) {
                    const auto text = shown[p].find(reference);
                    ASSERT_NE(text, shown[p].end()) << reference;
                    // Text must be shown exactly, so "2013–2017" keeps its dash; only numbers and
                    // dates go through plainSigns, which turns the expected "−7" into "-7".
                    EXPECT_EQ(text->second, form.kind == 's' ? form.text : plainSigns(form.text));
                }
            }
        }
    }
    // Comes last so that the type, format and JSON checks have already run; a failure among them
    // still counts as a failure.
    if (!haveLibreOffice) {
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: types and formats checked only";
    }
}

INSTANTIATE_TEST_SUITE_P(Conventions, StatementForms, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) {
        // These become part of the test names, which GoogleTest requires to be unique and free of
        // spaces and punctuation.
        return info.param ? std::string("DotStatement") : std::string("CommaStatement");
    });

} // namespace
