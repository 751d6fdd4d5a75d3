// Pages whose text a careless reading garbles: ligatures that lose letters, a table row drawn
// as one string, a word drawn twice to look bold, and two cells that a column shift used to
// glue together. Each page's cells must come out whole and once, alike in dump-text, in the
// workbook and in the CSV file.
#include "cli/CommandLine.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"
#include "tests/support/WorkbookReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

namespace sw::test {
namespace {

using Texts = std::vector<std::string>;

struct PageCase {
    const char* what;
    std::string content;
    Texts cells; // the one row of cells the page holds, left to right
};

// 10-point text in fonts whose glyphs are all half an em wide. F1 names code 1 "fi"; F2 maps
// code 2 to the two letters "Th".
std::vector<PageCase> pages()
{
    return {
        {"ligatures",
            "BT /F1 10 Tf 100 700 Td (De\x01ning) Tj ET BT /F2 10 Tf 300 700 Td "
            "(\x02"
            "e health) Tj ET",
            {"Defining", "The health"}},
        {"a row drawn as one string", "BT /F1 10 Tf 100 700 Td (Austria      47      12.5) Tj ET",
            {"Austria", "47", "12.5"}},
        {"fake bold",
            "BT /F1 10 Tf 100 700 Td (Total Revenue) Tj 200 0 Td (990) Tj ET "
            "BT /F1 10 Tf 100.3 700 Td (Total Revenue) Tj 200 0 Td (990) Tj ET",
            {"Total Revenue", "990"}},
        // The title puts every text into one column band: "EU Total" was numbered into the
        // first column and then moved next door, into the cell of "990".
        {"cells set apart by a TJ adjustment",
            "BT /F1 10 Tf 72 740 Td (Quarterly figures by region, 2007) Tj ET "
            "BT /F1 10 Tf 72 720 Td (Region) Tj ET "
            "BT /F1 10 Tf 72 700 Td (Austria) Tj 100 0 Td (47) Tj ET "
            "BT /F1 10 Tf 155 680 Td [(EU Total) -2000 (990)] TJ ET",
            {"EU Total", "990"}},
        // A footnote mark drawn raised and smaller right after a number is a piece of its own;
        // a title over the whole table puts them into one column band.
        {"a raised footnote mark beside a number",
            "BT /F1 10 Tf 72 700 Td (Region) Tj 95 0 Td (Cases) Tj 75 0 Td (Deaths) Tj ET "
            "BT /F1 10 Tf 72 686 Td (North) Tj 115 0 Td (1) Tj /F1 6 Tf 4 Ts [30 (2)] TJ ET "
            "BT /F1 10 Tf 262 686 Td (12) Tj ET "
            "BT /F1 10 Tf 72 672 Td (South) Tj 110 0 Td (34) Tj 85 0 Td (-) Tj ET "
            "BT /F1 10 Tf 72 600 Td (Dashes in a row of ten) Tj ET "
            "BT /F1 10 Tf 200 600 Td (-) Tj 6 0 Td (-) Tj 6 0 Td (-) Tj ET",
            {"North", "1", "2", "12"}},
        // Marks for "none" in columns half a point apart stay one a cell.
        {"dash cells in narrow columns",
            "BT /F1 10 Tf 72 740 Td (Won, drawn and lost) Tj ET "
            "BT /F1 10 Tf 72 720 Td (Team) Tj 60 0 Td (W) Tj 5.5 0 Td (D) Tj 5.5 0 Td (L) Tj ET "
            "BT /F1 10 Tf 72 700 Td (Reds) Tj 60 0 Td (-) Tj 5.5 0 Td (-) Tj 5.5 0 Td (-) Tj ET "
            "BT /F1 10 Tf 72 680 Td (Blues) Tj 60 0 Td (1) Tj 5.5 0 Td (2) Tj 5.5 0 Td (3) Tj ET",
            {"Reds", "-", "-", "-"}},
    };
}

std::string writeFixture(const TempDir& dir)
{
    PdfBuilder pdf;
    pdf.addMetricFont("F1", "SwTestSans", 500, 800, -200, 32,
        "/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [1 /fi] >>");
    const int toUnicode = pdf.addToUnicodeMap({{"02", "00540068"}});
    pdf.addMetricFont("F2", "SwTestSerif", 500, 800, -200, 32,
        "/Encoding /WinAnsiEncoding /ToUnicode " + std::to_string(toUnicode) + " 0 R");
    for (const PageCase& page : pages()) {
        pdf.addPage(page.content);
    }
    const auto path = dir.file("tables.pdf");
    EXPECT_TRUE(pdf.writeTo(path));
    return path.string();
}

std::string run(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runCli(args, out, err), exitOk) << err.str();
    return out.str();
}

// The texts dump-text prints for one page, in drawing order.
Texts dumpedTexts(const std::string& output, int page)
{
    static const std::regex record(R"re(^\{"page":(\d+),"text":"((?:[^"\\]|\\.)*)")re");
    Texts texts;
    for (const std::string& line : lines(output)) {
        std::smatch m;
        if (std::regex_search(line, m, record) && std::stoi(m[1]) == page) {
            texts.push_back(m[2]);
        }
    }
    return texts;
}

// The values of the worksheet row that holds text, left to right.
Texts workbookRow(const WorkbookSheet& sheet, const std::string& text)
{
    const auto rowOf = [](const std::string& reference) {
        return reference.substr(reference.find_first_of("0123456789"));
    };
    std::string row;
    for (const auto& [reference, value] : sheet.values) {
        if (value == text) {
            row = rowOf(reference);
        }
    }
    std::vector<std::pair<std::string, std::string>> cells;
    for (const auto& [reference, value] : sheet.values) {
        if (rowOf(reference) == row) {
            cells.emplace_back(reference, value);
        }
    }
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        return a.first.size() != b.first.size() ? a.first.size() < b.first.size()
                                                : a.first < b.first;
    });
    Texts values;
    for (const auto& cell : cells) {
        values.push_back(cell.second);
    }
    return values;
}

// The CSV file's lines (its text is ASCII here), each split at tabs with empty cells dropped.
std::vector<Texts> csvRows(const std::string& bytes)
{
    std::string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        text += bytes[i];
    }
    std::vector<Texts> rows;
    for (const std::string& line : lines(text)) {
        Texts cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');) {
            if (!cell.empty()) {
                cells.push_back(cell);
            }
        }
        rows.push_back(cells);
    }
    return rows;
}

TEST(TableText, CellsComeOutWholeAndOnceInDumpTextWorkbookAndCsv)
{
    UserHome home;
    TempDir dir;
    const std::string pdf = writeFixture(dir);
    const std::string dumped = run({"dump-text", pdf});
    run({"convert", "-q", "-o", dir.file("tables.xlsx").string(), pdf});
    run({"convert", "-q", "-o", dir.file("tables.csv").string(), pdf});
    const Workbook book = readWorkbook(dir.file("tables.xlsx").string());
    ASSERT_TRUE(book.ok) << book.error;
    const std::vector<Texts> csv = csvRows(readFile(dir.file("tables.csv").string()));

    const std::vector<PageCase> cases = pages();
    ASSERT_EQ(book.sheets.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const PageCase& page = cases[i];
        SCOPED_TRACE(page.what);
        Texts dumpedCells = dumpedTexts(dumped, static_cast<int>(i) + 1);
        for (const std::string& cell : page.cells) {
            EXPECT_EQ(std::count(dumpedCells.begin(), dumpedCells.end(), cell),
                std::count(page.cells.begin(), page.cells.end(), cell))
                << cell;
        }
        EXPECT_EQ(workbookRow(book.sheets[i], page.cells.front()), page.cells);
        EXPECT_EQ(std::count(csv.begin(), csv.end(), page.cells), 1);
    }
}

TEST(TableText, WordsSetOneByOneAtFontSizeOneStayOneCell)
{
    // As TeX-made PDFs draw: font size 1 scaled to 10 points by the text matrix, each word a
    // string of its own, the word spaces kerning numbers of a quarter of a font size. The
    // column gaps are a font size and a half.
    UserHome home;
    TempDir dir;
    PdfBuilder pdf;
    pdf.addMetricFont("F1", "SwTestSans", 500, 800, -200, 32);
    const auto line = [](int y, const std::string& label, const std::string& value) {
        return "BT /F1 1 Tf 10 0 0 10 72 " + std::to_string(y) + " Tm [" + label
            + "] TJ ET BT /F1 1 Tf 10 0 0 10 200 " + std::to_string(y) + " Tm [" + value
            + "] TJ ET ";
    };
    pdf.addPage(line(700, "(Household) -250 (size)", "(Mean) -250 (yearly) -250 (income)")
        + line(686, "(One) -250 (person)", "(12500)")
        + line(672, "(Two) -250 (or) -250 (more)", "(25000)"));
    const auto path = dir.file("tex.pdf");
    ASSERT_TRUE(pdf.writeTo(path));
    run({"convert", "-q", "-o", dir.file("tex.csv").string(), path.string()});
    EXPECT_EQ(csvRows(readFile(dir.file("tex.csv").string())),
        (std::vector<Texts> {{"Household size", "Mean yearly income"}, {"One person", "12500"},
            {"Two or more", "25000"}}));
}

} // namespace
} // namespace sw::test
