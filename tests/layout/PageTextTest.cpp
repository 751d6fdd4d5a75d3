#include "TestPage.h"

#include "foundation/LxString.h"
#include "layout/LxExcelPageText.h"

#include <gtest/gtest.h>

using namespace sw;
using sw::test::TestPage;

TEST(PageText, QuotesTextsThatWouldBreakTheirLine)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"1,234.56", "\"1,234.56\""},
        {"a;b", "\"a;b\""},
        {"two\nlines", "\"two\nlines\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a, \"b\"", "\"a, \"\"b\"\"\""},
        // A tab or carriage return left bare would move every later cell of the line.
        {"tab\there", "\"tab\there\""},
        {"cr\rhere", "\"cr\rhere\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LxExcelPageText::csvField(c.in), c.out) << c.in;
}

TEST(PageText, PlacesCellsInTheirColumnsByTabs)
{
    // Four column bands (x 10, 60, 130, 200) and three row bands (y 20, 40, 60).
    TestPage page({
        {"Name", 10, 20, 30, 12},
        {"Age", 60, 20, 20, 12},
        {"Total", 200, 20, 30, 12},
        {"Ann", 10, 40, 30, 12},
        {"1,234", 60, 40, 20, 12},
        {"x", 130, 40, 20, 12},
        {"a\tb", 200, 40, 30, 12},
        {"say \"hi\"", 130, 60, 20, 12},
    });
    const LxString* text = LxExcelPageText::buildPageText(*page.page());
    EXPECT_EQ(text->view(),
        "Name\tAge\t\tTotal\n"
        "Ann\t\"1,234\"\tx\t\"a\tb\"\n"
        "\t\t\"say \"\"hi\"\"\"\n");
}

TEST(PageText, JoinsTheRunsOfOneCellBackToBack)
{
    // Touching pieces of different colours are not merged into one item, yet fall into one
    // cell.
    TestPage page({
        {"12", 10, 20, 10, 12},
        {"%", 20, 20, 8, 12, .rgb = 0xFF0000},
        {"next", 60, 20, 20, 12},
    });
    EXPECT_EQ(LxExcelPageText::buildPageText(*page.page())->view(), "12%\tnext\n");
}

TEST(PageText, ABlankPageGivesNoText)
{
    TestPage blank({{"   ", 10, 20, 30, 12}, {"", 60, 20, 20, 12}});
    EXPECT_EQ(LxExcelPageText::buildPageText(*blank.page())->length(), 0);
    TestPage empty({});
    EXPECT_EQ(LxExcelPageText::buildPageText(*empty.page())->length(), 0);
}
