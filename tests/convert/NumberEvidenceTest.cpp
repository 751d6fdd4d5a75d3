#include "tests/support/PdfBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"
#include "tests/support/WorkbookReader.h"

#include "convert/ConversionJob.h"
#include "convert/NumberEvidence.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

using namespace sw;
using namespace sw::test;

namespace {

// A PDF whose page p draws the texts pages[p - 1], one a line down the left margin.
std::string writePdf(
    const TempDir& dir, const std::map<int, std::vector<std::string>>& texts, int pageCount)
{
    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    for (int p = 1; p <= pageCount; ++p) {
        std::string content;
        double y = 720;
        const auto found = texts.find(p);
        for (const std::string& text :
            found != texts.end() ? found->second : std::vector<std::string> {}) {
            content += "BT /F1 10 Tf 72 " + std::to_string(y) + " Td " + PdfBuilder::literal(text)
                + " Tj ET\n";
            y -= 20;
        }
        pdf.addPage(content);
    }
    const std::string path = dir / "document.pdf";
    EXPECT_TRUE(pdf.writeTo(path));
    return path;
}

std::string serial(int year, unsigned month, unsigned day)
{
    using namespace std::chrono;
    const sys_days date = ::std::chrono::year(year) / month / day;
    const sys_days epoch = ::std::chrono::year(1899) / 12 / 30;
    return std::to_string((date - epoch).count());
}

} // namespace

// Page 1 holds "1.234" and "03/04/2026", which the page alone cannot read; only page 1 is
// converted, so whatever settles them comes from reading ahead.
TEST(NumberEvidence, ReadsAheadForWhatAPageLeavesOpen)
{
    const int beyond = 2 + NumberEvidence::kReadAheadPages;
    struct Case {
        const char* what;
        ThousandsMode setting;
        std::map<int, std::vector<std::string>> later; // texts of pages after the first
        std::string number; // the cell of "1.234"
        std::string date; // the cell of "03/04/2026", "s" when it stays text
    };
    const std::vector<Case> cases = {
        {"nothing to tell", ThousandsMode::Automatic, {}, "1.234", "s"},
        {"a dot number two pages on", ThousandsMode::Automatic, {{3, {"12,50"}}}, "1234",
            serial(2026, 4, 3)},
        {"reading ahead stops once both are answered", ThousandsMode::Automatic,
            {{2, {"1,234.50", "03/25/2026"}}, {3, {"0,5", "1.234,5"}}}, "1.234",
            serial(2026, 3, 4)},
        {"a month-first date", ThousandsMode::Automatic, {{4, {"03/25/2026"}}}, "1.234",
            serial(2026, 3, 4)},
        {"beyond the pages read ahead", ThousandsMode::Automatic, {{beyond, {"12,50"}}}, "1.234",
            "s"},
        {"an explicit mode needs no dates from the numbers", ThousandsMode::Comma, {{3, {"12,50"}}},
            "1.234", "s"},
        {"the dot mode settles the dates", ThousandsMode::Dot, {}, "1234", serial(2026, 4, 3)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        UserHome home;
        TempDir dir;
        std::map<int, std::vector<std::string>> texts = each.later;
        texts[1] = {"1.234", "03/04/2026"};
        const std::string pdf = writePdf(dir, texts, beyond + 1);
        ConversionJob job;
        ASSERT_TRUE(job.open(pdf, ""));
        ASSERT_TRUE(job.begin({OutputFormat::Workbook, {1}, dir.path().string(), each.setting}));
        ASSERT_TRUE(job.convertPage(1, 1));
        const Workbook book = readWorkbook(job.finish().value());
        ASSERT_TRUE(book.ok) << book.error;
        const WorkbookSheet& sheet = book.sheets.at(0);
        EXPECT_EQ(sheet.values.at("A1"), each.number);
        EXPECT_EQ(sheet.types.at("A1"), "n");
        if (each.date == "s") {
            EXPECT_EQ(sheet.types.at("A2"), "s");
            EXPECT_EQ(sheet.values.at("A2"), "03/04/2026");
        } else {
            EXPECT_EQ(sheet.types.at("A2"), "n");
            EXPECT_EQ(sheet.values.at("A2"), each.date);
        }
    }
}

// The capture thread holds the document while it runs: reading ahead stops it and starts it
// again for the rest of the list; pages read ahead are kept for their turn, and every page of
// the list still arrives once, in order, with its own text.
TEST(NumberEvidence, ReadingAheadPausesTheCaptureThread)
{
    UserHome home;
    TempDir dir;
    const std::string pdf = writePdf(
        dir, {{1, {"1.234"}}, {2, {"Page 2"}}, {3, {"12,50"}}, {4, {"2.500"}}, {5, {"Page 5"}}}, 5);
    const std::map<int, std::string> texts
        = {{1, "1234"}, {2, "Page 2"}, {3, "12.50"}, {4, "2500"}, {5, "Page 5"}};
    for (const std::vector<int>& pages : {std::vector<int> {1, 2, 3, 4, 5}, {1, 3, 5}, {1, 4}}) {
        SCOPED_TRACE(::testing::PrintToString(pages));
        ConversionJob job;
        ASSERT_TRUE(job.open(pdf, ""));
        ASSERT_TRUE(job.begin(
            {OutputFormat::Workbook, pages, dir.path().string(), ThousandsMode::Automatic}));
        job.captureAhead(pages);
        for (std::size_t s = 0; s < pages.size(); ++s) {
            ASSERT_TRUE(job.convertPage(pages[s], static_cast<int>(s) + 1));
        }
        const Workbook book = readWorkbook(job.finish().value());
        ASSERT_TRUE(book.ok) << book.error;
        ASSERT_EQ(book.sheets.size(), pages.size());
        for (std::size_t s = 0; s < pages.size(); ++s) {
            EXPECT_FALSE(book.find(s, texts.at(pages[s])).empty()) << "sheet " << s + 1;
        }
    }
}
