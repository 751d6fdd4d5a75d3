// What the capture device keeps of a page's drawing: the straight upright segments of
// stroked paths and the upright rectangles of filled ones, in the frame of the strings
// (points from the top-left of the displayed page, y downward).
#include "tests/convert/CaptureFixture.h"

#include <cmath>
#include <string>

namespace sw::test {
namespace {

// The expectations rest on a page 792 points high: a PDF y of 700, measured upward, becomes 792 -
// 700 = 92 from the top.
constexpr double pageTop = 792;

// Takes the built PDF through a real file, as a conversion would, and returns strings and shapes
// of page 1 together. The page is returned by value, so it outlives the document. A failed write
// or capture is reported here, and the caller's comparison still runs.
CapturedPage captureShapes(const PdfBuilder& pdf)
{
    TempDir dir;
    const auto path = dir.file("shapes.pdf");
    EXPECT_TRUE(pdf.writeTo(path));
    PdfDocument doc(path.string(), "");
    CapturedPage page;
    EXPECT_TRUE(doc.capturePage(1, page));
    return page;
}

// Shapes are compared as text so that a mismatch prints readably. Two decimals absorb
// floating-point noise, and the colour is written as bytes in hex: the grey 0.5 becomes 128, shown
// as 80.
std::string described(const PageShape& s)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s %.2f %.2f %.2f %.2f #%02X%02X%02X",
        s.kind == PageShape::Kind::FilledBox ? "box" : "segment", s.left, s.top, s.right, s.bottom,
        s.colour.red, s.colour.green, s.colour.blue);
    return text;
}

// Keeps the order of the shapes, so a comparison checks their sequence and number too.
std::vector<std::string> described(const std::vector<PageShape>& shapes)
{
    std::vector<std::string> out;
    for (const PageShape& s : shapes) {
        out.push_back(described(s));
    }
    return out;
}

TEST(CaptureShapes, KeepsUprightSegmentsAndRectanglesInThePagesFrame)
{
    // Expected numbers are left, top, right, bottom. The first line lies at 792 - 700 = 92 and is
    // 1 point wide, which gives 91.50 to 92.50. The upward line still has its smaller value as
    // top: 792 - 400 = 392. The slightly tilted line is levelled at the middle of its ends, 792 -
    // 700.85 = 91.15.
    const struct {
        const char* name;
        std::string content;
        std::vector<std::string> shapes;
    } cases[] = {
        {"a line across, 1 point wide", PdfBuilder::line(100, 700, 300, 700, 1.0),
            {"segment 100.00 91.50 300.00 92.50 #000000"}},
        {"a line down, drawn upward, in red", PdfBuilder::line(50, 100, 50, 400, 0.5, "1 0 0 RG"),
            {"segment 49.75 392.00 50.25 692.00 #FF0000"}},
        {"a line tilted by half a degree counts as across",
            PdfBuilder::line(100, 700, 300, 701.7, 0),
            {"segment 100.00 91.15 300.00 91.15 #000000"}},
        {"a line tilted by three degrees is no ruling", PdfBuilder::line(100, 700, 300, 710), {}},
        {"an outlined rectangle gives its four sides", PdfBuilder::strokedRect(10, 20, 30, 40, 0),
            {"segment 10.00 772.00 40.00 772.00 #000000",
                "segment 40.00 732.00 40.00 772.00 #000000",
                "segment 10.00 732.00 40.00 732.00 #000000",
                "segment 10.00 732.00 10.00 772.00 #000000"}},
        {"a filled rectangle, grey", PdfBuilder::filledRect(72, 500, 200, 0.8, "0.5 g"),
            {"box 72.00 291.20 272.00 292.00 #808080"}},
        {"a filled rectangle drawn as four lines", "10 10 m 10 20 l 50 20 l 50 10 l h f",
            {"box 10.00 772.00 50.00 782.00 #000000"}},
        {"curves are no rulings",
            "100 100 m 100 150 150 150 150 100 c S 100 100 m 100 150 150 150 150 100 c f", {}},
        {"a filled triangle is no rectangle", "10 10 m 50 10 l 30 40 l h f", {}},
        {"a rectangle with no area paints nothing", PdfBuilder::filledRect(10, 10, 50, 0), {}},
        {"the transformation applies to the points and the line width",
            "q 2 0 0 2 0 0 cm " + PdfBuilder::line(10, 10, 60, 10, 1.0) + "Q",
            {"segment 20.00 771.00 120.00 773.00 #000000"}},
        {"a clipping path paints nothing", "10 10 100 100 re W n", {}},
        {"transparent strokes and fills are not drawn",
            "q /Clear gs " + PdfBuilder::line(10, 10, 60, 10) + PdfBuilder::filledRect(10, 10, 5, 5)
                + "Q",
            {}},
        {"a form's drawing counts", "q /Rule Do Q", {"segment 0.00 692.00 100.00 692.00 #000000"}},
        {"images and the tiles of a pattern are not read",
            "q 50 0 0 50 100 100 cm /Picture Do Q q 10 0 0 10 200 200 cm BI /W 2 /H 1 /CS /G /BPC "
            "8 "
            "ID \x80\x80 EI Q /Pattern cs /Tiles scn 10 10 300 300 re f "
                + PdfBuilder::line(0, 10, 50, 10, 0),
            {"segment 0.00 782.00 50.00 782.00 #000000"}},
    };
    for (const auto& c : cases) {
        PdfBuilder pdf;
        // Zero alpha for strokes (CA) and for fills (ca); only the case that selects this state
        // with gs is affected.
        pdf.addResource("ExtGState", "Clear", "<< /CA 0 /ca 0 >>");
        // The form's matrix moves its line up by 100, from y 0 to y 100, hence 792 - 100 = 692 in
        // the expected segment.
        pdf.addForm("Rule", PdfBuilder::line(0, 0, 100, 0, 0), "[1 0 0 1 0 100]");
        // Two by two RGB pixels of 8 bits take 2 * 2 * 3 = 12 bytes, the length of the stream.
        pdf.addResource("XObject", "Picture",
            std::to_string(pdf.addStream(std::string(12, '\x40'),
                "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB "
                "/BitsPerComponent 8"))
                + " 0 R");
        // The tile draws a line of its own, so reading the pattern's content would add segments to
        // the one expected.
        pdf.addResource("Pattern", "Tiles",
            std::to_string(pdf.addStream(PdfBuilder::line(0, 5, 10, 5, 0),
                "/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 "
                "/YStep 10 /Resources << >>"))
                + " 0 R");
        pdf.addPage(c.content);
        EXPECT_EQ(described(captureShapes(pdf).shapes), c.shapes) << c.name;
    }
}

TEST(CaptureShapes, StringsAreCapturedBesideTheDrawing)
{
    PdfBuilder pdf;
    pdf.addMetricFont("F1", "SwTestSans");
    pdf.addPage(
        PdfBuilder::text("F1", 10, 100, 700, "Total") + PdfBuilder::line(100, 698, 125, 698));
    const CapturedPage page = captureShapes(pdf);
    ASSERT_EQ(page.strings.size(), 1u);
    EXPECT_EQ(page.strings[0].text, "Total");
    // The string's y is its baseline, 792 - 700 = 92, and not the top of its letters.
    EXPECT_DOUBLE_EQ(page.strings[0].y, pageTop - 700);
    ASSERT_EQ(page.shapes.size(), 1u);
    // The middle of the segment is compared, since its top also depends on the default line width.
    EXPECT_DOUBLE_EQ(page.shapes[0].top + page.shapes[0].height() / 2, pageTop - 698);
}

TEST(CaptureShapes, TurnWithAPageShownTurned)
{
    // /Rotate 90 shows the page's left edge at the top: a line across the page runs down it,
    // as the strings do.
    PdfBuilder pdf;
    PdfBuilder::Page page;
    page.rotate = 90;
    page.content = PdfBuilder::line(100, 700, 300, 700, 0);
    pdf.addPage(page);
    // With this turn the bottom left corner is shown at the top left, so a point (x, y) appears at
    // (y, x) and the page height drops out: (100, 700) becomes (700, 100).
    EXPECT_EQ(described(captureShapes(pdf).shapes),
        std::vector<std::string> {"segment 700.00 100.00 700.00 300.00 #000000"});
}

} // namespace
} // namespace sw::test
