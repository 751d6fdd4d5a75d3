/*
 * Checks how typed page ranges become page lists and how lists become text again. A text is judged
 * in two stages: its form, which needs no document, and then its pages against the document's page
 * count. The selection's malformed flag tells the two refusals apart, and a refused text selects
 * no pages at all. The tables run the same text through selectPages and pageRangeProblem, so that
 * both must agree on the form.
 */
#include "convert/PageRange.h"

#include <gtest/gtest.h>

#include <numeric>

namespace sw {
namespace {

// Both ends are included, so pagesFrom(3, 12) gives ten pages. The last page must not be smaller
// than the first minus one, or the size turns negative before the cast.
std::vector<int> pagesFrom(int first, int last)
{
    std::vector<int> pages(static_cast<size_t>(last - first + 1));
    std::iota(pages.begin(), pages.end(), first);
    return pages;
}

TEST(PageRange, SelectsTheTypedPagesSortedAndOnce)
{
    // The list for "1,5,3-12": page 5 is already in the span, so only page 1 is put in front.
    std::vector<int> oneAndThreeToTwelve = pagesFrom(3, 12);
    oneAndThreeToTwelve.insert(oneAndThreeToTwelve.begin(), 1);
    const struct {
        const char* text;
        int pageCount;
        std::vector<int> pages;
    } cases[] = {
        {"All Pages", 20, pagesFrom(1, 20)},
        {" 7 ", 20, {7}},
        {"\t7\r\n", 20, {7}},
        {"1,5,3-12", 20, oneAndThreeToTwelve}, // sorted, 5 not repeated
        {"12,3", 20, {3, 12}},
        {"5,5,5", 20, {5}},
        {"20", 20, {20}},
        {"007", 20, {7}},
        // Spaces around commas and dashes.
        {"1 ,2", 20, {1, 2}},
        {"1, 2", 20, {1, 2}},
        {"3 - 5 , 9", 20, {3, 4, 5, 9}},
        {"2,1-3", 20, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        const PageSelection selection = selectPages(c.text, c.pageCount);
        EXPECT_TRUE(selection.valid()) << '"' << c.text << "\": " << selection.reason;
        EXPECT_EQ(selection.pages, c.pages) << '"' << c.text << '"';
        // This call gets no page count, so an empty answer says only that the text is well formed.
        EXPECT_EQ(pageRangeProblem(c.text), "") << '"' << c.text << '"';
    }
}

TEST(PageRange, RefusesWhatSelectsOtherPagesThanTypedWithTheReason)
{
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "no pages given"},
        {"   ", "no pages given"},
        {"1,,2", "nothing between two commas"},
        {"1,", "nothing after the last comma"},
        {",1", "nothing before the first comma"},
        {"1-3,", "nothing after the last comma"},
        {"0", "there is no page 0: pages start at 1"},
        {"1,0", "there is no page 0: pages start at 1"},
        {"0-2", "there is no page 0: pages start at 1"},
        {"-2", "the span '-2' has no first page"},
        {"2-", "the span '2-' has no last page"},
        {"1-2-3", "'1-2-3' is neither a page nor a span (a span is first-last, such as 3-5)"},
        {"7-3", "the span '7-3' ends before it starts"},
        {"5-5", "the span '5-5' ends where it starts (one page is written 5)"},
        {"1 2", "'1 2': pages are separated by commas"},
        {"1-2 3", "'1-2 3': pages are separated by commas"},
        {"1;2", "';' is not a digit, a comma, a dash or a space"},
        {"all pages", "'a' is not a digit, a comma, a dash or a space"},
        // The words match exactly, before any trimming.
        {" All Pages", "'A' is not a digit, a comma, a dash or a space"},
        {"Error Page!", "'E' is not a digit, a comma, a dash or a space"},
        {"\xEF\xBC\x91", // a full-width digit one
            "'\xEF\xBC\x91' is not a digit, a comma, a dash or a space"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE('"' + std::string(c.text) + '"');
        const PageSelection selection = selectPages(c.text, 20);
        EXPECT_EQ(selection.reason, c.reason);
        EXPECT_TRUE(selection.malformed);
        EXPECT_TRUE(selection.pages.empty());
        EXPECT_EQ(pageRangeProblem(c.text), c.reason); // the same, before any document
        // The list starts with a page in it to show that a refusal empties it instead of leaving
        // old content behind.
        std::vector<int> pages {99};
        EXPECT_EQ(parsePageRange(c.text, 20, pages), PageRangeResult::invalid);
        EXPECT_TRUE(pages.empty());
    }
}

// These texts are well formed and fail only against the page count. The reason names the first
// item that does not fit in typed order, so "30,2-22" reports 30 and not 22. A number too large
// for an int is still quoted as typed.
TEST(PageRange, RefusesPagesTheDocumentDoesNotHave)
{
    const struct {
        const char* text;
        int pageCount;
        const char* reason;
    } cases[] = {
        {"21", 20, "this 20-page document has no page 21"},
        {"18-25", 20, "this 20-page document has no page 25"},
        {"30,2-22", 20, "this 20-page document has no page 30"},
        {"1-2000000000", 20, "this 20-page document has no page 2000000000"},
        {"99999999999999999999999", 20,
            "this 20-page document has no page 99999999999999999999999"},
        {"All Pages", 0, "the document has no pages"},
        {"3", -1, "the document has no pages"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE('"' + std::string(c.text) + '"');
        const PageSelection selection = selectPages(c.text, c.pageCount);
        EXPECT_EQ(selection.reason, c.reason);
        // The form is right, so malformed stays false and pageRangeProblem has nothing to report
        // for the same text.
        EXPECT_FALSE(selection.malformed);
        EXPECT_TRUE(selection.pages.empty());
        EXPECT_EQ(pageRangeProblem(c.text), "");
    }
}

TEST(PageRange, TextOfAPageListReadsBackAsThatList)
{
    const struct {
        std::vector<int> pages;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{7}, "7"},
        {pagesFrom(1, 1423), "1-1423"},
        {{1, 2, 3, 5, 9, 10, 11, 12}, "1-3,5,9-12"},
        {{4, 6}, "4,6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pageRangeText(c.pages), c.text);
        // An empty list gives an empty text, which selectPages refuses as "no pages given", so
        // that case cannot be read back. The count of 2000 leaves room for the longest list, which
        // ends at 1423.
        if (!c.pages.empty()) {
            EXPECT_EQ(selectPages(c.text, 2000).pages, c.pages) << c.text;
        }
    }
}

TEST(PageRange, ListsEveryPageOfALargeDocument)
{
    std::vector<int> pages;
    // Page 1 is typed after the long span, so the result must be put in order at full size too.
    ASSERT_EQ(parsePageRange("2-100000,1", 100000, pages), PageRangeResult::valid);
    EXPECT_EQ(pages, pagesFrom(1, 100000));
}

} // namespace
} // namespace sw
