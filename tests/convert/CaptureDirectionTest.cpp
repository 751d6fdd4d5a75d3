// Which way each string runs, and its geometry in the reading frame of that direction: a
// string turned with the page's content (the CTM) or by its text matrix measures as the same
// string upright does on the page turned back. One font whose glyphs advance half an em,
// ascent 0.8, descent -0.2, size 10: "Hello" is 25 points long.
#include "tests/convert/CaptureFixture.h"

#include <cmath>
#include <numbers>

namespace sw::test {
namespace {

PdfBuilder withTestFont()
{
    PdfBuilder pdf;
    pdf.addMetricFont("F1", "SwTestSans");
    return pdf;
}

constexpr const char* hello = "BT /F1 10 Tf 100 700 Td (Hello) Tj ET";

TEST(CaptureDirection, TurnedContentMeasuresAsTheUprightStringInItsReadingFrame)
{
    // The whole content turned on a page of the turned size (as a table printed sideways,
    // or a page imposed upside down), and one string turned by its text matrix.
    struct Case {
        const char* what;
        std::string mediaBox;
        std::string content;
        int direction;
    };
    const Case cases[] = {
        {"upright", "[0 0 612 792]", hello, 0},
        {"content turned a quarter anticlockwise", "[0 0 792 612]",
            std::string("q 0 1 -1 0 792 0 cm ") + hello + " Q", 90},
        {"content upside down", "[0 0 612 792]",
            std::string("q -1 0 0 -1 612 792 cm ") + hello + " Q", 180},
        {"content turned a quarter clockwise", "[0 0 792 612]",
            std::string("q 0 -1 1 0 0 612 cm ") + hello + " Q", 270},
        // Reads from bottom to top; the page turned clockwise puts (92, 100) where the
        // upright string starts.
        {"text matrix turned a quarter", "[0 0 792 612]",
            "BT /F1 10 Tf 0 1 -1 0 92 100 Tm (Hello) Tj ET", 90},
    };
    PdfBuilder pdf = withTestFont();
    for (const Case& c : cases) {
        PdfBuilder::Page page;
        page.mediaBox = c.mediaBox;
        page.content = c.content;
        pdf.addPage(page);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const auto r = capturePage(pdf, static_cast<int>(i) + 1);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].frame.quarterTurns() * 90, cases[i].direction);
        EXPECT_NEAR(r[0].angle, cases[i].direction, 1e-9);
        EXPECT_FALSE(r[0].oblique);
        EXPECT_NEAR(r[0].x, 100, 1e-4);
        EXPECT_NEAR(r[0].y, 792 - 700, 1e-4);
        EXPECT_NEAR(r[0].width, 25, 1e-9);
        EXPECT_NEAR(r[0].top, 792 - 710, 1e-4);
        EXPECT_NEAR(r[0].bottom, 792 - 698, 1e-4);
        EXPECT_DOUBLE_EQ(r[0].displayFontSize, 10);
        EXPECT_DOUBLE_EQ(r[0].height, 10);
    }
}

TEST(CaptureDirection, SmallTiltCountsAsUprightOtherAnglesAreMeasuredByTheirBox)
{
    const auto turned = [](double degrees) {
        const double a = degrees * std::numbers::pi / 180.0;
        return "BT /F1 10 Tf " + std::to_string(std::cos(a)) + " " + std::to_string(std::sin(a))
            + " " + std::to_string(-std::sin(a)) + " " + std::to_string(std::cos(a))
            + " 100 700 Tm (Hello) Tj ET";
    };
    PdfBuilder pdf = withTestFont();
    pdf.addPage(turned(2));
    pdf.addPage(turned(37));

    const auto tilted = capturePage(pdf, 1);
    ASSERT_EQ(tilted.size(), 1u);
    EXPECT_EQ(tilted[0].frame.quarterTurns(), 0);
    EXPECT_FALSE(tilted[0].oblique);
    EXPECT_NEAR(tilted[0].angle, 2, 1e-3);
    EXPECT_NEAR(tilted[0].x, 100, 1e-4);
    EXPECT_NEAR(tilted[0].y, 92, 1e-4);

    // At 37 degrees: the box around the em box from the start to the end of the string.
    const auto watermark = capturePage(pdf, 2);
    ASSERT_EQ(watermark.size(), 1u);
    const CapturedString& w = watermark[0];
    EXPECT_EQ(w.frame.quarterTurns(), 0);
    EXPECT_TRUE(w.oblique);
    EXPECT_NEAR(w.angle, 37, 1e-3);
    const double c = std::cos(37 * std::numbers::pi / 180.0);
    const double s = std::sin(37 * std::numbers::pi / 180.0);
    EXPECT_NEAR(w.x, 100 - 10 * s, 1e-3); // the top line's start
    EXPECT_NEAR(w.x + w.width, 100 + 25 * c + 2 * s, 1e-3); // the descender line's end
    EXPECT_NEAR(w.top, 792 - (700 + 25 * s + 10 * c), 1e-3);
    EXPECT_NEAR(w.bottom, 792 - (700 - 2 * c), 1e-3);
    EXPECT_NEAR(w.height, w.bottom - w.top, 1e-9);
}

TEST(CaptureDirection, StringsOfTwoDirectionsAtOneFramePlaceAreNoFakeBoldCopies)
{
    // "Odd" upright at (100, 700) and "Odd" upside down where the page turned round puts
    // it at the same place: they stand at opposite corners of the page, both are kept.
    PdfBuilder pdf = withTestFont();
    pdf.addPage("BT /F1 10 Tf 100 700 Td (Odd) Tj ET "
                "BT /F1 10 Tf -1 0 0 -1 512 92 Tm (Odd) Tj ET");
    const auto r = capturePage(pdf);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].frame.quarterTurns(), 0);
    EXPECT_EQ(r[1].frame.quarterTurns(), 2);
    EXPECT_NEAR(r[1].x, r[0].x, 1e-4);
    EXPECT_NEAR(r[1].y, r[0].y, 1e-4);
    EXPECT_FALSE(r[0].bold);
}

} // namespace
} // namespace sw::test
