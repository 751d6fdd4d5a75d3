/*
 * Checks that page text captured ahead on a second thread equals a direct capture of the same
 * page, and that the document is usable again once the thread has stopped. A CaptureAhead takes a
 * document and a page list; nextPage() tells which page next() will hand over. It ends through its
 * destructor or through stopAndTakeReady(), and the tests capture directly from the same document
 * only before it is constructed or after it has ended. The last test reaches the same mechanism
 * through a ConversionJob.
 */
#include "tests/support/Corpus.h"
#include "tests/support/NumberedPdf.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"
#include "tests/support/WorkbookReader.h"

#include "convert/CaptureAhead.h"
#include "convert/ConversionJob.h"
#include "convert/PdfDocument.h"

#include <gtest/gtest.h>

using namespace sw;
using namespace sw::test;

namespace {

// The fields a capture sets, for comparing two captures of one page.
std::vector<std::string> described(const std::vector<CapturedString>& records)
{
    // One line per record, in capture order, so a mismatch prints readably. std::to_string rounds
    // to six decimals, so smaller differences do not show.
    std::vector<std::string> lines;
    for (const CapturedString& r : records) {
        lines.push_back(r.text + " | " + r.fontName + " | " + std::to_string(r.x) + " "
            + std::to_string(r.y) + " " + std::to_string(r.width) + " " + std::to_string(r.height)
            + " " + std::to_string(r.top) + " " + std::to_string(r.bottom) + " "
            + std::to_string(r.displayFontSize));
    }
    return lines;
}

} // namespace

TEST(CaptureAhead, HandsOverEachPageOfTheListAsADirectCaptureWouldInOrder)
{
    SW_REQUIRE_CORPUS_FILE(corpusPdf, "tabula/us-020.pdf");
    TempDir dir;
    const std::string numbered = writeNumberedPdf(dir.file("n.pdf"), 9, {4}).string();
    const struct {
        std::string file;
        std::vector<int> pages;
        std::size_t depth;
    } cases[] = {
        {numbered, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 2}, // page 4 draws nothing
        {numbered, {2, 7, 12}, 1}, // 12 is beyond the document: no records
        {corpusPdf.string(), {1, 2, 3, 4, 5, 6}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        PdfDocument document(c.file, "");
        ASSERT_TRUE(document.isOk());
        // The direct captures are finished before the thread exists, so the two never use the
        // document at once. The result of captureText is left unchecked because page 12 of the
        // nine-page file is in a list.
        std::vector<std::vector<std::string>> expected;
        for (const int page : c.pages) {
            std::vector<CapturedString> records;
            document.captureText(page, records);
            expected.push_back(described(records));
        }

        CaptureAhead ahead(document, c.pages, c.depth);
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            EXPECT_EQ(ahead.nextPage(), c.pages[i]);
            std::vector<CapturedString> records;
            // A page without records still takes its turn: for page 4 or page 12, next() returns
            // true with an empty vector, which keeps i in step with the list.
            ASSERT_TRUE(ahead.next(records));
            EXPECT_EQ(described(records), expected[i]) << "page " << c.pages[i];
        }
        // Page numbers start at 1, so 0 can mean that nothing is left.
        EXPECT_EQ(ahead.nextPage(), 0);
        std::vector<CapturedString> none;
        EXPECT_FALSE(ahead.next(none));
    }
}

TEST(CaptureAhead, StoppingEarlyLeavesTheDocumentToItsOwner)
{
    TempDir dir;
    PdfDocument document(writeNumberedPdf(dir.file("long.pdf"), 300).string(), "");
    std::vector<int> pages(300);
    for (int i = 0; i < 300; ++i) {
        pages[static_cast<std::size_t>(i)] = i + 1;
    }
    {
        // One page of 300 is taken, so the scope normally ends with most of the list still to do.
        CaptureAhead ahead(document, pages);
        std::vector<CapturedString> records;
        ASSERT_TRUE(ahead.next(records));
    } // the capture thread is joined here, whatever it was doing
    std::vector<CapturedString> records;
    ASSERT_TRUE(document.captureText(300, records));
    EXPECT_EQ(records.front().text, "Page 300");
}

TEST(CaptureAhead, StoppingForTheDocumentHandsOverWholePagesInListOrder)
{
    TempDir dir;
    PdfDocument document(writeNumberedPdf(dir.file("ten.pdf"), 10).string(), "");
    const std::vector<int> pages = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (const bool abandonInHand : {false, true}) {
        SCOPED_TRACE(abandonInHand);
        CaptureAhead ahead(document, pages, 3);
        std::vector<CapturedString> first;
        ASSERT_TRUE(ahead.next(first));
        // Whatever the thread was doing: the pages after the one taken, each whole, none
        // past the queue and the page in hand.
        const std::deque<CaptureAhead::Page> ready = ahead.stopAndTakeReady(abandonInHand);
        // Depth 3 allows three queued pages, plus one being captured at the stop: four at most.
        EXPECT_LE(ready.size(), 4u);
        for (std::size_t i = 0; i < ready.size(); ++i) {
            // Page 1 was already taken, so ready[0] is page 2, ready[1] is page 3, and so on
            // without holes.
            EXPECT_EQ(ready[i].number, static_cast<int>(i) + 2);
            std::vector<CapturedString> direct;
            ASSERT_TRUE(document.captureText(ready[i].number, direct));
            EXPECT_EQ(described(ready[i].capture.strings), described(direct));
        }
        // After a stop the list counts as ended, even if pages were never captured.
        EXPECT_EQ(ahead.nextPage(), 0);
    }
}

TEST(CaptureAhead, AJobThatLeavesTheListsOrderCapturesThePageItself)
{
    UserHome home;
    TempDir dir;
    const std::string pdf = writeNumberedPdf(dir.file("five.pdf"), 5).string();
    ConversionJob job;
    ASSERT_TRUE(job.open(pdf, ""));
    ASSERT_TRUE(job.begin({OutputFormat::Workbook, {1, 2, 3}, dir / "out", ThousandsMode::Comma}));
    job.captureAhead({1, 2, 3});
    EXPECT_TRUE(job.convertPage(1, 1));
    EXPECT_TRUE(job.convertPage(5, 2)); // not the list's next page
    // Page 2 was skipped and page 5 came from outside the list, yet page 3 must still get its own
    // text.
    EXPECT_TRUE(job.convertPage(3, 3));
    const Workbook book = readWorkbook(job.finish().value());
    ASSERT_TRUE(book.ok) << book.error;
    // Sheets follow the second argument of convertPage, counted from 1, so page 5 lands on sheet
    // index 1.
    ASSERT_EQ(book.sheets.size(), 3u);
    EXPECT_FALSE(book.find(0, "Page 1").empty());
    EXPECT_FALSE(book.find(1, "Page 5").empty());
    EXPECT_FALSE(book.find(2, "Page 3").empty());
}
