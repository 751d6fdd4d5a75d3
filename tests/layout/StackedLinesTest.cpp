// The lines of one cell that lie in rows of their own (a heading over two or three lines, a
// row label that wraps) are joined into one cell; the rows of tables, lists, headings over
// rows and the words of prose are not.
#include "TestPage.h"

#include "layout/LxExcelStackedLines.h"

#include <gtest/gtest.h>

#include <set>

using namespace sw;
using sw::test::Piece;
using sw::test::TestPage;

namespace {

using Texts = std::vector<std::string>;

// 10-point text whose 8-point boxes leave a gap between lines 11.5 points apart, so that
// every line is a row band of its own; placed by its baseline (TestPage puts the baseline
// four fifths down the box).
Piece line(const std::string& text, double x, double baseline, double width, bool bold = false)
{
    // The top edge is the baseline less four fifths of 8 points, which is 6.4. A baseline of 100
    // gives a box from 93.6 to 101.6, and the next line at 111.5 starts at 105.1, leaving a gap of
    // 3.5 points.
    return {text, x, baseline - 6.4, width, 8, 10.0, 0x000000, bold};
}

// Comparing sorted texts leaves their order on the page open but still counts repeats, so two
// cells reading "NA" must both come out.
std::multiset<std::string> sorted(const Texts& texts)
{
    return {texts.begin(), texts.end()};
}

} // namespace

TEST(StackedLines, HeadingsOverSeveralLinesBecomeOneRowOverTheirColumns)
{
    // The headings are aligned at the bottom: the last line of each has the baseline 100, and
    // "Share of" starts two lines higher, at 77. Heading lines are 11.5 points apart, the first
    // row of values follows 16 points below and the second 14 below that.
    TestPage page(
        {line("Region", 10, 100, 30), line("Share of", 80, 77, 35), line("total", 80, 88.5, 22),
            line("exports", 80, 100, 33), line("Change,", 160, 88.5, 34), line("%", 160, 100, 8),
            line("Austria", 10, 116, 30), line("47", 80, 116, 10), line("1.5", 160, 116, 13),
            line("Belgium", 10, 130, 33), line("12", 80, 130, 10), line("-0.3", 160, 130, 17)});
    page.typeset();
    EXPECT_EQ(sorted(page.texts()),
        sorted({"Region", "Share of\ntotal\nexports", "Change,\n%", "Austria", "47", "1.5",
            "Belgium", "12", "-0.3"}));
    const Lx_TextInfo& share = page.item("Share of\ntotal\nexports");
    // The joined heading shares the row of "Region" although its first line lies 23 points higher.
    EXPECT_EQ(share.row, page.item("Region").row);
    EXPECT_EQ(page.item("Change,\n%").row, share.row);
    // The rows below follow on directly, so the bands of the joined lines leave no empty rows in
    // the numbering.
    EXPECT_EQ(page.item("Austria").row, share.row + 1);
    EXPECT_EQ(page.item("Belgium").row, share.row + 2);
    EXPECT_EQ(page.item("47").column, share.column);
    EXPECT_EQ(page.item("-0.3").column, page.item("Change,\n%").column);
}

TEST(StackedLines, JoinsOnlyTheLinesOfOneCell)
{
    // One small page and what typesetting must make of it. Pieces that are not lines of the joined
    // text must come out unchanged, each as a text of its own.
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        const char* joined; // the one joined text, or null when nothing joins
    };
    // Only the first two cases join. In the first, the label's second line is 9.5 points below its
    // first while the rows are 14 apart. The others hold lines that are close as well, but
    // something speaks against a join. In the list all four lines are 11.5 apart, so the spacing
    // does not set the heading off, and in the last case "and family" lies 10 points from the row
    // above and 10 from the row below.
    const Case cases[] = {
        {"a row label wrapping under its values, closer than the rows",
            {line("Asian", 10, 86, 25), line("30", 100, 86, 10),
                line("American Indian/", 10, 100, 70), line("47", 100, 100, 10),
                line("Alaska Native", 12, 109.5, 60), line("White", 10, 123.5, 25),
                line("60", 100, 123.5, 10)},
            "American Indian/\nAlaska Native"},
        {"a paragraph",
            {line("A short note that", 10, 100, 80), line("goes on here.", 10, 111.5, 60)},
            "A short note that\ngoes on here."},
        {"a list as evenly apart as from its heading",
            {line("Name", 10, 88.5, 25), line("Alpha", 10, 100, 25), line("Beta", 10, 111.5, 20),
                line("Gamma", 10, 123, 30)},
            nullptr},
        {"rows of values",
            {line("Austria", 10, 100, 30), line("47", 100, 100, 10), line("Belgium", 10, 111.5, 33),
                line("12", 100, 111.5, 10)},
            nullptr},
        {"rows whose values are a repeated mark",
            {line("Reading", 10, 100, 35), line("NA", 100, 100, 12), line("Math", 10, 111.5, 20),
                line("NA", 100, 111.5, 12)},
            nullptr},
        {"a heading over a row of values",
            {line("Race", 10, 100, 20), line("White", 10, 111.5, 25), line("47", 100, 111.5, 10),
                line("Black", 10, 123, 25), line("12", 100, 123, 10)},
            nullptr},
        {"a line under two cells",
            {line("Region", 10, 100, 30), line("Total", 60, 100, 25),
                line("a note running under both", 10, 111.5, 110)},
            nullptr},
        {"items with marks", {line("1. Awareness", 10, 100, 55), line("2. Labour", 10, 111.5, 45)},
            nullptr},
        {"a bold heading over plain text",
            {line("Findings", 10, 100, 40, true), line("none this year", 10, 111.5, 60)}, nullptr},
        {"lines out of line", {line("Region", 10, 100, 30), line("of origin", 30, 111.5, 40)},
            nullptr},
        // (Closer than half a font size the words join first: MergeAcross.)
        {"the words of justified lines drawn one by one, loosely",
            {line("Most", 10, 100, 20), line("users", 35.5, 100, 25), line("like", 66, 100, 18),
                line("some", 10, 111.5, 20), line("style", 35.5, 111.5, 20),
                line("here", 61, 111.5, 18)},
            nullptr},

        {"a column of words broken on purpose: \"gamma\" would have fitted after \"F\"",
            {line("Table 2 Distributions", 10, 80, 90), line("Distribution", 10, 100, 50),
                line("beta", 10, 111.5, 18), line("F", 10, 123, 5), line("gamma", 10, 134.5, 27)},
            nullptr},
        {"a line as close to the row of values under it",
            {line("Cy Diaz", 10, 80, 30), line("7", 100, 80, 5), line("Ann Lee", 10, 100, 30),
                line("81", 100, 100, 10), line("and family", 10, 110, 45),
                line("Bo Chen", 10, 120, 30), line("93", 100, 120, 10)},
            nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected texts are derived from the case itself: the joined text, if there is one,
        // plus each piece that is not part of it.
        Texts expected;
        std::set<std::string> parts;
        if (c.joined != nullptr) {
            expected.push_back(c.joined);
            std::string lines = c.joined;
            // Cuts the joined text at its line breaks. For "American Indian/\nAlaska Native" the
            // loop files "American Indian/" and leaves "Alaska Native" in lines.
            for (std::size_t at; (at = lines.find('\n')) != std::string::npos;
                 lines = lines.substr(at + 1)) {
                parts.insert(lines.substr(0, at));
            }
            // The last line has no break after it, so the loop does not file it.
            parts.insert(lines);
        }
        // Pieces are matched by text alone, so in a case that joins, no other piece may have the
        // same text as one of the joined lines.
        for (const Piece& piece : c.pieces) {
            if (parts.count(piece.text) == 0) {
                expected.push_back(piece.text);
            }
        }
        TestPage page(c.pieces);
        page.typeset();
        EXPECT_EQ(sorted(page.texts()), sorted(expected));
    }
}

TEST(StackedLines, ItemMarksAndBlankTexts)
{
    // A mark is a number or letter with a point or bracket, or a sign such as a dash or asterisk,
    // followed by a space and some text. Leading spaces do not matter.
    for (const char* text : {"1. Awareness", "12) twelve", "(3) three", "a. first", "(b) second",
             "\xE2\x80\xA2 bullet", "- dash", "\xE2\x80\x93 en dash", "* note", "** note",
             "\xE2\x80\xA0 dagger", " 2. indented"}) {
        EXPECT_TRUE(LxExcelStackedLines::startsItem(text)) << text;
    }
    // Near misses: "1.5 points" and "-3" have no space after the mark, "(2) " has no text after
    // it, "(b" is not closed, and "1234." has more digits than the marks accepted above.
    for (const char* text : {"1.5 points", "2007 and 2009", "U.S. Census", "e.g. this", "(2) ",
             "Alaska Native", "-3", "", "*", "(b", "1234. digits"}) {
        EXPECT_FALSE(LxExcelStackedLines::startsItem(text)) << text;
    }
    for (const char* text : {"", " ", "\t", "  \t ", "\xC2\xA0", " \xC2\xA0 "}) {
        EXPECT_TRUE(LxExcelStackedLines::isBlank(text)) << text;
    }
    // The single byte \xC2 is only half of the two-byte sequence that counts as blank above, so it
    // must not pass on its own.
    for (const char* text : {".", " x ", "\xC2", "\xE2\x80\x83"}) {
        EXPECT_FALSE(LxExcelStackedLines::isBlank(text)) << text;
    }
}

TEST(StackedLines, AnEdgeBeyondTheLargestNumberKeepsEveryText)
{
    // A damaged page: finite but huge positions and widths whose right edges overflow to
    // infinity. Found by the analysis fuzz target (the slice of such an edge was no number).
    TestPage page({line("far", 1e308, 100, 1.5e308), line("near", 10, 100, 20),
        line("below", 10, 111.5, 25), line("farther", 1.7e308, 111.5, 1e308)});
    // The right edges of "far" and "farther" would be 2.5e308 and 2.7e308, above the largest
    // double of about 1.8e308.
    page.typeset();
    // Which lines get joined is left open here. Texts are cut back into lines, so the test fails
    // only when a line is lost, repeated or changed.
    std::multiset<std::string> lines;
    for (const std::string& text : page.texts()) {
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            lines.insert(text.substr(start, end - start));
        }
        // Files the rest after the last break, or the whole text if it has none. "near\nbelow"
        // would give "near" in the loop and "below" here.
        lines.insert(text.substr(start));
    }
    EXPECT_EQ(lines, sorted({"far", "near", "below", "farther"}));
}
