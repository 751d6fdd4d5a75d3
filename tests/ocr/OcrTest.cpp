// OCR of page images: the installed languages and the check of a choice, the words read with
// their boxes, a page scanned sideways turned upright, and cancelling.

#include "tests/support/PdfBuilder.h"
#include "tests/support/TempDir.h"

#include "convert/PdfDocument.h"
#include "ocr/OcrEngine.h"
#include "ocr/OcrLanguages.h"
#include "ocr/OcrPool.h"
#include "ocr/OcrReaders.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace sw;
using namespace sw::test;

namespace {

// "Total due 1,234.50" in Helvetica 20 at (72, 700) on a letter page, and a few lines of
// prose below it (what tells the page's orientation), turned by rotate.
GreyImage renderedLine(const TempDir& dir, int rotate)
{
    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    // Td moves relative to the start of the current text line, so the amount starts at 72 + 200 =
    // 272 on the same baseline. That baseline lies 792 - 700 = 92 points below the top edge.
    std::string content = "BT /F1 20 Tf 72 700 Td (Total due) Tj 200 0 Td (1,234.50) Tj ET\n";
    for (int line = 0; line < 6; ++line) {
        content += "BT /F1 14 Tf 72 " + std::to_string(640 - 24 * line)
            + " Td (The amounts above are due within thirty days of the invoice date.) Tj ET\n";
    }
    pdf.addPage({content, "[0 0 612 792]", "", rotate});
    // The angle is part of the name, so renderings at different turns in one folder do not
    // overwrite each other.
    const std::filesystem::path path = dir.file("line" + std::to_string(rotate) + ".pdf");
    EXPECT_TRUE(pdf.writeTo(path));
    PdfDocument document(path.string(), "");
    GreyImage image;
    EXPECT_TRUE(document.renderGrey(1, 300, image));
    return image;
}

std::unique_ptr<OcrEngine> startEnglish()
{
    OcrEngine::Start start = OcrEngine::start("eng");
    // A failed EXPECT does not end the test, so callers must still assert that they got an engine
    // before using it.
    EXPECT_TRUE(start.engine) << start.failure;
    // A member of a local object is not moved implicitly on return, so the unique pointer needs
    // the explicit move.
    return std::move(start.engine);
}

} // namespace

TEST(OcrLanguages, AChoiceIsInstalledLanguagesJoinedByPlus)
{
    const std::vector<std::string> installed = OcrLanguages::installed();
    ASSERT_NE(std::find(installed.begin(), installed.end(), "eng"), installed.end());
    // The orientation model is no language to read with: it is left out of the list, has its own
    // query, and is refused as a choice below.
    EXPECT_EQ(std::find(installed.begin(), installed.end(), "osd"), installed.end());
    EXPECT_TRUE(OcrLanguages::hasOrientationModel());

    struct Case {
        const char* choice;
        const char* problemStart; // "" for none
    };
    for (const Case& c : {
             Case {"eng", ""},
             Case {"eng+eng", ""},
             Case {"", "no OCR language is given"},
             Case {"eng+", "\"eng+\" is not a list of OCR languages such as eng+deu"},
             Case {"../eng", "\"../eng\" is not a list"},
             Case {"osd", "\"osd\" is not a list"},
             Case {"chi_sim",
                 "OCR language chi_sim is not installed (Debian package "
                 "tesseract-ocr-chi-sim; installed: "},
         }) {
        const std::string problem = OcrLanguages::problemWith(c.choice);
        // Only the start is compared, because the message for a missing language goes on with
        // whatever this machine has installed. An expected "" matches any text here, so the next
        // check is what proves that a valid choice gives no problem.
        EXPECT_EQ(problem.substr(0, std::string(c.problemStart).size()), c.problemStart)
            << c.choice << ": " << problem;
        EXPECT_EQ(problem.empty(), *c.problemStart == '\0') << c.choice;
    }
}

TEST(OcrLanguages, TheDataFolderComesFromTessdataPrefixWhenItIsSet)
{
    TempDir dir;
    // The folder is new and empty, so no language can be found there, whatever the system has
    // installed.
    ASSERT_EQ(setenv("TESSDATA_PREFIX", dir.path().c_str(), 1), 0);
    EXPECT_EQ(OcrLanguages::dataFolder(), dir.path().string() + "/");
    EXPECT_TRUE(OcrLanguages::installed().empty());
    EXPECT_NE(
        OcrLanguages::problemWith("eng").find("no language is installed in"), std::string::npos);
    EXPECT_FALSE(OcrEngine::start("eng").engine);
    // The environment belongs to the whole process; left set, the variable would send later tests
    // in the same run to the empty folder.
    unsetenv("TESSDATA_PREFIX");
}

TEST(OcrEngine, ReadsTheWordsOfAPageWithTheirBoxesUprightWhateverItsTurn)
{
    TempDir dir;
    std::unique_ptr<OcrEngine> engine = startEnglish();
    ASSERT_TRUE(engine);
    // The engine takes a stop flag; false lets it read each page to the end.
    const std::atomic<bool> go {false};
    for (const int rotate : {0, 90, 180}) {
        const GreyImage image = renderedLine(dir, rotate);
        OcrPage page;
        ASSERT_EQ(engine->read(image, go, page), OcrEngine::Outcome::Read) << rotate;
        // Upright again: the page of the text, letter portrait, at 300 dpi.
        EXPECT_EQ(page.turn, (360 - rotate) % 360) << rotate;
        // 612 points at 300 dpi are 612 / 72 * 300 = 2550 pixels, and 792 points are 3300. The
        // page turned by 90 is rendered with its sides swapped, so these sizes hold only for the
        // page after it is turned back.
        EXPECT_NEAR(page.width, 2550, 2);
        EXPECT_NEAR(page.height, 3300, 2);
        // This must end the test on failure, since the loop below indexes the first three words.
        ASSERT_GE(page.words.size(), 3u) << rotate;
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < 3; ++i) {
            const OcrWord& word = page.words[i];
            texts.push_back(word.text);
            EXPECT_GT(word.confidence, 80.0F) << word.text;
            // 20-point letters on a baseline 92 points from the top: 383 pixels down.
            EXPECT_NEAR(word.baseline, 383, 4) << word.text;
            EXPECT_LT(word.lineTop, word.top + 1);
            EXPECT_GT(word.lineBottom, word.bottom - 1);
        }
        ASSERT_EQ(texts, (std::vector<std::string> {"Total", "due", "1,234.50"})) << rotate;
        // 72 and 272 points from the left edge, and the letters' side bearings.
        EXPECT_NEAR(page.words[0].left, 300, 10);
        EXPECT_NEAR(page.words[2].left, 1133, 12);
    }
}

TEST(OcrEngine, ACancelledPageStopsAndThePoolGivesWaitingPagesBackCancelled)
{
    TempDir dir;
    const GreyImage image = renderedLine(dir, 0);
    std::unique_ptr<OcrEngine> engine = startEnglish();
    ASSERT_TRUE(engine);
    // The flag is set before the read starts, so the outcome does not depend on timing.
    const std::atomic<bool> stop {true};
    OcrPage page;
    EXPECT_EQ(engine->read(image, stop, page), OcrEngine::Outcome::Cancelled);
    EXPECT_TRUE(page.words.empty());
    // An empty image is reported as failed even with the stop flag set, so a bad page is not
    // mistaken for a cancelled one.
    EXPECT_EQ(engine->read(GreyImage(), stop, page), OcrEngine::Outcome::Failed);

    // With one reader for three pages, some are likely still waiting when the pool is cancelled.
    OcrPool pool("eng", 1);
    std::vector<std::future<OcrPool::Result>> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(pool.read(image));
    }
    pool.cancel();
    // A page handed in after the cancel must still get a future that completes, or the get() below
    // would block forever.
    pages.push_back(pool.read(image));
    for (std::future<OcrPool::Result>& result : pages) {
        const OcrPool::Result read = result.get();
        // How far the reader got before the cancel depends on timing, so a page may come back read
        // or cancelled; only a failure is wrong.
        EXPECT_NE(read.outcome, OcrEngine::Outcome::Failed) << read.failure;
    }
    EXPECT_EQ(pages.size(), 4u);
    EXPECT_TRUE(pool.isCancelled());

    // A language that cannot be loaded does not stop the pool from being built; the reason arrives
    // with the result of the page.
    OcrPool missing("xx", 1);
    const OcrPool::Result failed = missing.read(image).get();
    EXPECT_EQ(failed.outcome, OcrEngine::Outcome::Failed);
    EXPECT_NE(failed.failure.find("OCR language xx is not installed"), std::string::npos);
}

TEST(OcrReaders, AreBoundedByTheCoresByAShareOfTheMemoryAndByTheMostThatPays)
{
    constexpr std::uint64_t kGiB = std::uint64_t {1} << 30;
    struct Case {
        int cores;
        std::uint64_t available;
        int readers;
    };
    // The smallest limit wins, but never less than one reader. For 2 GiB the quarter is 512 MiB,
    // and 512 / 110 rounds down to 4, below the 15 cores. For 100 MiB the quarter of 25 MiB holds
    // no reader, yet 1 is given. An available amount of 0 sets no memory limit, and 0 cores still
    // give 1.
    for (const Case& c : {
             Case {15, 22 * kGiB, OcrReaders::kMost},
             Case {4, 22 * kGiB, 4},
             Case {15, 2 * kGiB, 4}, // a quarter of 2 GiB: 4 readers of 110 MiB
             Case {15, 100 << 20, 1},
             Case {15, 0, OcrReaders::kMost}, // memory unknown
             Case {0, 0, 1},
         }) {
        EXPECT_EQ(OcrReaders::forBudget(c.cores, c.available), c.readers)
            << c.cores << " cores, " << c.available << " bytes";
    }
    EXPECT_GT(OcrReaders::availableMemory(), 0u);
    // A reader count of 0 names no number of its own, and the pool must still keep to the upper
    // bound.
    EXPECT_LE(OcrPool("eng", 0).threadCount(), OcrReaders::kMost);
}
