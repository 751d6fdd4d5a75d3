// What the capture device makes of strings that are not one cell each: a string holding
// several cells is cut at its column gaps, and a string drawn again over itself to look
// bold is kept once. The fixtures use one font whose every glyph, the space included,
// advances half an em: 5 points at size 10.
#include "tests/convert/CaptureFixture.h"

#include <cmath>

namespace sw::test {
namespace {

// How a page sets its text on the line: the text matrix, and the page's turn for display.
struct Placement {
    const char* name;
    int rotate;
    double a, b, c, d, e, f; // the text matrix; a, b is the direction of writing
};

const Placement placements[] = {
    {"upright", 0, 1, 0, 0, 1, 100, 700},
    {"turned a quarter", 90, 0, 1, -1, 0, 300, 100},
};

std::string textMatrix(const Placement& p, double along)
{
    return std::to_string(p.a) + " " + std::to_string(p.b) + " " + std::to_string(p.c) + " "
        + std::to_string(p.d) + " " + std::to_string(p.e + p.a * along) + " "
        + std::to_string(p.f + p.b * along) + " Tm ";
}

PdfBuilder::Page pageOf(const Placement& p, std::string content)
{
    PdfBuilder::Page page;
    page.rotate = p.rotate;
    page.content = std::move(content);
    return page;
}

TEST(CapturePieces, AStringIsCutAtColumnGapsIntoPiecesPlacedLikeSeparateStrings)
{
    struct Piece {
        const char* text;
        double along; // where the piece starts, in text space from the string's start
    };
    struct Case {
        const char* operators;
        const char* string;
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        {"", "36  102  16", {{"36", 0}, {"102", 20}, {"16", 45}}},
        {"", "Total    Revenue  1,234", {{"Total", 0}, {"Revenue", 45}, {"1,234", 90}}},
        {"", "two words", {{"two words", 0}}},
        {"", "end.  Next", {{"end.  Next", 0}}}, // a typist's sentence gap
        {"", "end,  Next", {{"end,", 0}, {"Next", 30}}},
        {"", "  5,821", {{"5,821", 10}}}, // padding is no part of the cell
        {"", "Total  ", {{"Total", 0}}},
        {"", " lone ", {{" lone ", 0}}}, // single spaces at the ends stay
        {"", "   ", {{"   ", 0}}},
        {"16 Tw", "a b", {{"a", 0}, {"b", 26}}}, // a space stretched to 2.1 font sizes
        {"14 Tw", "a b", {{"a b", 0}}}, // 1.9 font sizes: justified prose
        {"1 Tc", "ab  cd", {{"ab", 0}, {"cd", 24}}},
        {"3 Ts", "x    y", {{"x", 0}, {"y", 25}}},
    };
    for (const Placement& placement : placements) {
        PdfBuilder pdf;
        pdf.addMetricFont("F1", "SwTestSans");
        for (const Case& c : cases) {
            const std::string state = std::string("BT /F1 10 Tf ") + c.operators + " ";
            pdf.addPage(pageOf(placement,
                state + textMatrix(placement, 0) + PdfBuilder::literal(c.string) + " Tj ET"));
            // The same texts drawn one by one where the pieces should be.
            std::string separate = state;
            for (const Piece& piece : c.pieces) {
                separate += textMatrix(placement, piece.along) + PdfBuilder::literal(piece.text)
                    + " Tj ";
            }
            pdf.addPage(pageOf(placement, separate + "ET"));
        }
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            const auto pieces = capturePage(pdf, static_cast<int>(2 * i + 1));
            const auto expected = capturePage(pdf, static_cast<int>(2 * i + 2));
            ASSERT_EQ(pieces.size(), expected.size()) << placement.name << ": " << c.string;
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                const CapturedString& got = pieces[k];
                const CapturedString& want = expected[k];
                SCOPED_TRACE(std::string(placement.name) + ": " + c.string + " piece " + want.text);
                EXPECT_EQ(got.text, want.text);
                EXPECT_NEAR(got.x, want.x, 1e-4);
                EXPECT_NEAR(got.y, want.y, 1e-4);
                EXPECT_NEAR(got.width, want.width, 1e-9);
                EXPECT_NEAR(got.top, want.top, 1e-4);
                EXPECT_NEAR(got.bottom, want.bottom, 1e-4);
                EXPECT_EQ(got.height, want.height);
                EXPECT_EQ(got.fontName, want.fontName);
            }
        }
    }
}

TEST(CapturePieces, AStringWithoutGapsIsRecordedExactlyAsBefore)
{
    // One string per cell: the record keeps the library's own current point, bit for bit.
    PdfBuilder pdf;
    pdf.addMetricFont("F1", "SwTestSans");
    pdf.addPage("BT /F1 10 Tf 0.3 Tc 100.1 700.3 Td (Net income 2021) Tj ET");
    const auto r = capturePage(pdf);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text, "Net income 2021");
    EXPECT_EQ(r[0].x, single(100.1));
    EXPECT_DOUBLE_EQ(r[0].width, 15 * (5 + 0.3));
}

TEST(CaptureFakeBold, CopiesDrawnWithinAPointAreKeptOnceAndMarkedBold)
{
    struct Case {
        const char* name;
        std::string content; // draws "Total" at 100 700 first, then copies
        std::size_t records;
        bool bold;
    };
    const std::string first = "BT /F1 10 Tf 100 700 Td (Total) Tj ET ";
    const auto copyAt = [](double x, double y, const std::string& colour = "") {
        return colour + " BT /F1 10 Tf " + std::to_string(x) + " " + std::to_string(y)
            + " Td (Total) Tj ET ";
    };
    const Case cases[] = {
        {"twice, 0.3 apart", first + copyAt(100.3, 700), 1, true},
        {"four times", first + copyAt(100.3, 700) + copyAt(100, 700.4) + copyAt(100.6, 700.6), 1,
            true},
        {"once more on the spot", first + copyAt(100, 700), 1, false},
        {"a point away", first + copyAt(101, 700), 2, false},
        {"a line below", first + copyAt(100, 688), 2, false},
        {"in another colour", first + copyAt(100.3, 700, "1 0 0 rg"), 2, false},
        {"another size", first + "BT /F1 11 Tf 100.3 700 Td (Total) Tj ET", 2, false},
        {"another text", first + "BT /F1 10 Tf 100.3 700 Td (Totals) Tj ET", 2, false},
    };
    PdfBuilder pdf;
    pdf.addMetricFont("F1", "SwTestSans");
    for (const Case& c : cases) {
        pdf.addPage(c.content);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto r = capturePage(pdf, static_cast<int>(i) + 1);
        ASSERT_EQ(r.size(), cases[i].records) << cases[i].name;
        EXPECT_EQ(r[0].bold, cases[i].bold) << cases[i].name;
        EXPECT_DOUBLE_EQ(r[0].x, 100) << cases[i].name; // the first copy is the one kept
    }
}

TEST(CaptureFakeBold, ARowDrawnTwiceBecomesOneRowOfBoldPieces)
{
    // A producer's bold: the whole row twice, 0.3 points apart, between other text.
    PdfBuilder pdf;
    pdf.addMetricFont("F1", "SwTestSans");
    pdf.addPage("BT /F1 10 Tf 100 720 Td (Revenue  900) Tj ET "
                "BT /F1 10 Tf 100 700 Td (Total Revenue    1,234) Tj ET "
                "BT /F1 10 Tf 100 680 Td (Costs  300) Tj ET "
                "BT /F1 10 Tf 100.3 700 Td (Total Revenue    1,234) Tj ET");
    const auto r = capturePage(pdf);
    std::vector<std::string> texts;
    for (const CapturedString& s : r) {
        texts.push_back(s.text + (s.bold ? " (bold)" : ""));
    }
    EXPECT_EQ(texts,
        (std::vector<std::string> {
            "Revenue", "900", "Total Revenue (bold)", "1,234 (bold)", "Costs", "300"}));
}

} // namespace
} // namespace sw::test
