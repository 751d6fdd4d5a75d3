// Where a page's text comes from: drawn text, a scan's hidden text layer, or OCR; how much of
// a page its images cover; a hidden layer's records as word boxes.

#include "tests/support/PdfBuilder.h"
#include "tests/support/TempDir.h"

#include "convert/PageSource.h"
#include "convert/PdfDocument.h"
#include "convert/WordBoxes.h"

#include <gtest/gtest.h>

using namespace sw;
using namespace sw::test;

namespace {

CapturedString drawn(std::string text, bool invisible = false, const char* font = "Times")
{
    CapturedString record;
    record.text = std::move(text);
    record.invisible = invisible;
    record.fontName = font;
    return record;
}

// A word of a hidden layer the recogniser wrote.
CapturedString recognisers(std::string text)
{
    return drawn(std::move(text), true, WordBoxes::kRecognisersFont);
}

} // namespace

TEST(PageSource, APageWithoutVisibleTextButImagesIsAScan)
{
    struct Case {
        const char* what;
        std::vector<CapturedString> records;
        OcrMode mode;
        double cover;
        PageKind kind;
        bool measured; // whether the images were measured
    };
    const std::vector<Case> cases = {
        {"drawn text", {drawn("Total")}, OcrMode::Auto, 1.0, PageKind::Drawn, false},
        {"blank strings only over an image", {drawn("  ")}, OcrMode::Auto, 1.0, PageKind::Scan,
            true},
        {"nothing over an image", {}, OcrMode::Auto, 0.9, PageKind::Scan, true},
        {"nothing, and a small picture", {}, OcrMode::Auto, 0.2, PageKind::Drawn, true},
        {"a hidden text layer over an image", {drawn("Total ", true)}, OcrMode::Auto, 1.0,
            PageKind::HiddenLayer, true},
        {"a hidden layer without an image", {drawn("Total", true)}, OcrMode::Auto, 0.0,
            PageKind::Drawn, true},
        {"OCR off", {}, OcrMode::Never, 1.0, PageKind::UnreadScan, true},
        {"OCR off, hidden layer", {drawn("Total", true)}, OcrMode::Never, 1.0,
            PageKind::HiddenLayer, true},
        // The recogniser's own first reading: read again, unless OCR is off.
        {"the recogniser's layer", {recognisers("Total "), recognisers("due")}, OcrMode::Auto, 1.0,
            PageKind::Scan, true},
        {"the recogniser's layer, OCR off", {recognisers("Total")}, OcrMode::Never, 1.0,
            PageKind::HiddenLayer, true},
        {"a layer partly the recogniser's", {recognisers("Total"), drawn("due", true)},
            OcrMode::Auto, 1.0, PageKind::HiddenLayer, true},
        {"every page read", {drawn("Total")}, OcrMode::Always, 0.0, PageKind::Scan, false},
    };
    for (const Case& c : cases) {
        bool asked = false;
        const PageKind kind = PageSource::classify(c.records, c.mode, [&] {
            asked = true;
            return c.cover;
        });
        EXPECT_EQ(kind, c.kind) << c.what;
        // The images are measured only for a page that shows no text.
        EXPECT_EQ(asked, c.measured) << c.what;
    }
}

TEST(PageSource, TheImageCoverIsTheShareOfThePageItsImagesFill)
{
    TempDir dir;
    PdfBuilder pdf;
    const int image = pdf.addStream(std::string(4, '\x80'),
        "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray "
        "/BitsPerComponent 8");
    pdf.addResource("XObject", "Im0", std::to_string(image) + " 0 R");
    pdf.addStandardFont("F1", "Helvetica");
    // Half the page; a quarter twice (overlapping images count twice); one off the page's
    // edge counts as far as it is on it; an inline image; none.
    pdf.addPage({"q 612 0 0 396 0 0 cm /Im0 Do Q", "[0 0 612 792]", "", 0});
    pdf.addPage(
        {"q 306 0 0 396 0 0 cm /Im0 Do Q q 306 0 0 396 0 0 cm /Im0 Do Q", "[0 0 612 792]", "", 0});
    pdf.addPage({"q 612 0 0 396 306 0 cm /Im0 Do Q", "[0 0 612 792]", "", 0});
    pdf.addPage({"q 612 0 0 792 0 0 cm BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI Q "
                 "BT /F1 12 Tf 72 72 Td (after) Tj ET",
        "[0 0 612 792]", "", 0});
    pdf.addPage({"BT /F1 12 Tf 72 72 Td (text) Tj ET", "[0 0 612 792]", "", 0});
    ASSERT_TRUE(pdf.writeTo(dir.file("images.pdf")));
    PdfDocument document(dir.file("images.pdf").string(), "");
    EXPECT_DOUBLE_EQ(document.imageCover(1), 0.5);
    EXPECT_DOUBLE_EQ(document.imageCover(2), 0.5);
    EXPECT_DOUBLE_EQ(document.imageCover(3), 0.25);
    EXPECT_DOUBLE_EQ(document.imageCover(4), 1.0);
    EXPECT_DOUBLE_EQ(document.imageCover(5), 0.0);
    EXPECT_DOUBLE_EQ(document.imageCover(6), 0.0); // no such page
    // The text after the inline image is still there for the capture.
    std::vector<CapturedString> records;
    ASSERT_TRUE(document.captureText(4, records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "after");
}

TEST(WordBoxes, AHiddenLayersWordsLoseTheirBlanksFontAndSlope)
{
    // The recogniser's own layer stretches each word with the blank after it over the word's
    // letters: there the blank is part of the box.
    for (const char* font : {"Times", WordBoxes::kRecognisersFont}) {
        const bool stretched = std::string(font) == WordBoxes::kRecognisersFont;
        std::vector<CapturedString> records;
        // A line sloping down 1 point every 100, words drawn with the space after them.
        for (int i = 0; i < 12; ++i) {
            CapturedString word;
            word.text = i == 4 ? " " : "word ";
            word.fontName = font;
            word.fill = {200, 10, 10};
            word.bold = true;
            word.invisible = true;
            word.x = 50.0 + 40.0 * i;
            word.y = 100.0 + 0.4 * i;
            word.width = 30;
            word.blankAfter = i == 4 ? 30 : 5;
            word.displayFontSize = 10;
            records.push_back(word);
        }
        WordBoxes::fromHiddenLayer(records);
        ASSERT_EQ(records.size(), 11u) << font; // the blank one went
        for (const CapturedString& word : records) {
            EXPECT_EQ(word.text, "word");
            EXPECT_TRUE(word.wordBox);
            EXPECT_EQ(word.fontName, "");
            EXPECT_EQ(word.fill, (RgbColour {0, 0, 0}));
            EXPECT_FALSE(word.bold);
            EXPECT_DOUBLE_EQ(word.width, stretched ? 30 : 25) << font;
            // Levelled: every baseline where the first word's stands, from ascender to
            // descender line at the size shown.
            EXPECT_NEAR(word.y, records[0].y, 1e-9);
            EXPECT_NEAR(word.bottom - word.top, 9.2, 1e-9);
            EXPECT_NEAR(word.y - word.top, 7.2, 1e-9);
        }
    }
}

TEST(PageSource, TheRecognisersOwnLayerIsReadAgainAndStaysWhereTheReadingFails)
{
    TempDir dir;
    PdfBuilder pdf;
    const int image = pdf.addStream(std::string(4, '\x80'),
        "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray "
        "/BitsPerComponent 8");
    pdf.addResource("XObject", "Im0", std::to_string(image) + " 0 R");
    pdf.addMetricFont("F1", WordBoxes::kRecognisersFont, 500);
    pdf.addPage({"q 612 0 0 792 0 0 cm /Im0 Do Q BT 3 Tr /F1 10 Tf 72 700 Td (Total ) Tj "
                 "40 0 Td (due) Tj ET",
        "[0 0 612 792]", "", 0});
    ASSERT_TRUE(pdf.writeTo(dir.file("ocrmypdf.pdf")));
    PdfDocument document(dir.file("ocrmypdf.pdf").string(), "");

    // No such language: the readers cannot start, and the layer is the page's text.
    PageSource source({OcrMode::Auto, "xx", 1});
    SourcedPage page;
    page.number = 1;
    ASSERT_TRUE(document.captureText(1, page.capture.strings));
    source.prepare(document, page);
    EXPECT_EQ(page.kind, PageKind::Scan);
    std::string failure;
    EXPECT_EQ(source.finish(page, {}, failure), PageSource::Finished::Done) << failure;
    EXPECT_EQ(page.kind, PageKind::HiddenLayer);
    ASSERT_EQ(page.capture.strings.size(), 2u);
    EXPECT_EQ(page.capture.strings[0].text, "Total");
    EXPECT_TRUE(page.capture.strings[0].wordBox);
}
