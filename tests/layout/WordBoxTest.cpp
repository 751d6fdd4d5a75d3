// Word boxes (OCR words, hidden text layers) in the analysis: the words of a line become
// phrases by the gaps between their boxes, sizes compare loosely, and a word read with low
// confidence marks its cell.

#include "tests/layout/TestPage.h"

#include "foundation/LxArray.h"
#include "layout/Excelfills.h"
#include "layout/Excelxf.h"
#include "layout/LxCellFormats.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelRow.h"
#include "layout/LxExcelStringItem.h"
#include "layout/LxExcelStyle.h"
#include "layout/LxWordJoiner.h"
#include "layout/PageAnalysis.h"

#include <gtest/gtest.h>

#include <map>

using namespace sw;
using namespace sw::test;

namespace {

// Every box is 10 high, which the heights expected below count on. Setting wordBox makes the
// joiner treat the piece as a recognised word; a piece built without this helper stands for a
// drawn string.
Piece word(std::string text, double x, double y, double width, float confidence = 100.0F)
{
    Piece piece {std::move(text), x, y, width, 10.0};
    piece.wordBox = true;
    piece.confidence = confidence;
    return piece;
}

// The texts of the page's items after the word step, as it leaves them.
std::vector<std::string> joined(const std::vector<Piece>& pieces)
{
    // The joiner changes the page's own run list in place, so the texts are read from the page
    // after the call.
    TestPage page(pieces);
    LxWordJoiner::joinWords(page.page()->allRunText());
    return page.texts();
}

} // namespace

TEST(WordBoxes, WordsOfALineJoinAcrossWordSpacesAndStayApartAcrossColumns)
{
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        std::vector<std::string> texts;
    };
    // The gap here is 28 - (10 + 15) = 3, the same as between "Total" and "due", so it is the
    // missing wordBox flag and not the distance that keeps these two apart.
    const Piece drawnA {"Net", 10, 40, 15, 10};
    const Piece drawnB {"pay", 28, 40, 15, 10};
    // Gaps run from one box's right edge to the next one's left. "Total" ends at 35 and "due"
    // starts at 38, so 3 joins, while 53 to 120 leaves 67 and splits. "Coffee" ends at 53.2 and
    // "beans" starts at 61.2, and that 8 still joins. "D" to "ETAIL" leaves 0.2, which joins
    // without a space.
    const std::vector<Case> cases = {
        {"a word space joins, a column gap splits",
            {word("Total", 10, 0, 25), word("due", 38, 0, 15), word("1,234.50", 120, 0, 40)},
            {"Total due", "1,234.50"}},
        {"a typewriter's word space is a whole letter (7.2 points here) and more",
            {word("Coffee", 10, 0, 43.2), word("beans", 61.2, 0, 36), word("12.50", 140, 0, 36)},
            {"Coffee beans", "12.50"}},
        {"pieces of one word touch: no space", {word("D", 10, 0, 7), word("ETAIL", 17.2, 0, 30)},
            {"DETAIL"}},
        {"words on two lines stay two phrases", {word("up", 10, 0, 12), word("down", 10, 12, 22)},
            {"up", "down"}},
        {"drawn strings are left as they are", {drawnA, drawnB, word("x", 200, 40, 5)},
            {"Net", "pay", "x"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(joined(c.pieces), c.texts) << c.what;
    }
}

TEST(WordBoxes, APhraseSpansItsWordsAndTakesTheLeastSureConfidence)
{
    // The second word sits 1 lower, so the phrase's box must be the union of both: x from 10 to 43
    // + 30 = 73 gives width 63, and y from 0 to 1 + 10 gives height 11.
    TestPage page({word("l0,5OO", 10, 0, 30, 31.0F), word("apples", 43, 1, 30, 96.0F)});
    LxWordJoiner::joinWords(page.page()->allRunText());
    const Lx_TextInfo& phrase = page.item("l0,5OO apples");
    EXPECT_EQ(phrase.x, 10);
    EXPECT_EQ(phrase.width, 63);
    EXPECT_EQ(phrase.y, 0);
    EXPECT_EQ(phrase.height, 11);
    EXPECT_EQ(phrase.confidence, 31.0F);
    EXPECT_TRUE(phrase.isLowConfidence());
    EXPECT_FALSE(phrase.hasFont());
}

TEST(WordBoxes, SizesOfWordBoxesCompareWithinAFifthDrawnSizesExactly)
{
    Lx_TextInfo a;
    Lx_TextInfo b;
    // The difference of 1.5 is within a fifth of either size, so the first two checks are false
    // only because both flags are needed for the loose comparison.
    a.displayFontSize = 10.0;
    b.displayFontSize = 11.5;
    EXPECT_FALSE(Lx_TextInfo::sameSize(a, b));
    a.wordBox = 1;
    EXPECT_FALSE(Lx_TextInfo::sameSize(a, b)); // one of them has a font
    b.wordBox = 1;
    EXPECT_TRUE(Lx_TextInfo::sameSize(a, b));
    // 2.6 apart is more than a fifth of even the larger size (2.52), so the sizes differ whichever
    // of them the fifth is taken from.
    b.displayFontSize = 12.6;
    EXPECT_FALSE(Lx_TextInfo::sameSize(a, b));
}

TEST(WordBoxes, ACellWithAWordOfLowConfidenceIsFilledOrange)
{
    TestPage page({word("Rent", 10, 0, 20), word("4,5O0.00", 100, 0, 40, 42.0F),
        word("Heat", 10, 20, 20), word("120.00", 100, 20, 30)});
    PageAnalysis::buildSheet(*page.page());
    LxExcelStyle& style = *page.manager()->styleSheet();
    std::map<std::string, std::string> fills; // cell text: its fill colour ("" for none)
    const LxArray* rows = page.page()->rows();
    for (std::int32_t r = 0; r < rows->count(); ++r) {
        const LxArray* cells = static_cast<const LxExcelRow*>(rows->objectAtIndex(r))->cells();
        for (std::int32_t c = 0; c < cells->count(); ++c) {
            const auto* cell = static_cast<const LxExcelCell*>(cells->objectAtIndex(c));
            const LxArray* runs = cell->content()->runs();
            // A cell without runs has no text to key the map by, and reading its first run below
            // would go past the end.
            if (runs->count() == 0) {
                continue;
            }
            // The fill is reached in two steps: the cell's style index picks a format, and the
            // format's fillId picks the entry in the style's fill list.
            const Excelxf* format = style.cellFormatAt(cell->styleIndex);
            ASSERT_NE(format, nullptr);
            const auto* fill
                = static_cast<const Excelfills*>(style.fills()->objectAtIndex(format->fillId));
            fills[std::string(static_cast<const Lx_TextInfo*>(runs->objectAtIndex(0))->text.view())]
                = std::string(fill->foregroundColor()->view());
        }
    }
    // Comparing the whole map also catches a text cell that is missing or one too many, such as a
    // label and its amount merged into one.
    EXPECT_EQ(fills,
        (std::map<std::string, std::string> {{"Rent", ""},
            {"4,5O0.00", std::string(LxCellFormats::kLowConfidenceFill)}, {"Heat", ""},
            {"120.00", ""}}));
}
