// Where the capture device puts each string: start point, advance, vertical lines and sizes
// in points from the top-left of the displayed page. The fixtures use one font whose every
// glyph advances half an em, with ascent 0.8 and descent -0.2, at size 10 unless said:
// each glyph is 5 points wide.
#include "tests/convert/CaptureFixture.h"

namespace sw::test {
namespace {

constexpr double pageTop = 792; // the default media box is [0 0 612 792]

PdfBuilder withTestFont()
{
    PdfBuilder pdf;
    pdf.addMetricFont("F1", "SwTestSans");
    return pdf;
}

TEST(CaptureGeometry, RecordsOneStringWithPositionAdvanceAndLines)
{
    PdfBuilder pdf = withTestFont();
    pdf.addPage("BT /F1 10 Tf 100 700 Td (Hello) Tj ET");
    const auto records = capturePage(pdf);
    ASSERT_EQ(records.size(), 1u);
    const CapturedString& r = records[0];
    EXPECT_EQ(r.text, "Hello");
    EXPECT_EQ(r.fontName, "SwTestSans");
    EXPECT_DOUBLE_EQ(r.x, 100);
    EXPECT_DOUBLE_EQ(r.y, pageTop - 700);
    EXPECT_DOUBLE_EQ(r.width, 5 * 5.0);
    EXPECT_DOUBLE_EQ(r.fontSize, 10);
    EXPECT_DOUBLE_EQ(r.displayFontSize, 10);
    EXPECT_DOUBLE_EQ(r.height, 10 * (0.8 + 0.2));
    EXPECT_DOUBLE_EQ(r.top, r.y - 10); // em-box top: one font size above the baseline
    EXPECT_DOUBLE_EQ(r.bottom, r.y + 0.2 * 10); // descender line
    EXPECT_EQ(r.secondColour, (RgbColour {255, 255, 255}));
    EXPECT_EQ(r.reserved, 0);
}

TEST(CaptureGeometry, EveryStringOperandIsOneRecordAndKerningOnlyMovesTheNext)
{
    PdfBuilder pdf = withTestFont();
    pdf.addPage("BT /F1 10 Tf 14 TL 100 700 Td [(Hel) -20 (lo)] TJ (a) ' 2 1 (c d) \" ET");
    const auto r = capturePage(pdf);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].text, "Hel");
    EXPECT_EQ(r[1].text, "lo");
    EXPECT_DOUBLE_EQ(r[0].width, 15);
    // -20 thousandths of the font size move the pen right by 0.2 points.
    EXPECT_DOUBLE_EQ(r[1].x, single(100 + 15 + 0.2));
    EXPECT_DOUBLE_EQ(r[1].width, 10);
    // ' and " start a new line, TL below the line start.
    EXPECT_EQ(r[2].text, "a");
    EXPECT_DOUBLE_EQ(r[2].x, 100);
    EXPECT_DOUBLE_EQ(r[2].y, pageTop - 686);
    EXPECT_EQ(r[3].text, "c d");
    EXPECT_DOUBLE_EQ(r[3].y, pageTop - 672);
    // " sets word spacing 2 and character spacing 1: (5+1) + (5+1+2) + (5+1).
    EXPECT_DOUBLE_EQ(r[3].width, 20);
}

TEST(CaptureGeometry, AdvanceIncludesCharacterWordAndHorizontalScaling)
{
    struct Case {
        const char* operators;
        double width;
    };
    const Case cases[] = {
        {"", 15},
        {"1 Tc", 15 + 3 * 1},
        {"3 Tw", 15 + 3}, // word spacing for the single space only
        {"50 Tz", 15 * 0.5},
        {"1 Tc 3 Tw 50 Tz", (6 + 9 + 6) * 0.5},
        {"-1 Tc", 15 - 3},
    };
    PdfBuilder pdf = withTestFont();
    for (const Case& c : cases) {
        pdf.addPage(std::string("BT /F1 10 Tf ") + c.operators + " 100 700 Td (a b) Tj ET");
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto r = capturePage(pdf, static_cast<int>(i) + 1);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_DOUBLE_EQ(r[0].width, cases[i].width) << cases[i].operators;
        EXPECT_DOUBLE_EQ(r[0].x, 100) << cases[i].operators;
    }
}

TEST(CaptureGeometry, TextRiseMovesTheBaselineButNotTheLines)
{
    PdfBuilder pdf = withTestFont();
    pdf.addPage("BT /F1 10 Tf 100 700 Td (a) Tj 5 Ts (b) Tj -3 Ts (c) Tj ET");
    const auto r = capturePage(pdf);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_DOUBLE_EQ(r[1].y, r[0].y - 5);
    EXPECT_DOUBLE_EQ(r[2].y, r[0].y + 3);
    for (const CapturedString& s : r) {
        EXPECT_DOUBLE_EQ(s.top, r[0].top) << s.text;
        EXPECT_DOUBLE_EQ(s.bottom, r[0].bottom) << s.text;
    }
}

TEST(CaptureGeometry, TextMatrixAndCtmScaleSizesAndPositions)
{
    // Text matrix scale 2 inside a CTM scale 0.5: the displayed size equals the Tf size.
    PdfBuilder pdf = withTestFont();
    pdf.addPage("q 0.5 0 0 0.5 0 0 cm BT /F1 10 Tf 2 0 0 2 100 700 Tm (ab) Tj ET Q");
    const auto r = capturePage(pdf);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0].fontSize, 10);
    EXPECT_DOUBLE_EQ(r[0].displayFontSize, 10 * 2 * 0.5);
    EXPECT_DOUBLE_EQ(r[0].x, 100 * 0.5);
    EXPECT_DOUBLE_EQ(r[0].y, pageTop - 700 * 0.5);
    EXPECT_DOUBLE_EQ(r[0].width, 2 * 5 * 2 * 0.5); // user advance 20, times CTM[0]
    EXPECT_DOUBLE_EQ(r[0].height, 10 * (0.8 + 0.2));
    EXPECT_DOUBLE_EQ(r[0].top, pageTop - (700 + 10 * 2) * 0.5);
    EXPECT_DOUBLE_EQ(r[0].bottom, pageTop - (700 - 0.2 * 10 * 2) * 0.5);
}

TEST(CaptureGeometry, DeviceValuesPassThroughSinglePrecision)
{
    PdfBuilder pdf = withTestFont();
    pdf.addPage("BT /F1 10 Tf 100.1 700.3 Td (a) Tj ET");
    const auto r = capturePage(pdf);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].x, single(100.1));
    EXPECT_NE(r[0].x, 100.1);
    EXPECT_EQ(r[0].y, single(pageTop - single(700.3)));
    EXPECT_EQ(r[0].top, single(pageTop - single(700.3 + 10)));
}

TEST(CaptureGeometry, CropBoxIsThePageAreaAndTextOutsideItIsKept)
{
    PdfBuilder pdf = withTestFont();
    PdfBuilder::Page page;
    page.cropBox = "[50 60 550 700]";
    page.content = "BT /F1 10 Tf 100 500 Td (in) Tj ET BT /F1 10 Tf 10 750 Td (out) Tj ET";
    pdf.addPage(page);
    const auto r = capturePage(pdf);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(r[0].x, 100 - 50);
    EXPECT_DOUBLE_EQ(r[0].y, 700 - 500);
    EXPECT_DOUBLE_EQ(r[1].x, 10 - 50);
    EXPECT_DOUBLE_EQ(r[1].y, 700 - 750);
}

TEST(CaptureGeometry, RotatedPageMeasuresTextAsDisplayed)
{
    // Turned a quarter clockwise for display, so user y runs right and user x runs down.
    // The text matrix turns the glyphs the other way: they read left to right on screen.
    PdfBuilder pdf = withTestFont();
    PdfBuilder::Page page;
    page.rotate = 90;
    page.content = "BT /F1 10 Tf 0 1 -1 0 300 100 Tm (ab) Tj ET";
    pdf.addPage(page);
    const auto r = capturePage(pdf);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0].x, 100);
    EXPECT_DOUBLE_EQ(r[0].y, 300);
    EXPECT_DOUBLE_EQ(r[0].displayFontSize, 10);
    EXPECT_DOUBLE_EQ(r[0].width, 10);
    EXPECT_DOUBLE_EQ(r[0].top, 300 - 10);
    EXPECT_DOUBLE_EQ(r[0].bottom, 300 + 0.2 * 10);
}

TEST(CaptureGeometry, TurnedTextLandsInSinglePrecisionInEveryBuild)
{
    // Content turned a quarter by its CTM, as a table printed sideways is: both device
    // coordinates mix the user x and y with a translation that single precision cannot
    // hold. The start point is rounded to single precision like every other; an optimising
    // compiler once dropped that rounding when it computed x and y as one vector, so
    // optimised and debug builds placed turned strings a hair apart.
    PdfBuilder pdf = withTestFont();
    pdf.addPage("q 0 1 -1 0 595.28 0.37 cm BT /F1 10 Tf 100.1 300.3 Td (ab) Tj ET Q");
    const auto r = capturePage(pdf);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].x, single(r[0].x));
    EXPECT_EQ(r[0].y, single(r[0].y));
    // Measured in its reading frame: the page turned so that the string runs left to right.
    EXPECT_EQ(r[0].frame.quarterTurns(), 1);
    EXPECT_NEAR(r[0].x, 100.1 + 0.37, 1e-4);
    EXPECT_NEAR(r[0].y, 595.28 - 300.3, 1e-4);
}

TEST(CaptureGeometry, FormXObjectStringsComeInDrawingOrder)
{
    PdfBuilder pdf = withTestFont();
    pdf.addForm("Fm1", "BT /F1 10 Tf 5 5 Td (Form) Tj ET", "[1 0 0 1 200 300]");
    pdf.addPage("BT /F1 10 Tf 100 700 Td (Before) Tj ET /Fm1 Do "
                "BT /F1 10 Tf 100 600 Td (After) Tj ET");
    const auto r = capturePage(pdf);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].text, "Before");
    EXPECT_EQ(r[1].text, "Form");
    EXPECT_EQ(r[2].text, "After");
    EXPECT_DOUBLE_EQ(r[1].x, 200 + 5);
    EXPECT_DOUBLE_EQ(r[1].y, pageTop - (300 + 5));
}

TEST(CaptureGeometry, InvisibleTextIsCapturedButHiddenLayersAreNot)
{
    PdfBuilder pdf = withTestFont();
    const int layer = pdf.addObject("<< /Type /OCG /Name (Hidden layer) >>");
    const std::string ref = std::to_string(layer) + " 0 R";
    pdf.setCatalogEntries("/OCProperties << /OCGs [" + ref + "] /D << /OFF [" + ref + "] >> >>");
    pdf.addResource("Properties", "oc1", ref);
    pdf.addPage("BT /F1 10 Tf 3 Tr 100 700 Td (Invisible) Tj ET "
                "/OC /oc1 BDC BT /F1 10 Tf 100 650 Td (Hidden) Tj ET EMC "
                "BT /F1 10 Tf 100 600 Td (Shown) Tj ET");
    const auto r = capturePage(pdf);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].text, "Invisible");
    EXPECT_EQ(r[1].text, "Shown");
    EXPECT_DOUBLE_EQ(r[1].y, pageTop - 600);
}

TEST(CaptureGeometry, PageWithoutTextGivesNoRecordsAndEmptyStringsGiveOne)
{
    PdfBuilder pdf = withTestFont();
    pdf.addPage("0 0 m 100 100 l S");
    pdf.addPage("BT /F1 10 Tf 100 700 Td () Tj ET");
    EXPECT_TRUE(capturePage(pdf, 1).empty());
    const auto r = capturePage(pdf, 2);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text, "");
    EXPECT_DOUBLE_EQ(r[0].width, 0);
    EXPECT_DOUBLE_EQ(r[0].x, 100);
}

} // namespace
} // namespace sw::test
