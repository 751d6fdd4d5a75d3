#include "convert/PageRange.h"

#include <gtest/gtest.h>

#include <numeric>

namespace sw {
namespace {

std::vector<int> pagesFrom(int first, int last)
{
    std::vector<int> pages(static_cast<size_t>(last - first + 1));
    std::iota(pages.begin(), pages.end(), first);
    return pages;
}

struct RangeCase {
    const char* text;
    int pageCount;
    std::vector<int> pages; // empty: the text is invalid
};

const std::vector<int> invalid;

TEST(PageRange, ParsesEveryCaseOfTheSyntax)
{
    std::vector<int> oneToTwelveButTwo = pagesFrom(3, 12);
    oneToTwelveButTwo.insert(oneToTwelveButTwo.begin(), 1);
    const RangeCase cases[] = {
        {"All Pages", 20, pagesFrom(1, 20)},
        {"all pages", 20, invalid}, // letters after trimming
        {" All Pages", 20, invalid}, // matched before trimming, so no exact match
        {"All Pages", 0, invalid}, // nothing to select
        {" 7 ", 20, {7}},
        {"\t7\r\n", 20, {7}},
        {"1 ,2", 20, invalid}, // inner white space
        {"", 20, invalid},
        {"   ", 20, invalid},
        {"1,5,3-12", 20, oneToTwelveButTwo}, // sorted, 5 not repeated
        {"12,3", 20, {3, 12}},
        {"5,5,5", 20, {5}},
        {"5", 20, {5}},
        {"5-5", 20, invalid},
        {"7-3", 20, invalid},
        {"0", 20, invalid}, // empty once 0 is removed
        {"0-4", 20, {4}},
        {"-4", 20, {4}}, // the part before the dash reads as 0
        {"5-", 20, invalid}, // b reads as 0
        {"3-5-7", 20, {3, 4, 5}}, // b stops at the second dash
        {"1,,2", 20, {1}}, // the second comma belongs to the item ",2"
        {"1,,2,3", 20, {1, 3}},
        {"1,", 20, {1}},
        {",1", 20, {1}},
        {"1-3,", 20, invalid}, // with a dash, the empty last item is 0-0
        {"1-3,7", 20, {1, 2, 3, 7}}, // an item without dash is 0-7: page 7 only
        {"2,1-3", 20, {1, 2, 3}}, // 2 reads as the span 0-2: page 2
        {"21", 20, invalid},
        {"20", 20, {20}},
        {"18-25", 20, invalid},
        {"1-2000000000", 20, invalid},
        {"99999999999999999999999", 20, invalid}, // too large for any integer
        {"1-99999999999999999999999", 20, invalid},
        {"Error Page!", 20, invalid},
        {"1;2", 20, invalid},
        {"\xEF\xBC\x91", 20, invalid}, // a full-width digit one
        {"3", -1, invalid},
    };
    for (const RangeCase& c : cases) {
        std::vector<int> pages {99};
        const PageRangeResult result = parsePageRange(c.text, c.pageCount, pages);
        if (c.pages.empty()) {
            EXPECT_EQ(result, PageRangeResult::invalid) << '"' << c.text << '"';
            EXPECT_TRUE(pages.empty()) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(result, PageRangeResult::valid) << '"' << c.text << '"';
            EXPECT_EQ(pages, c.pages) << '"' << c.text << '"';
        }
    }
}

TEST(PageRange, ListsEveryPageOfALargeDocument)
{
    std::vector<int> pages;
    ASSERT_EQ(parsePageRange("2-100000,1", 100000, pages), PageRangeResult::valid);
    EXPECT_EQ(pages, pagesFrom(1, 100000));
}

} // namespace
} // namespace sw
