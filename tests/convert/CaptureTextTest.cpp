// What the capture device records about a string besides its place: the Unicode text, the
// font name and style, the fill colour, and which strings it skips.
#include "tests/convert/CaptureFixture.h"

#include <GfxState.h>

namespace sw::test {
namespace {

TEST(CaptureText, SkipsOnlyTwoByteStringsFrom0x0080To0x008F)
{
    struct Case {
        std::string bytes;
        bool recorded;
    };
    const Case cases[] = {
        {std::string("\x00\x85", 2), false},
        {std::string("\x00\x80", 2), false},
        {std::string("\x00\x8F", 2), false},
        {std::string("\x00\x85zz", 4), false}, // two bytes or more
        {std::string("\x00\x95", 2), true},
        {std::string("\x00\x90", 2), true},
        {std::string("\x00\x7F", 2), true},
        {std::string("\x01\x85", 2), true},
        {std::string("\x00", 1), true},
        {std::string(), true},
    };
    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    for (const Case& c : cases) {
        pdf.addPage("BT /F1 10 Tf 100 700 Td " + PdfBuilder::hex(c.bytes) + " Tj ET");
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto r = capturePage(pdf, static_cast<int>(i) + 1);
        EXPECT_EQ(r.size(), cases[i].recorded ? 1u : 0u) << PdfBuilder::hex(cases[i].bytes);
    }
    // In WinAnsiEncoding code 0x95 is the bullet; code 0 has no character at all.
    EXPECT_EQ(capturePage(pdf, 5).at(0).text, "\xE2\x80\xA2");
}

TEST(CaptureText, KeepsEveryUnicodeValueOfACodeSpellingOutLigaturesAndSpaces)
{
    // A ligature code maps to several letters; a presentation form U+FB00..U+FB06 is one
    // value that stands for several. Typographic spaces become plain ones. Code 3 maps to nothing
    // (no ToUnicode entry and no name in WinAnsiEncoding).
    struct Case {
        const char* code;
        const char* utf16;
        const char* text;
    };
    const Case cases[] = {
        {"01", "006600660069", "ffi"},
        {"02", "D835DC00", "\xF0\x9D\x90\x80"}, // one value above U+FFFF
        {"04", "00540068", "Th"}, {"05", "FB00", "ff"}, {"06", "FB01", "fi"}, {"07", "FB02", "fl"},
        {"08", "FB03", "ffi"}, {"09", "FB04", "ffl"}, {"0A", "FB05", "st"}, {"0B", "FB06", "st"},
        {"0C", "FB010069", "fii"}, // a form inside a longer mapping
        {"0D", "2003", " "}, // an em space is a space
        {"0E", "20092002", "  "}, {"0F", "200B", "\xE2\x80\x8B"}, // a zero-width space is none
    };
    std::vector<std::pair<std::string, std::string>> map;
    std::string codes;
    for (const Case& c : cases) {
        map.emplace_back(c.code, c.utf16);
        codes += c.code;
    }
    PdfBuilder pdf;
    const int toUnicode = pdf.addToUnicodeMap(map);
    pdf.addMetricFont("F1", "SwTestSans", 500, 800, -200, 32,
        "/Encoding /WinAnsiEncoding /ToUnicode " + std::to_string(toUnicode) + " 0 R");
    // Glyph names of the standard ligatures give the presentation forms.
    pdf.addMetricFont("F2", "SwTestSerif", 500, 800, -200, 32,
        "/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding "
        "/Differences [1 /fi /ffl /ff] >>");
    for (const Case& c : cases) {
        pdf.addPage(std::string("BT /F1 10 Tf 100 700 Td <41") + c.code + "42> Tj ET");
    }
    pdf.addPage("BT /F1 10 Tf 100 700 Td <03> Tj /F2 10 Tf (De) Tj <01> Tj (ne wa) Tj <02> Tj "
                "(e o) Tj <03> Tj (ice) Tj ET");

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto r = capturePage(pdf, static_cast<int>(i) + 1);
        ASSERT_EQ(r.size(), 1u) << cases[i].code;
        EXPECT_EQ(r[0].text, std::string("A") + cases[i].text + "B") << cases[i].code;
        EXPECT_DOUBLE_EQ(r[0].width, 3 * 5) << cases[i].code; // one glyph whatever it reads
    }
    const auto r = capturePage(pdf, static_cast<int>(std::size(cases)) + 1);
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0].text, "");
    EXPECT_DOUBLE_EQ(r[0].width, 5); // an unmapped code still advances
    std::string text;
    for (std::size_t i = 1; i < r.size(); ++i) {
        text += r[i].text;
    }
    EXPECT_EQ(text, "Define waffle office");
}

TEST(CaptureText, GlyphNamesGiveTheLettersAUnicodeMapLosesOrLacks)
{
    // Fonts that name their ligatures and letters in /Differences: one maps each ligature to
    // its last letter only ("hey" for "They", "deinition"), the other has no map at all.
    const std::string differences = "/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding "
                                    "/Differences [25 /fi /T_h /f_f_i /uni0041 /u1F600 /g7] >>";
    PdfBuilder pdf;
    const int truncating = pdf.addToUnicodeMap({{"19", "0069"}, {"1A", "0068"}, {"1B", "0066"},
        {"1C", "0041"}, {"1D", "D83DDE00"}, {"1E", "0078"}});
    pdf.addMetricFont("F1", "SwTestSans", 500, 800, -200, 32,
        differences + " /ToUnicode " + std::to_string(truncating) + " 0 R");
    pdf.addMetricFont("F2", "SwTestSerif", 500, 800, -200, 32, differences);
    const std::string codes = "<1A>Tj(ey de)Tj<19>Tj(nition o)Tj<1B>Tj(ce )Tj<1C1D>Tj";
    pdf.addPage("BT /F1 10 Tf 100 700 Td " + codes + "<1E>Tj ET");
    pdf.addPage("BT /F2 10 Tf 100 700 Td " + codes + " ET");
    struct Expected {
        int page;
        const char* text;
    };
    // A map that says something else ("x" for g7, a name that means nothing) stands.
    for (const Expected& e : {Expected {1, "They definition office A\xF0\x9F\x98\x80x"},
             Expected {2, "They definition office A\xF0\x9F\x98\x80"}}) {
        std::string text;
        for (const CapturedString& r : capturePage(pdf, e.page)) {
            text += r.text;
        }
        EXPECT_EQ(text, e.text) << "page " << e.page;
    }
}

TEST(CaptureText, AReplacementTextStandsForTheGlyphsItMarks)
{
    // A producer maps the capital's glyph to "i" and says with /ActualText what it shows.
    struct Case {
        const char* content;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"/Span << /ActualText (I) >> BDC (i) Tj EMC (taly) Tj", {"I", "taly"}},
        {"/Span << /ActualText <FEFF0048> >> BDC (h) Tj EMC (ungary) Tj", {"H", "ungary"}},
        // Over two strings: the first glyph shows it all.
        {"/Span << /ActualText (fi) >> BDC (f) Tj (i) Tj EMC (ne) Tj", {"fi", "", "ne"}},
        {"(co) Tj /Span << /ActualText () >> BDC (-) Tj EMC (op) Tj", {"co", "", "op"}},
        {"/Span << /ActualText (AB) >> BDC /Span << /ActualText (x) >> BDC (a) Tj EMC (b) Tj "
         "EMC (c) Tj",
            {"AB", "", "c"}}, // the outer one counts
        {"/Span << /ActualText (Total  Sum) >> BDC (x) Tj EMC", {"Total  Sum"}}, // not cut
        {"/Span << /ActualText (X) >> BDC EMC (y) Tj", {"y"}}, // nothing drawn, nothing shown
        // Unreadable replacements leave the glyphs' own text.
        {"/Span << /ActualText <FEFF0008FFFDFFFD> >> BDC (..) Tj EMC", {".."}},
        {"/Span << /ActualText <FEFF0041001F> >> BDC (x) Tj EMC", {"x"}},
    };
    PdfBuilder pdf;
    pdf.addMetricFont("F1", "SwTestSans");
    for (const Case& c : cases) {
        pdf.addPage(std::string("BT /F1 10 Tf 100 700 Td ") + c.content + " ET");
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::vector<std::string> texts;
        for (const CapturedString& r : capturePage(pdf, static_cast<int>(i) + 1)) {
            texts.push_back(r.text);
        }
        EXPECT_EQ(texts, cases[i].texts) << cases[i].content;
    }
}

TEST(CaptureText, KeepsLongTextWhole)
{
    const std::string text(3000, 'x');
    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    pdf.addPage("BT /F1 1 Tf 0 700 Td (" + text + ") Tj ET");
    const auto r = capturePage(pdf);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text, text);
}

TEST(CaptureText, NamesFontsAndSetsStyleFromNameAndDescriptorFlags)
{
    struct Case {
        const char* baseFont;
        int flags;
        const char* name;
        bool bold;
        bool italic;
    };
    const Case cases[] = {
        {"ABCDEF+ArialMT", 32, "Arial", false, false},
        {"ABCDEF+Arial-BoldMT", 32, "Arial", true, false}, {"Calibri", 32, "Calibri", false, false},
        {"SwPlain", 32 | 0x40000, "SwPlain", true, false}, // ForceBold
        {"SwPlain", 32 | 0x40, "SwPlain", false, true}, // Italic
    };
    PdfBuilder pdf;
    std::string content = "BT 100 700 Td ";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string font = "F" + std::to_string(i);
        pdf.addMetricFont(font, cases[i].baseFont, 500, 800, -200, cases[i].flags);
        content += "/" + font + " 10 Tf (x) Tj ";
    }
    // Standard fonts without a descriptor: the name alone decides.
    pdf.addStandardFont("S1", "Helvetica-Oblique");
    pdf.addStandardFont("S2", "Helvetica-BoldOblique");
    content += "/S1 10 Tf (x) Tj /S2 10 Tf (x) Tj ET";
    pdf.addPage(content);

    const auto r = capturePage(pdf);
    ASSERT_EQ(r.size(), std::size(cases) + 2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(r[i].fontName, cases[i].name) << cases[i].baseFont;
        EXPECT_EQ(r[i].bold, cases[i].bold) << cases[i].baseFont;
        EXPECT_EQ(r[i].italic, cases[i].italic) << cases[i].baseFont;
    }
    EXPECT_EQ(r[5].fontName, "Helvetica");
    EXPECT_FALSE(r[5].italic); // Oblique is not the word italic
    EXPECT_FALSE(r[5].bold);
    EXPECT_EQ(r[6].fontName, "Helvetica");
    EXPECT_TRUE(r[6].bold);
}

TEST(CaptureText, Type3StringsAreCapturedWithoutRunningTheirGlyphs)
{
    PdfBuilder pdf;
    const int glyph = pdf.addStream("600 0 0 0 500 700 d1 0 0 500 700 re f");
    pdf.addFont("T3",
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 500 700] "
        "/FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << /a "
            + std::to_string(glyph)
            + " 0 R >> /Encoding << /Type /Encoding /Differences [97 /a] >> "
              "/FirstChar 97 /LastChar 97 /Widths [600] >>");
    pdf.addPage("BT /T3 10 Tf 100 700 Td (aa) Tj ET");
    const auto r = capturePage(pdf);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text, "aa");
    EXPECT_EQ(r[0].fontName, ""); // a Type 3 font has no name
    EXPECT_DOUBLE_EQ(r[0].width, 2 * 600 * 0.001 * 10);
    EXPECT_DOUBLE_EQ(r[0].x, 100);
}

int expectedByte(double component)
{
    // The rule: a 16.16 fixed-point component c becomes (c * 255 + 32768) >> 16.
    return (dblToCol(component) * 255 + 32768) >> 16;
}

TEST(CaptureText, FillColourIsConvertedToRgbAndRoundedHalfUp)
{
    GfxDeviceCMYKColorSpace cmyk;
    GfxColor black;
    black.c[0] = black.c[1] = black.c[2] = 0;
    black.c[3] = dblToCol(1);
    GfxRGB cmykBlack;
    cmyk.getRGB(&black, &cmykBlack);

    struct Case {
        const char* operators;
        int red, green, blue;
    };
    const Case cases[] = {
        {"", 0, 0, 0}, {"0.5 0.25 1 rg", 128, 64, 255}, // 127.5 rounds up to 128
        {"0.5 g", 128, 128, 128},
        {"/DeviceGray cs 0.2 sc", expectedByte(0.2), expectedByte(0.2), expectedByte(0.2)},
        {"0 0 0 1 k", (cmykBlack.r * 255 + 32768) >> 16, (cmykBlack.g * 255 + 32768) >> 16,
            (cmykBlack.b * 255 + 32768) >> 16},
        {"1 0 0 RG", 0, 0, 0}, // the stroke colour does not count
    };
    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    for (const Case& c : cases) {
        pdf.addPage(std::string(c.operators) + " BT /F1 10 Tf 100 700 Td (x) Tj ET");
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto r = capturePage(pdf, static_cast<int>(i) + 1);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].fill, (RgbColour {cases[i].red, cases[i].green, cases[i].blue}))
            << cases[i].operators;
    }
}

TEST(CaptureText, DecodesPredefinedCjkCMapsThroughTheConfiguredDataFolder)
{
    // A non-embedded Chinese font with the predefined CMap UniGB-UCS2-H and no ToUnicode:
    // both the CMap and the CID-to-Unicode table come from the poppler-data folder.
    PdfBuilder pdf;
    const int descriptor
        = pdf.addObject("<< /Type /FontDescriptor /FontName /STSong-Light /Flags 6 "
                        "/FontBBox [0 -200 1000 900] /ItalicAngle 0 /Ascent 880 /Descent -120 "
                        "/CapHeight 700 /StemV 80 >>");
    const int cidFont = pdf.addObject("<< /Type /Font /Subtype /CIDFontType0 "
                                      "/BaseFont /STSong-Light /CIDSystemInfo << /Registry "
                                      "(Adobe) /Ordering (GB1) /Supplement 2 >> "
                                      "/FontDescriptor "
        + std::to_string(descriptor) + " 0 R /DW 1000 >>");
    pdf.addFont("C1",
        "<< /Type /Font /Subtype /Type0 /BaseFont /STSong-Light /Encoding /UniGB-UCS2-H "
        "/DescendantFonts ["
            + std::to_string(cidFont) + " 0 R] >>");
    pdf.addPage("BT /C1 10 Tf 100 700 Td <4E2D6587> Tj ET");
    const auto r = capturePage(pdf);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text, "\xE4\xB8\xAD\xE6\x96\x87"); // U+4E2D U+6587
    EXPECT_EQ(r[0].fontName, "STSong");
    EXPECT_DOUBLE_EQ(r[0].width, 2 * 10); // two glyphs of the default width 1000
}

} // namespace
} // namespace sw::test
