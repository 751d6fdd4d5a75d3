// Real PDFs of the corpus go through the whole road (capture, analysis, shared strings,
// worksheets, style sheet, package, zip) and real spreadsheet readers read the workbook back:
// openpyxl (values, numeric types, merged ranges, number formats, sheets) and LibreOffice
// (each sheet as CSV). What they must find is taken from the sheet model the analysis built,
// so the tests check that the file says what the model says, cell for cell.

#include "convert/OutputNames.h"
#include "convert/PdfDocument.h"
#include "convert/TextItemFactory.h"
#include "convert/WorkFolders.h"
#include "foundation/LxArray.h"
#include "foundation/LxGarbager.h"
#include "foundation/LxRef.h"
#include "foundation/Utf8.h"
#include "layout/ExcelStyleNumFmt.h"
#include "layout/Excelxf.h"
#include "layout/LxCellReference.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelRow.h"
#include "layout/LxExcelStringItem.h"
#include "layout/LxExcelStyle.h"
#include "layout/Lx_TextInfo.h"
#include "layout/PageAnalysis.h"
#include "tests/support/Corpus.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"
#include "tests/xlsx/FileText.h"
#include "xlsx/LxExcelPackage.h"
#include "xlsx/LxExcelSharedStrings.h"
#include "xlsx/LxExcelStyleWriter.h"
#include "xlsx/LxExcelWorksheetWriter.h"
#include "xlsx/LxXMLFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace sw {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// What one cell must read back as.
struct Expected {
    // Chooses how value is compared: 's' values must match exactly as text, 'n' values only as
    // numbers, or as day serials for dates in the CSV check.
    char kind; // 's' text, 'n' number
    std::string value; // the text, or the number as written
    // The format code under the name the reader reports, so an unformatted cell holds "General"
    // rather than an empty string.
    std::string numberFormat;
};

// One worksheet, filled from the model by expectedSheet. In a vector of these, index n - 1 belongs
// to page n, and a page without text keeps its place as an empty Sheet.
struct Sheet {
    std::map<std::string, Expected> cells; // by reference
    std::vector<std::string> merges;
};

// Text as an XML reader gets it back from what the writer wrote: bytes that are not UTF-8
// are read as Latin-1, characters XML cannot carry are gone, line ends are line feeds.
std::string readerText(std::string_view bytes)
{
    std::string text;
    if (utf8::isValid(bytes)) {
        text = bytes;
    } else {
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                text += c;
            } else {
                // Latin-1 bytes from 0x80 up become two UTF-8 bytes. For 0xE9, the top two bits
                // give 0xC0 | 3 = 0xC3 and the low six give 0x80 | 0x29 = 0xA9.
                text += static_cast<char>(0xC0 | byte >> 6);
                text += static_cast<char>(0x80 | (byte & 0x3F));
            }
        }
    }
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Tested before the control characters, because a carriage return is below 0x20 and would
        // otherwise be dropped. CR LF gives one line feed, and so does a lone CR.
        if (byte == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else if (byte >= 0x20 || byte == '\t' || byte == '\n') {
            // The bytes of multi-byte UTF-8 characters are 0x80 or higher, so they pass here
            // untouched and only the remaining control characters disappear.
            out += text[i];
        }
    }
    return out;
}

std::string numberFormatOf(const LxExcelStyle& style, std::int32_t styleIndex)
{
    // A negative index means the cell has no cell format, so there is nothing to look up in the
    // style sheet.
    if (styleIndex < 0) {
        return "General";
    }
    const std::int32_t id = style.cellFormatAt(styleIndex)->numFmtId;
    // The readers' names of the built-in formats we use.
    const std::map<std::int32_t, std::string> builtIn {{0, "General"}, {1, "0"}, {2, "0.00"},
        {3, "#,##0"}, {4, "#,##0.00"}, {9, "0%"}, {10, "0.00%"}, {11, "0.00E+00"},
        {40, "#,##0.00_);[Red](#,##0.00)"}};
    // Built-in ids are resolved from the table first; only an id missing there is searched among
    // the style sheet's own formats.
    if (const auto found = builtIn.find(id); found != builtIn.end()) {
        return found->second;
    }
    for (std::int32_t i = 0; i < style.numberFormats()->count(); ++i) {
        const ExcelStyleNumFmt* format = style.numberFormatAt(i);
        if (format->numFmtId == id) {
            // A custom format code also travels through XML, so it gets the same treatment as cell
            // text before it is compared.
            return readerText(format->formatCode()->view());
        }
    }
    // Reports the dangling id and goes on with an empty name, so the rest of the sheet is still
    // compared.
    ADD_FAILURE() << "cell format " << styleIndex << " names the unknown number format " << id;
    return {};
}

// What the page's model says the worksheet holds.
Sheet expectedSheet(const LxExcelPage& page, const LxExcelStyle& style)
{
    Sheet sheet;
    for (std::int32_t r = 0; r < page.rows()->count(); ++r) {
        const LxArray* cells
            = static_cast<const LxExcelRow*>(page.rows()->objectAtIndex(r))->cells();
        for (std::int32_t c = 0; c < cells->count(); ++c) {
            const auto* cell = static_cast<const LxExcelCell*>(cells->objectAtIndex(c));
            if (!cell->hasValue()) {
                continue; // no value
            }
            Expected expected {
                cell->type.view() == "n" ? 'n' : 's', {}, numberFormatOf(style, cell->styleIndex)};
            // A cell's text may be split over several runs. They are joined without a separator
            // before readerText, so the UTF-8 check sees the whole text and not one piece of it.
            std::string joined;
            const LxArray* runs = cell->content()->runs();
            for (std::int32_t k = 0; k < runs->count(); ++k) {
                joined += static_cast<const Lx_TextInfo*>(runs->objectAtIndex(k))->text.view();
            }
            if (expected.kind == 'n') {
                // Numbers are expected as the cell's stored value, not as the text of the runs.
                expected.value = cell->value.view();
            } else {
                expected.value = readerText(joined);
            }
            // The reference comes from the row and column stored in the content, not from r and c,
            // which only count entries in the arrays and would be wrong wherever cells are left
            // out.
            const std::string name
                = LxCellReference::cellName(cell->content()->row, cell->content()->column);
            // emplace keeps the first cell when a reference turns up twice, and the false it
            // returns fails the test.
            EXPECT_TRUE(sheet.cells.emplace(name, expected).second) << "two cells at " << name;
        }
    }
    for (std::int32_t i = 0; i < page.mergedRanges()->count(); ++i) {
        sheet.merges.emplace_back(
            static_cast<const LxString*>(page.mergedRanges()->objectAtIndex(i))->view());
    }
    return sheet;
}

// Converts the whole PDF into a workbook in out/, as a workbook job does, and returns the
// workbook's path ("" on failure) with the sheets the model holds.
std::string convert(const fs::path& pdf, const TempDir& out, std::vector<Sheet>& sheets)
{
    PdfDocument document(pdf.string(), "");
    if (!document.isOk()) {
        ADD_FAILURE() << "cannot open " << pdf;
        return {};
    }
    WorkFolders folders;
    // This function returns a string, so it can't use the ASSERT macros, which need a void
    // function. A failed EXPECT is recorded and the conversion carries on.
    EXPECT_TRUE(folders.makeFolderSet(pdf.string(), out.path().string()));
    const std::string package = folders.packageFolder();
    auto manager = LxRef<LxExcelManager>::adopt(new LxExcelManager());
    auto strings = LxRef<LxExcelSharedStrings>::adopt(new LxExcelSharedStrings());
    const int count = document.pageCount();
    // The shared strings are opened here and closed after the last page, because every page with
    // text appends to the same table.
    EXPECT_TRUE(LxExcelPackage::preparePackage(*strings, count, package));
    EXPECT_TRUE(strings->begin());

    // Page numbers start at 1 and are also used as sheet numbers.
    for (int number = 1; number <= count; ++number) {
        std::vector<CapturedString> records;
        EXPECT_TRUE(document.captureText(number, records));
        auto page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
        page->setUp(package, manager.get());
        page->setSheetNumber(number);
        if (records.empty()) {
            EXPECT_TRUE(LxExcelWorksheetWriter::writeEmptyWorksheet(*page));
            // Keeps sheets in step with the pages: without this entry, each later page would be
            // compared with its neighbour's model.
            sheets.emplace_back();
        } else {
            // The order matters: the text items feed the analysis, the analysis builds the rows
            // and string items, and only then can the strings and the worksheet be written.
            TextItemFactory::appendTextItems(records, page->allRunText());
            PageAnalysis::buildSheet(*page);
            strings->appendPage(page->stringItems());
            EXPECT_TRUE(LxExcelWorksheetWriter::writeWorksheet(*page));
            // Must run while the page is alive. The Sheet holds its own std::string copies, so it
            // stays valid after the page is released below.
            sheets.push_back(expectedSheet(*page, *manager->styleSheet()));
        }
        // The page is let go before the pool is cleaned, and both happen once per page rather than
        // after the whole document.
        page.reset();
        cleanPool();
    }
    EXPECT_TRUE(strings->end());
    // The strings written page by page must add up to the count the manager kept while the pages
    // were analysed.
    EXPECT_EQ(strings->writtenCount(), manager->sharedStringCount);
    // The manager and its style sheet are shared by the pages, so the style sheet is written once,
    // after the last page has been analysed.
    EXPECT_TRUE(LxExcelStyleWriter::writeStyleSheet(*manager->styleSheet(), package));
    const std::string prefix = folders.outputPrefix();
    // The callback gives the finished container its final name from the output prefix and the
    // PDF's name, and its result supplies the path returned here.
    const IoResult<std::string> packed
        = LxExcelPackage::packWorkbook(package, prefix, [&](const std::string& container) {
              return moveWithoutReplacing(container, workbookName(prefix, pdf.string()));
          });
    EXPECT_TRUE(packed);
    // A failed packing leaves this empty, which the tests check before they open anything.
    const std::string workbook = packed ? packed.value() : std::string();
    // Has to happen before returning, since a test then expects the workbook to be the only entry
    // in the output folder.
    folders.removeWorkFolders();
    return workbook;
}

// Undoes the escapes of the listing: a backslash before t, n or r gives tab, line feed or carriage
// return, and before another character gives that character. A lone backslash at the very end is
// kept.
std::string unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // Steps past the escaped character, so two backslashes followed by t give one backslash
        // and a plain t, not a tab.
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// Splits at the real tabs first and unescapes each piece afterwards, so a tab inside a cell's text
// doesn't start a new field. An empty line gives no fields.
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) {
        out.push_back(unescape(field));
    }
    // getline reports no empty field after a final tab: "a", tab would give one field instead of
    // two. Adding it keeps the field count right when the last field is empty.
    if (!line.empty() && line.back() == '\t') {
        out.emplace_back();
    }
    return out;
}

// Compares values, not spellings, so "1.50" equals "1.5". Both strings must be parsed to their
// end, and empty ones are refused because strtod would read them as 0.
bool sameNumber(const std::string& a, const std::string& b)
{
    char* endA = nullptr;
    char* endB = nullptr;
    const double x = std::strtod(a.c_str(), &endA);
    const double y = std::strtod(b.c_str(), &endB);
    return *endA == '\0' && *endB == '\0' && !a.empty() && !b.empty() && x == y;
}

// Reads the workbook with openpyxl and compares every sheet with the model.
void expectOpenpyxlReads(const std::string& workbook, const std::vector<Sheet>& sheets)
{
    TempDir scratch;
    const std::string listing = scratch / "listing.txt";
    ASSERT_EQ(
        test::runProgram({"/usr/bin/python3", SHEETWRIGHT_READ_WORKBOOK, workbook, listing}), 0)
        << "openpyxl could not read " << workbook << " without a warning";
    std::vector<std::string> titles;
    // Sized by the model, so the index check below must pass before a listing line may store
    // anything.
    std::vector<std::map<std::string, Expected>> cells(sheets.size());
    std::vector<std::vector<std::string>> merges(sheets.size());
    std::stringstream lines(test::fileText(listing));
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> f = fields(line);
        ASSERT_GE(f.size(), 3U) << line;
        // Sheet numbers in the listing start at 1. A 0 would wrap round to the largest value and
        // be stopped by the next check.
        const std::size_t index = std::stoul(f[1]) - 1;
        ASSERT_LT(index, sheets.size()) << line;
        if (f[0] == "sheet") {
            titles.push_back(f[2]);
        } else if (f[0] == "cell") {
            ASSERT_EQ(f.size(), 6U) << line;
            cells[index][f[2]] = Expected {f[3][0], f[4], f[5]};
        } else if (f[0] == "merge") {
            merges[index].push_back(f[2]);
        }
    }
    // Also guards the indexing of titles in the loop below.
    ASSERT_EQ(titles.size(), sheets.size());
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        SCOPED_TRACE("Page " + std::to_string(s + 1));
        EXPECT_EQ(titles[s], "Page " + std::to_string(s + 1)) << "every page is converted";
        std::set<std::string> want;
        std::set<std::string> got;
        for (const auto& [name, expected] : sheets[s].cells) {
            want.insert(name);
        }
        for (const auto& [name, read] : cells[s]) {
            got.insert(name);
        }
        // Comparing the names as sets shows missing and surplus cells in one message; the loop
        // after it can then skip the missing ones.
        EXPECT_EQ(got, want);
        for (const auto& [name, expected] : sheets[s].cells) {
            const auto found = cells[s].find(name);
            if (found == cells[s].end()) {
                continue;
            }
            const Expected& read = found->second;
            EXPECT_EQ(read.kind, expected.kind) << name;
            if (expected.kind == 'n') {
                EXPECT_TRUE(sameNumber(read.value, expected.value))
                    << name << ": " << read.value << " against " << expected.value;
            } else {
                EXPECT_EQ(read.value, expected.value) << name;
            }
            EXPECT_EQ(read.numberFormat, expected.numberFormat) << name;
        }
        // Multisets ignore the order of the merged ranges but still notice one that is listed
        // twice.
        std::multiset<std::string> readMerges(merges[s].begin(), merges[s].end());
        std::multiset<std::string> wantMerges(sheets[s].merges.begin(), sheets[s].merges.end());
        EXPECT_EQ(readMerges, wantMerges);
    }
}

// One CSV file as rows of fields (RFC 4180 quoting).
std::vector<std::vector<std::string>> parseCsv(const std::string& text)
{
    // The last row is the one being filled, so there must be one from the start.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    // Tells a quote that opens a field from one in the middle of it, and at the end of the text
    // shows whether a field is still pending.
    bool fieldStarted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one, so it must be tested before the
            // closing quote.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
            fieldStarted = false;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            // A blank line becomes a row with one empty field, so the rows after it keep their
            // numbers.
            rows.back().push_back(field);
            field.clear();
            fieldStarted = false;
            rows.emplace_back();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Without a final line end the last field is still pending and is stored here. After a final
    // line end only the freshly opened, empty row is left, and it is removed.
    if (fieldStarted || !rows.back().empty()) {
        rows.back().push_back(field);
    } else {
        rows.pop_back();
    }
    return rows;
}

// The serial day number of a date written MM/DD/YYYY; "" when it is none.
std::string serialOfShortDate(const std::string& text)
{
    unsigned month = 0;
    unsigned day = 0;
    int year = 0;
    if (std::sscanf(text.c_str(), "%u/%u/%d", &month, &day, &year) != 3) {
        return {};
    }
    using namespace std::chrono;
    const sys_days date = ::std::chrono::year(year) / month / day;
    // Counts days from 30 December 1899: 12/31/1899 gives 1 and 01/01/2000 gives 36526. The caller
    // compares the result as text, so it is written as a plain whole number.
    return std::to_string((date - sys_days(1899y / 12 / 30)).count());
}

// Converts every sheet to CSV with LibreOffice (a private profile, so tests running at the
// same time do not meet) and compares each cell's text with the model.
void expectLibreOfficeReads(const std::string& workbook, const std::vector<Sheet>& sheets)
{
    if (!test::haveProgram("soffice")) {
        // The skip returns only from this function; the caller's loop goes on to its next file.
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    }
    TempDir scratch;
    // Nothing of the program's own settings folder may be touched by tests running beside.
    ::setenv("HOME", scratch.path().c_str(), 1);
    const std::string profile = "-env:UserInstallation=file://" + (scratch / "profile");
    // Comma, double quote, UTF-8, values rather than shown texts, every sheet in its own file.
    const std::string filter
        = "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,false,false,false,-1";
    // The CSV files are named after the workbook, so a fixed name here makes them predictable:
    // "book-Page 1.csv" for the first sheet.
    fs::copy_file(workbook, scratch / "book.xlsx");
    ASSERT_EQ(test::runProgram({"soffice", profile, "--headless", "--norestore", "--convert-to",
                  filter, "--outdir", scratch / "csv", scratch / "book.xlsx"}),
        0);
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        SCOPED_TRACE("Page " + std::to_string(s + 1));
        const fs::path csv
            = scratch.path() / "csv" / ("book-Page " + std::to_string(s + 1) + ".csv");
        ASSERT_TRUE(fs::exists(csv)) << csv;
        const auto rows = parseCsv(test::fileText(csv));
        std::map<std::string, std::string> read;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                // CSV also has empty fields for places without a cell, so these can't count as
                // cells found.
                if (!rows[r][c].empty()) {
                    read[LxCellReference::cellName(
                        static_cast<std::int32_t>(r + 1), static_cast<std::int32_t>(c + 1))]
                        = rows[r][c];
                }
            }
        }
        for (const auto& [name, expected] : sheets[s].cells) {
            const auto found = read.find(name);
            // An empty expected text looks the same as no cell in CSV, so there is nothing to
            // compare.
            if (expected.value.empty()) {
                continue;
            }
            ASSERT_NE(found, read.end()) << name << " is missing";
            // Dates are recognised by "yy" in their format and must be handled first, since a text
            // such as 01/01/2000 can't be parsed as one number.
            if (expected.kind == 'n' && expected.numberFormat.find("yy") != std::string::npos) {
                // Dates come as MM/DD/YYYY whatever their format.
                EXPECT_EQ(serialOfShortDate(found->second), expected.value) << name;
            } else if (expected.kind == 'n') {
                // A value is written with the decimal mark of its format's locale.
                std::string value = found->second;
                // With this format 3,5 becomes 3.5, which sameNumber can parse to its end.
                if (expected.numberFormat.starts_with("[$-407]")) {
                    std::replace(value.begin(), value.end(), ',', '.');
                }
                EXPECT_TRUE(sameNumber(value, expected.value))
                    << name << ": " << found->second << " against " << expected.value;
            } else {
                EXPECT_EQ(found->second, expected.value) << name;
            }
            // Matched cells are taken out, so whatever is left after the loop is text the model
            // doesn't have.
            read.erase(found);
        }
        for (const auto& [name, text] : read) {
            ADD_FAILURE() << "LibreOffice found " << name << " = " << text
                          << ", which the model lacks";
        }
    }
}

class WorkbookRoundTrip : public ::testing::TestWithParam<const char*> {
protected:
    // Runs even when a failed ASSERT ends the test early.
    void TearDown() override { cleanPool(); }
};

TEST_P(WorkbookRoundTrip, OpenpyxlReadsBackEveryCell)
{
    SW_REQUIRE_CORPUS_FILE(pdf, std::string("tabula/") + GetParam());
    TempDir out;
    std::vector<Sheet> sheets;
    const std::string workbook = convert(pdf, out, sheets);
    ASSERT_FALSE(workbook.empty());
    ASSERT_TRUE(fs::exists(workbook));
    EXPECT_EQ(workbook.substr(workbook.size() - 5), ".xlsx");
    // Only the workbook is left in the output folder.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(out.path())) {
        left.push_back(entry.path().string());
    }
    EXPECT_EQ(left, std::vector<std::string> {workbook});
    expectOpenpyxlReads(workbook, sheets);
}

INSTANTIATE_TEST_SUITE_P(Corpus, WorkbookRoundTrip,
    ::testing::Values("eu-017.pdf", "us-017.pdf", "campaign_donors.pdf", "spanning_cells.pdf",
        "arabic.pdf", "twotables.pdf"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        std::string name;
        for (const char* c = info.param; *c != '\0' && *c != '.'; ++c) {
            // Test names can't hold characters such as '-', so "eu-017.pdf" becomes "eu_017". The
            // cast is needed because isalnum is undefined for negative char values.
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

TEST(WorkbookRoundTripLibreOffice, ReadsTheSameCellTexts)
{
    for (const char* file : {"eu-017.pdf", "spanning_cells.pdf"}) {
        SCOPED_TRACE(file);
        SW_REQUIRE_CORPUS_FILE(pdf, std::string("tabula/") + file);
        TempDir out;
        // Declared inside the loop because convert only appends: sheets of the first file would
        // otherwise shift those of the second.
        std::vector<Sheet> sheets;
        const std::string workbook = convert(pdf, out, sheets);
        ASSERT_FALSE(workbook.empty());
        expectLibreOfficeReads(workbook, sheets);
    }
}

} // namespace
} // namespace sw
