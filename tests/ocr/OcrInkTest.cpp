// The ink behind the words read: pieces of ink (blobs), the marks of a word mended from them
// (dashes by their length, points and commas between digits), and what the second look
// finds unread (letters beside the words of a line, lone dashes), drawn here as shapes of
// the sizes a 9-point line has at 300 dpi; and the text of shaded areas, parted from their
// shading by its own threshold.

#include "ocr/InkMap.h"
#include "ocr/OcrMarks.h"
#include "ocr/OcrSecondLook.h"
#include "ocr/OcrShading.h"

#include <gtest/gtest.h>

#include <string>

using namespace sw;

namespace {

// A line on baseline 100, 31 pixels from its ascender line to its descender line; digits
// 23 pixels high, 14 wide, a stroke of 3.
constexpr int kBaseline = 100;
constexpr int kDigitHeight = 23;
constexpr int kDigitWidth = 14;

void drawDigit(InkMap& ink, int left)
{
    const int top = kBaseline - kDigitHeight;
    ink.fill(left, top, left + kDigitWidth, top + 3);
    ink.fill(left, kBaseline - 3, left + kDigitWidth, kBaseline);
    ink.fill(left, top, left + 3, kBaseline);
    ink.fill(left + kDigitWidth - 3, top, left + kDigitWidth, kBaseline);
}

// A word of the line from left to right: what the recogniser gives for it.
OcrWord wordAt(const std::string& text, double left, double right)
{
    OcrWord word;
    word.text = text;
    word.left = left;
    word.right = right;
    word.top = kBaseline - kDigitHeight;
    word.bottom = kBaseline;
    word.baseline = kBaseline;
    word.lineTop = kBaseline - 24;
    word.lineBottom = kBaseline + 7;
    word.confidence = 90;
    return word;
}

// Glyphs drawn from the left: 'd' a digit, '.' a point on the baseline, ',' a comma through
// it, ':' a point with another at the middle of the digits, 's' a speck, '-' a bar of
// barLength at dash height; a gap of 3 between them.
OcrWord drawWord(InkMap& ink, const std::string& read, const std::string& glyphs, int barLength = 9)
{
    int x = 20;
    for (const char glyph : glyphs) {
        switch (glyph) {
        case 'd':
            drawDigit(ink, x);
            x += kDigitWidth;
            break;
        case '.':
            ink.fill(x, kBaseline - 4, x + 4, kBaseline);
            x += 4;
            break;
        case ',':
            ink.fill(x, kBaseline - 4, x + 4, kBaseline + 5);
            x += 4;
            break;
        case ':':
            ink.fill(x, kBaseline - 4, x + 4, kBaseline);
            ink.fill(x, kBaseline - 16, x + 4, kBaseline - 12);
            x += 4;
            break;
        case 's':
            ink.fill(x, kBaseline - 2, x + 2, kBaseline);
            x += 2;
            break;
        case '-':
            ink.fill(x, kBaseline - 10, x + barLength, kBaseline - 7);
            x += barLength;
            break;
        default:
            break;
        }
        x += 3;
    }
    return wordAt(read, 20, x - 3);
}

std::string mended(const std::string& read, const std::string& glyphs, int barLength = 9)
{
    InkMap ink(300, 200);
    std::vector<OcrWord> words {drawWord(ink, read, glyphs, barLength)};
    const std::vector<InkBlob> blobs = ink.blobs();
    OcrMarks::mendDashes(blobs, words);
    OcrMarks::mendPoints(blobs, words);
    return words.front().text;
}

} // namespace

TEST(InkMap, BlobsAreItsPiecesOfInkJoinedAtCornersToo)
{
    InkMap ink(40, 20);
    ink.fill(2, 2, 6, 6); // a square
    ink.set(6, 6); // touching it at a corner
    ink.fill(20, 2, 22, 12); // a U: two stems joined only at the bottom
    ink.fill(28, 2, 30, 12);
    ink.fill(20, 10, 30, 12);
    ink.set(35, 18);
    std::vector<InkBlob> blobs = ink.blobs();
    ASSERT_EQ(blobs.size(), 3u);
    std::sort(blobs.begin(), blobs.end(),
        [](const InkBlob& a, const InkBlob& b) { return a.left < b.left; });
    EXPECT_EQ(blobs[0].left, 2);
    EXPECT_EQ(blobs[0].right, 7);
    EXPECT_EQ(blobs[0].bottom, 7);
    EXPECT_EQ(blobs[0].pixels, 17);
    EXPECT_EQ(blobs[1].width(), 10);
    EXPECT_EQ(blobs[1].height(), 10);
    EXPECT_EQ(blobs[1].pixels, 2 * 20 + 6 * 2);
    EXPECT_EQ(blobs[2].pixels, 1);
    EXPECT_FALSE(ink.ink(-1, 0));
    EXPECT_FALSE(ink.ink(40, 0));
}

TEST(OcrMarks, DashesAreTheOnesTheirLengthShows)
{
    struct Case {
        const char* read;
        const char* glyphs;
        int barLength; // pixels, on a line 31 high
        const char* mended;
    };
    for (const Case& c : {
             Case {"1-2", "d-d", 9, "1-2"},
             Case {"1-2", "d-d", 15, "1\u20132"},
             Case {"1\u20132", "d-d", 9, "1-2"},
             Case {"1-2", "d-d", 28, "1\u20142"},
             Case {"(1.1-1.2)", "d.d-d.d", 15, "(1.1\u20131.2)"},
             // A minus sign, or a bar the text does not account for: as read.
             Case {"-12", "-dd", 15, "-12"},
             Case {"1-2-3", "d-dd", 15, "1-2-3"},
         }) {
        EXPECT_EQ(mended(c.read, c.glyphs, c.barLength), c.mended) << c.read << " " << c.glyphs;
    }
}

TEST(OcrMarks, PointsAndCommasBetweenDigitsAreTheOnesTheInkShows)
{
    struct Case {
        const char* read;
        const char* glyphs;
        const char* mended;
    };
    for (const Case& c : {
             Case {"45", "d.d", "4.5"},
             Case {"779", "dd.d", "77.9"},
             Case {"45", "d,d", "4,5"},
             Case {"1,0", "d.d", "1.0"},
             Case {"6:5", "d.d", "6.5"},
             Case {"2;700", "d,ddd", "2,700"},
             Case {"45.", "d.d", "4.5."},
             // A speck is no point; a colon's two dots stay a colon; a comma before three
             // digits stays a thousands separator even where its tail is lost.
             Case {"45", "dsd", "45"},
             Case {"12:30", "dd:dd", "12:30"},
             Case {"5,630", "d.ddd", "5,630"},
             // Ink and text disagree on the digits: as read.
             Case {"45", "d.dd", "45"},
         }) {
        EXPECT_EQ(mended(c.read, c.glyphs), c.mended) << c.read << " " << c.glyphs;
    }
}

TEST(OcrMarks, ANumberReadAsTwoWordsAtItsPointIsOneAgain)
{
    // "987" and "-50" (the point read as a dash), the point 5 pixels from the digits on
    // either side; and the same with a space's width between the digits and the point.
    for (const int gap : {5, 14}) {
        InkMap ink(400, 200);
        drawDigit(ink, 20);
        drawDigit(ink, 37);
        drawDigit(ink, 54);
        const int point = 54 + kDigitWidth + gap;
        ink.fill(point, kBaseline - 4, point + 4, kBaseline);
        drawDigit(ink, point + 4 + gap);
        drawDigit(ink, point + 4 + gap + 17);
        std::vector<OcrWord> words {
            wordAt("987", 20, 68), wordAt("-50", point, point + 4 + gap + 17 + kDigitWidth)};
        OcrMarks::joinSplitNumbers(ink.blobs(), words);
        if (gap == 5) {
            ASSERT_EQ(words.size(), 1u);
            EXPECT_EQ(words[0].text, "987.50");
            EXPECT_EQ(words[0].right, point + 4 + gap + 17 + kDigitWidth);
        } else {
            EXPECT_EQ(words.size(), 2u) << "two numbers a space apart";
        }
    }
}

TEST(OcrSecondLook, FindsLettersAndLoneDashesNoWordReadCovers)
{
    InkMap ink(1200, 400);
    drawDigit(ink, 20); // read as "North"'s stand-in
    drawDigit(ink, 300); // a lone digit nobody read
    ink.fill(318, kBaseline - 4, 322, kBaseline); // and its point
    ink.fill(500, kBaseline - 1, 502, kBaseline); // a speck
    ink.fill(600, kBaseline - 10, 624, kBaseline - 7); // a lone dash, 24 long
    ink.fill(700, kBaseline - 30, 1150, kBaseline - 28); // a ruling
    ink.fill(40, 300, 54, 323); // ink on no line of words
    const std::vector<OcrWord> words {wordAt("8", 20, 34)};

    const OcrSecondLook::Plan plan = OcrSecondLook::plan(ink.blobs(), words);
    ASSERT_EQ(plan.regions.size(), 1u);
    const InkRegion& region = plan.regions.front();
    EXPECT_EQ(region.left, 300);
    EXPECT_EQ(region.right, 322);
    EXPECT_EQ(region.blobs.size(), 2u);
    EXPECT_EQ(region.baseline, kBaseline);
    ASSERT_EQ(plan.dashes.size(), 1u);
    EXPECT_EQ(plan.dashes.front().text, "\u2014");
    EXPECT_EQ(plan.dashes.front().left, 600);
    EXPECT_EQ(plan.dashes.front().lineTop, words.front().lineTop);

    // The region alone on white: its ink kept, the rest of the page gone.
    GreyImage page;
    page.width = 1200;
    page.height = 400;
    page.stride = 1200;
    page.dpi = 300;
    page.pixels.assign(1200 * 400, 255);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 1200; ++x) {
            page.pixels[static_cast<std::size_t>(y * 1200 + x)] = ink.ink(x, y) ? 0 : 255;
        }
    }
    const GreyImage image = OcrSecondLook::imageOf(page, region);
    const int pad = OcrSecondLook::padOf(region);
    EXPECT_EQ(image.width, 22 + 2 * pad);
    EXPECT_EQ(image.height, kDigitHeight + 2 * pad);
    EXPECT_EQ(image.pixels[static_cast<std::size_t>(pad * image.stride + pad)], 0);
    std::size_t dark = 0;
    for (const std::uint8_t value : image.pixels) {
        dark += value < 128 ? 1 : 0;
    }
    EXPECT_EQ(dark, 6u * 14 + 2u * 17 * 3 + 16);
    OcrWord read = wordAt("4.", pad, pad + 22);
    read.top = pad;
    const OcrWord placed = OcrSecondLook::placed(region, read);
    EXPECT_EQ(placed.left, 300);
    EXPECT_EQ(placed.top, kBaseline - kDigitHeight);
    EXPECT_EQ(placed.baseline, kBaseline);
}

TEST(OcrSecondLook, ADoubtfulWordIsReadAgainWithItsNeighboursAndReplacedWhereSurer)
{
    InkMap ink(800, 200);
    for (const int x : {20, 37, 54, 80, 97, 300}) {
        drawDigit(ink, x);
    }
    std::vector<OcrWord> words {
        wordAt("752", 20, 68), wordAt("-ol", 80, 111), wordAt("4", 300, 314)};
    words[1].confidence = 36;
    const OcrSecondLook::Plan plan = OcrSecondLook::plan(ink.blobs(), words);
    ASSERT_EQ(plan.rereads.size(), 1u);
    const OcrSecondLook::Reread& reread = plan.rereads.front();
    EXPECT_EQ(reread.words, (std::vector<std::size_t> {0, 1}));
    EXPECT_EQ(reread.region.left, 20);
    EXPECT_EQ(reread.region.right, 111);
    EXPECT_EQ(reread.region.blobs.size(), 5u);

    struct Case {
        float confidence;
        double right; // where the new reading ends
        bool better;
    };
    for (const Case& c : {Case {95, 111, true}, Case {55, 111, false}, Case {95, 60, false}}) {
        OcrWord again = wordAt("752.51", 20, c.right);
        again.confidence = c.confidence;
        EXPECT_EQ(OcrSecondLook::readsBetter(reread, words, {again}), c.better)
            << c.confidence << " " << c.right;
    }
    EXPECT_FALSE(OcrSecondLook::readsBetter(reread, words, {}));
}

// A shaded area of a page: its shading, a letter-sized block of text in it and a rule across
// its middle, each in its own grey.
struct ShadedCase {
    const char* name;
    std::uint8_t shading;
    std::uint8_t text;
    bool readable;
};

TEST(OcrShading, TheTextOfAShadedAreaComesOutDarkOnWhiteWithoutItsRules)
{
    const FilledArea area {100, 100, 400, 200};
    for (const ShadedCase& c :
        {ShadedCase {"dark on grey", 150, 10, true}, ShadedCase {"light on dark", 40, 250, true},
            ShadedCase {"one grey", 60, 60, false}, ShadedCase {"too faint", 150, 120, false}}) {
        GreyImage page;
        page.width = page.stride = 500;
        page.height = 300;
        page.dpi = 300;
        page.pixels.assign(500 * 300, 255);
        const auto paint = [&](int left, int top, int right, int bottom, std::uint8_t grey) {
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    page.pixels[static_cast<std::size_t>(y * 500 + x)] = grey;
                }
            }
        };
        paint(area.left, area.top, area.right, area.bottom, c.shading);
        paint(150, 120, 180, 143, c.text); // a letter
        paint(area.left, 150, area.right, 153, c.text); // a rule between two cells
        const GreyImage image = OcrShading::imageOf(page, area);
        ASSERT_EQ(!image.empty(), c.readable) << c.name;
        if (!c.readable) {
            continue;
        }
        const int pad = OcrShading::padOf(300);
        const auto at = [&](int x, int y) {
            return image.pixels[static_cast<std::size_t>(
                (y - area.top + pad) * image.stride + (x - area.left + pad))];
        };
        EXPECT_EQ(image.width, 300 + 2 * pad) << c.name;
        EXPECT_EQ(at(160, 130), 0) << c.name; // the letter
        EXPECT_EQ(at(300, 130), 255) << c.name; // the shading
        EXPECT_EQ(at(300, 151), 255) << c.name; // the rule
    }
}

TEST(OcrShading, WordsReadOnTheShadingStandOnThePageAndReplaceOnlyDoubtfulOnes)
{
    const FilledArea area {1000, 500, 1300, 600};
    const int pad = OcrShading::padOf(300);
    const auto word = [](const char* text, double left, double top, float confidence) {
        OcrWord read;
        read.text = text;
        read.left = left;
        read.right = left + 60;
        read.top = read.lineTop = top;
        read.bottom = read.lineBottom = read.baseline = top + 25;
        read.confidence = confidence;
        return read;
    };
    std::vector<OcrWord> words {word("2X", 1040, 510, 29), word("Total", 1160, 510, 91)};
    OcrShading::addRead(area, 300,
        {word("0.08", 40 + pad, 10 + pad, 97), word("Tota1", 160 + pad, 10 + pad, 80),
            word("~", 100 + pad, 60 + pad, 20)},
        words);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].text, "Total"); // the sure first reading stays
    EXPECT_EQ(words[1].text, "0.08"); // in place of the doubtful one, where it stands
    EXPECT_EQ(words[1].left, 1040);
    EXPECT_EQ(words[1].baseline, 535);
}
