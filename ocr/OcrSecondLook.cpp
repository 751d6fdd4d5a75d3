/*
 * Sorts the ink that no word covers into letters, joined into regions for a new reading, and bars,
 * made into dashes at once, and gathers doubtful words with their neighbours into rereads. A
 * region's path runs from plan() through imageOf(), which cuts out its ink, to placed(), which
 * moves the words read there back to the page; a reread is then judged by readsBetter(). Both
 * imageOf() and placed() take their margin from padOf(), so they must be given the same region.
 * The indices in a reread refer to the word list plan() was given, which must keep its order until
 * they are used.
 */
#include "ocr/OcrSecondLook.h"

#include "ocr/OcrMarks.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

// Tests the blob's middle, not its whole box, against the word's box widened by 2 pixels, so ink
// that sticks out a little still counts as read. With a word ending at 150, a blob from 149 to 155
// has its middle at 152 and is covered; one from 150 to 156, at 153, is not.
bool covers(const OcrWord& word, const InkBlob& blob)
{
    const double x = (blob.left + blob.right) / 2.0;
    const double y = (blob.top + blob.bottom) / 2.0;
    return word.left - 2 <= x && x <= word.right + 2 && word.top - 2 <= y && y <= word.bottom + 2;
}

// The word read nearest to blob on its line: one whose ink spans the blob's middle.
const OcrWord* lineNeighbour(const std::vector<OcrWord>& words, const InkBlob& blob)
{
    const double middle = (blob.top + blob.bottom) / 2.0;
    const OcrWord* best = nullptr;
    double bestGap = 0;
    for (const OcrWord& word : words) {
        if (word.top <= middle && middle <= word.bottom) {
            // Boxes that overlap across give a negative gap, so such a word wins over one that
            // stands apart. For a blob from 50 to 60, a word from 20 to 45 has a gap of 5 and one
            // from 70 to 100 a gap of 10.
            const double gap = std::max(word.left - blob.right, blob.left - word.right);
            if (best == nullptr || gap < bestGap) {
                best = &word;
                bestGap = gap;
            }
        }
    }
    return best;
}

// A piece of ink on a line, with the line's measures.
struct OnLine {
    InkBlob blob;
    // Points into the word list given to plan(), so it must not outlive that list. regionOf()
    // follows it unchecked; plan() skips ink without a neighbour before it builds one of these.
    const OcrWord* neighbour = nullptr;
    double lineHeight = 0;
};

InkRegion regionOf(const OnLine& first)
{
    InkRegion region;
    region.left = first.blob.left;
    region.top = first.blob.top;
    region.right = first.blob.right;
    region.bottom = first.blob.bottom;
    region.blobs.push_back(first.blob);
    region.lineTop = first.neighbour->lineTop;
    region.lineBottom = first.neighbour->lineBottom;
    region.baseline = first.neighbour->baseline;
    region.letterHeight = first.neighbour->bottom - first.neighbour->top;
    return region;
}

// Widens the box only. The line's measures and letterHeight stay those of the region's first
// piece, so the limits plan() derives from them don't shift as pieces join.
void grow(InkRegion& region, const InkBlob& blob)
{
    region.left = std::min(region.left, blob.left);
    region.top = std::min(region.top, blob.top);
    region.right = std::max(region.right, blob.right);
    region.bottom = std::max(region.bottom, blob.bottom);
    region.blobs.push_back(blob);
}

// The tenth of the heights of the words read: no letter of the page is much smaller.
double smallWordHeight(const std::vector<OcrWord>& words)
{
    std::vector<double> heights;
    heights.reserve(words.size());
    for (const OcrWord& word : words) {
        heights.push_back(word.bottom - word.top);
    }
    // The list must hold at least one word, which plan() sees to by returning early. With 25 words
    // this is index 2, the third smallest height; with fewer than ten it is the smallest.
    const auto tenth = heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 10);
    std::nth_element(heights.begin(), tenth, heights.end());
    return *tenth;
}

// Each doubtful word with its close neighbours on its line (groups that meet become one), and
// the ink within their boxes.
void planRereads(const std::vector<InkBlob>& blobs, const std::vector<OcrWord>& words, double speck,
    std::vector<OcrSecondLook::Reread>& rereads)
{
    std::vector<int> group(words.size(), -1);
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].confidence >= OcrSecondLook::kDoubtful || group[i] >= 0) {
            continue;
        }
        std::vector<std::size_t> members {i};
        double left = words[i].left;
        double right = words[i].right;
        const double height = words[i].bottom - words[i].top;
        // The first word's height sets the reach for the whole group: at height 20, words up to 12
        // pixels away join. The floor of 1 keeps some reach for a box without height.
        const double reach = OcrSecondLook::kJoinGap * std::max(height, 1.0);
        // A word that joins may bring one passed over earlier within reach, so the passes repeat
        // until one adds nothing. No word joins twice, which ends the loop.
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t j = 0; j < words.size(); ++j) {
                const OcrWord& other = words[j];
                if (std::find(members.begin(), members.end(), j) != members.end()
                    || std::fabs(other.baseline - words[i].baseline) > 0.25 * height
                    || other.left > right + reach || other.right < left - reach) {
                    continue;
                }
                members.push_back(j);
                left = std::min(left, other.left);
                right = std::max(right, other.right);
                grew = true;
            }
        }
        // Groups that meet become one.
        int into = -1;
        for (const std::size_t member : members) {
            into = into < 0 ? group[member] : into;
        }
        if (into < 0) {
            into = static_cast<int>(groups.size());
            groups.emplace_back();
        }
        for (const std::size_t member : members) {
            // Words that already have a group are left where they are, so no word is listed in two
            // rereads.
            if (group[member] < 0) {
                group[member] = into;
                groups[static_cast<std::size_t>(into)].push_back(member);
            }
        }
    }
    for (std::vector<std::size_t>& members : groups) {
        std::sort(members.begin(), members.end());
        const OcrWord& first = words[members.front()];
        OcrSecondLook::Reread reread;
        InkRegion& region = reread.region;
        // Rounded outwards so that the whole-pixel box holds the words' fractional ones: 10.4 to
        // 20.2 becomes 10 to 21.
        region.left = static_cast<int>(std::floor(first.left));
        region.top = static_cast<int>(std::floor(first.top));
        region.right = static_cast<int>(std::ceil(first.right));
        region.bottom = static_cast<int>(std::ceil(first.bottom));
        for (const std::size_t member : members) {
            const OcrWord& word = words[member];
            region.left = std::min(region.left, static_cast<int>(std::floor(word.left)));
            region.top = std::min(region.top, static_cast<int>(std::floor(word.top)));
            region.right = std::max(region.right, static_cast<int>(std::ceil(word.right)));
            region.bottom = std::max(region.bottom, static_cast<int>(std::ceil(word.bottom)));
        }
        region.lineTop = first.lineTop;
        region.lineBottom = first.lineBottom;
        region.baseline = first.baseline;
        region.letterHeight = first.bottom - first.top;
        // Goes through all the ink, not just the unread, because the new image must show the
        // doubtful words' own letters too.
        for (const InkBlob& blob : blobs) {
            const double x = (blob.left + blob.right) / 2.0;
            const double y = (blob.top + blob.bottom) / 2.0;
            if (x >= region.left - 1 && x <= region.right + 1 && y >= region.top - 1
                && y <= region.bottom + 1 && std::max(blob.width(), blob.height()) >= speck) {
                region.blobs.push_back(blob);
            }
        }
        if (!region.blobs.empty()) {
            reread.words = std::move(members);
            rereads.push_back(std::move(reread));
        }
    }
}

} // namespace

// The order matters: letters form regions, marks then join them, and the bars come last, since a
// bar taken into a region as a minus sign is no lone dash.
OcrSecondLook::Plan OcrSecondLook::plan(
    const std::vector<InkBlob>& blobs, const std::vector<OcrWord>& words)
{
    Plan plan;
    // Without words there is no line to place ink on and no height to measure it by.
    if (words.empty()) {
        return plan;
    }
    // Pieces too small to be a mark of the smallest print here are specks.
    const double speck = OcrMarks::kLeastMark * smallWordHeight(words);
    std::vector<InkBlob> unread;
    for (const InkBlob& blob : blobs) {
        if (std::max(blob.width(), blob.height()) >= speck
            && std::none_of(words.begin(), words.end(),
                [&](const OcrWord& word) { return covers(word, blob); })) {
            unread.push_back(blob);
        }
    }

    std::vector<OnLine> letters;
    std::vector<OnLine> bars;
    for (const InkBlob& blob : unread) {
        const OcrWord* neighbour = lineNeighbour(words, blob);
        if (neighbour == nullptr) {
            continue;
        }
        const double height = neighbour->bottom - neighbour->top;
        const double lineHeight = OcrMarks::lineHeightAt(words, *neighbour);
        // Page coordinates grow downwards, so a bar's middle must lie above the baseline: by 6 to
        // 16.8 pixels at a line height of 40, which shuts out a stroke on the baseline. Such a bar
        // is at most 8 pixels high and 8 to 56 long.
        const double middle = (blob.top + blob.bottom) / 2.0;
        // Beside a word 20 pixels high, a letter is 10 to 26 high and at most 30 wide. Ink that
        // passes here is not weighed as a bar.
        if (blob.height() >= kLeastHeight * height && blob.height() <= kMostHeight * height
            && blob.width() <= kMostWidth * height) {
            letters.push_back({blob, neighbour, lineHeight});
        } else if (blob.height() <= 0.2 * lineHeight && blob.width() >= 2.5 * blob.height()
            && blob.width() >= kShortestDash * lineHeight
            && blob.width() <= kLongestDash * lineHeight
            && middle >= neighbour->baseline - 0.42 * lineHeight
            && middle <= neighbour->baseline - 0.15 * lineHeight) {
            bars.push_back({blob, neighbour, lineHeight});
        }
    }

    // Letters of one line close together make one word, read together.
    std::sort(letters.begin(), letters.end(),
        [](const OnLine& a, const OnLine& b) { return a.blob.left < b.blob.left; });
    // Taken from left to right, so the gap to a region's right edge is enough to tell whether a
    // letter is near; a letter that overlaps the region has a negative gap and passes.
    for (const OnLine& letter : letters) {
        InkRegion* joined = nullptr;
        for (InkRegion& region : plan.regions) {
            const int shared = std::min(region.bottom, letter.blob.bottom)
                - std::max(region.top, letter.blob.top);
            const double gap = letter.blob.left - region.right;
            // At least half the smaller height must be shared, which keeps lines apart. A region
            // from 100 to 120 and a letter from 112 to 130 share 8 of the 9 pixels needed, so the
            // letter starts a region of its own.
            if (shared >= 0.5 * std::min(region.bottom - region.top, letter.blob.height())
                && gap <= kJoinGap * region.letterHeight) {
                joined = &region;
                break;
            }
        }
        if (joined == nullptr) {
            plan.regions.push_back(regionOf(letter));
        } else {
            grow(*joined, letter.blob);
        }
    }
    // The marks of each word (points, commas, a minus sign): unread pieces beside and among
    // its letters.
    std::vector<bool> taken(unread.size(), false);
    for (InkRegion& region : plan.regions) {
        const double reach = 0.5 * region.letterHeight;
        // The box is copied before the loop because grow() widens it: measured from the live box,
        // each mark taken in could draw in others further out.
        const int left = region.left;
        const int right = region.right;
        const int top = region.top;
        const int bottom = region.bottom;
        for (std::size_t i = 0; i < unread.size(); ++i) {
            const InkBlob& blob = unread[i];
            // There is more room below than above, for the tails of commas. At a letter height of
            // 20 a mark may stand 10 pixels out to either side, 2 above and 6 below.
            const bool inside = blob.left >= left - reach && blob.right <= right + reach
                && blob.top >= top - 0.1 * region.letterHeight
                && blob.bottom <= bottom + 0.3 * region.letterHeight;
            if (inside && !taken[i]
                && std::max(blob.width(), blob.height())
                    >= OcrMarks::kLeastMark * region.letterHeight) {
                taken[i] = true;
                // The unread ink still includes the letters, so a region meets its own pieces
                // again here; the corner tells them apart, and no piece is stored twice.
                if (std::none_of(region.blobs.begin(), region.blobs.end(), [&](const InkBlob& b) {
                        return b.left == blob.left && b.top == blob.top;
                    })) {
                    grow(region, blob);
                }
            }
        }
    }
    planRereads(blobs, words, speck, plan.rereads);
    // Lone dashes.
    for (const OnLine& bar : bars) {
        // A bar that belongs to a region will be read with it; making a dash of it as well would
        // put the same ink on the page twice.
        const bool inWord = std::any_of(
            plan.regions.begin(), plan.regions.end(), [&](const InkRegion& region) {
                return std::any_of(region.blobs.begin(), region.blobs.end(), [&](const InkBlob& b) {
                    return b.left == bar.blob.left && b.top == bar.blob.top;
                });
            });
        if (inWord) {
            continue;
        }
        OcrWord dash;
        dash.text = OcrMarks::dashOfLength(bar.blob.width(), bar.lineHeight);
        dash.left = bar.blob.left;
        dash.top = bar.blob.top;
        dash.right = bar.blob.right;
        dash.bottom = bar.blob.bottom;
        dash.lineTop = bar.neighbour->lineTop;
        dash.lineBottom = bar.neighbour->lineBottom;
        dash.baseline = bar.neighbour->baseline;
        dash.confidence = kDashConfidence;
        plan.dashes.push_back(std::move(dash));
    }
    return plan;
}

bool OcrSecondLook::readsBetter(
    const Reread& reread, const std::vector<OcrWord>& first, const std::vector<OcrWord>& again)
{
    if (again.empty()) {
        return false;
    }
    float leastBefore = 100;
    for (const std::size_t i : reread.words) {
        leastBefore = std::min(leastBefore, first[i].confidence);
    }
    double covered = 0;
    for (const OcrWord& word : again) {
        // One weak word rejects the whole new reading. If the least sure word before had 35, each
        // new one needs 60, as 45 would still be doubtful; if it had 55, each needs 65.
        if (word.confidence < leastBefore + kSurer || word.confidence < kDoubtful) {
            return false;
        }
        covered += word.right - word.left;
    }
    // The words' own widths are summed without the gaps between them. A region 100 pixels wide
    // needs 80 pixels of words, so a reading that lost much of the ink does not replace the first.
    return covered >= kCover * (reread.region.right - reread.region.left);
}

// A letter height of 20 gives a margin of 20 pixels, and one of 5 gives the least, 8.
int OcrSecondLook::padOf(const InkRegion& region)
{
    return std::max(kLeastPad, static_cast<int>(std::lround(kPadHeights * region.letterHeight)));
}

GreyImage OcrSecondLook::imageOf(const GreyImage& page, const InkRegion& region)
{
    const int pad = padOf(region);
    GreyImage image;
    image.width = region.right - region.left + 2 * pad;
    image.height = region.bottom - region.top + 2 * pad;
    image.stride = image.width;
    image.dpi = page.dpi;
    image.pixels.assign(
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 255);
    // Each piece with a pixel of its edge, where the grey of its outline lies.
    for (const InkBlob& blob : region.blobs) {
        // Clipped to the page, so that no pixel outside it is read, and to the new image, so that
        // none is written outside that.
        const int top = std::max({0, blob.top - 1, region.top - pad});
        const int bottom = std::min({page.height, blob.bottom + 1, region.bottom + pad});
        const int left = std::max({0, blob.left - 1, region.left - pad});
        const int right = std::min({page.width, blob.right + 1, region.right + pad});
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                // Column region.left of the page lands at column pad: with left 300 and a pad of
                // 20, page column 299 goes to 19. placed() undoes this shift.
                image.pixels[static_cast<std::size_t>(y - region.top + pad)
                        * static_cast<std::size_t>(image.stride)
                    + static_cast<std::size_t>(x - region.left + pad)]
                    = page.pixels[static_cast<std::size_t>(y)
                            * static_cast<std::size_t>(page.stride)
                        + static_cast<std::size_t>(x)];
            }
        }
    }
    return image;
}

OcrWord OcrSecondLook::placed(const InkRegion& region, OcrWord word)
{
    const double dx = region.left - padOf(region);
    const double dy = region.top - padOf(region);
    word.left += dx;
    word.right += dx;
    word.top += dy;
    word.bottom += dy;
    // The line's box is stretched where needed to hold the word, while the baseline is the
    // region's, so the word lines up with those read on its line before.
    word.lineTop = std::min(word.top, region.lineTop);
    word.lineBottom = std::max(word.bottom, region.lineBottom);
    word.baseline = region.baseline;
    return word;
}

} // namespace sw
