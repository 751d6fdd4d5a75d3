/*
 * Turns a shaded area into black text on white and merges the words read from it into the page's.
 * imageOf() finds the area's two greys with greysOf(), stretches the pixels between them, removes
 * rules with clearRules(), and gives an empty image as soon as a check fails. addRead() then
 * shifts the words read on that image back to the page and settles which stay where old and new
 * overlap. It works out the margin and the clipped corner again by itself, so it needs the same
 * area and dpi as imageOf().
 */
#include "ocr/OcrShading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace sw {

namespace {

// Set well above the middle grey so that a rule's pale fringe is traced and cleared with it; the
// fringe would otherwise stay behind as thin ink.
constexpr std::uint8_t kNearWhite = 224;

// The area's two greys, by Otsu's threshold of its own pixels: the means of the darker
// class and of the lighter one, and the share of the darker.
struct Greys {
    double dark = 0;
    double light = 0;
    double darkShare = 0;
};

// Tries each threshold t, with greys up to t as the dark class, and keeps the one that parts the
// classes best. The area must lie within the page. An area of a single grey leaves the result all
// zero, which the contrast check in imageOf() turns away.
Greys greysOf(const GreyImage& page, const FilledArea& area)
{
    std::array<double, 256> counts {};
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint8_t* row = page.pixels.data() + static_cast<std::ptrdiff_t>(y) * page.stride;
        for (int x = area.left; x < area.right; ++x) {
            counts[row[x]] += 1;
        }
    }
    double total = 0;
    double sum = 0;
    for (int v = 0; v < 256; ++v) {
        total += counts[static_cast<std::size_t>(v)];
        sum += v * counts[static_cast<std::size_t>(v)];
    }
    Greys best;
    double bestSpread = -1;
    double below = 0;
    double belowSum = 0;
    for (int t = 0; t < 255; ++t) {
        below += counts[static_cast<std::size_t>(t)];
        belowSum += t * counts[static_cast<std::size_t>(t)];
        const double above = total - below;
        if (below <= 0 || above <= 0) {
            continue;
        }
        const double dark = belowSum / below;
        const double light = (sum - belowSum) / above;
        // With 900 pixels of grey 100 and 100 of grey 250, each t from 100 to 249 gives 900 * 100
        // * 150 * 150; the first is kept, with a dark share of 0.9.
        const double spread = below * above * (light - dark) * (light - dark);
        if (spread > bestSpread) {
            bestSpread = spread;
            best = {dark, light, below / total};
        }
    }
    return best;
}

// Clears the pieces of ink (4-connected, their soft edges too: anything not near white) that
// reach the edge of the image's middle width x height (pad around it) and run along a side:
// rules, and the grey seam a rule leaves along the shading.
void clearRules(GreyImage& image, int pad, int width, int height, int ruleLength)
{
    // Coordinates here count from the middle's corner, without the pad. The reference lets the
    // same helper read a pixel and clear it.
    const auto at = [&](int x, int y) -> std::uint8_t& {
        return image
            .pixels[static_cast<std::size_t>(y + pad) * static_cast<std::size_t>(image.stride)
                + static_cast<std::size_t>(x + pad)];
    };
    const auto isInk = [&](int x, int y) { return at(x, y) < kNearWhite; };
    std::vector<std::uint8_t> seen(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const auto index = [&](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width)
            + static_cast<std::size_t>(x);
    };
    std::vector<std::pair<int, int>> piece;
    std::vector<std::pair<int, int>> todo;
    // Traces one piece with a stack of its own rather than by recursion, which a large piece could
    // drive too deep. Pixels are marked as they are pushed, so none is queued twice.
    const auto visit = [&](int sx, int sy) {
        if (!isInk(sx, sy) || seen[index(sx, sy)] != 0) {
            return;
        }
        piece.clear();
        todo.assign(1, {sx, sy});
        seen[index(sx, sy)] = 1;
        int left = sx;
        int right = sx;
        int top = sy;
        int bottom = sy;
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            piece.emplace_back(x, y);
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            const std::array<std::pair<int, int>, 4> next {
                {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}};
            for (const auto& [nx, ny] : next) {
                if (nx >= 0 && ny >= 0 && nx < width && ny < height && seen[index(nx, ny)] == 0
                    && isInk(nx, ny)) {
                    seen[index(nx, ny)] = 1;
                    todo.emplace_back(nx, ny);
                }
            }
        }
        const int across = right - left + 1;
        const int down = bottom - top + 1;
        // In an area of 300 by 60 pixels at 300 dpi, a piece is a rule from 75 pixels in either
        // direction, or from 54 down. A cut letter 30 wide and 40 high stays.
        const bool rule = across >= OcrShading::kRuleShare * width
            || down >= OcrShading::kRuleShare * height || across >= ruleLength
            || down >= ruleLength;
        if (rule) {
            for (const auto& [x, y] : piece) {
                at(x, y) = 255;
            }
        }
    };
    // Pieces are traced from the border only, so ink that does not reach it is left alone, however
    // long it is.
    for (int x = 0; x < width; ++x) {
        visit(x, 0);
        visit(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        visit(0, y);
        visit(width - 1, y);
    }
}

double overlap(const OcrWord& a, const OcrWord& b)
{
    const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
    const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    if (across <= 0 || down <= 0) {
        return 0;
    }
    // Measured against the smaller box, so a short word lying wholly within a long one counts as
    // 1. A box without area counts as 0 and avoids a division by zero.
    const double smaller = std::min(
        (a.right - a.left) * (a.bottom - a.top), (b.right - b.left) * (b.bottom - b.top));
    return smaller > 0 ? across * down / smaller : 0;
}

} // namespace

// At 300 dpi this is 30 pixels; at 72 dpi it would be 7, so the least, 8, holds.
int OcrShading::padOf(int dpi)
{
    return std::max(8, static_cast<int>(std::lround(kPad * dpi)));
}

GreyImage OcrShading::imageOf(const GreyImage& page, const FilledArea& area)
{
    GreyImage image;
    const int dpi = page.dpi > 0 ? page.dpi : 300;
    // Clipped first, because the loops below read the page's pixels unchecked. An area wholly off
    // the page ends up with no positive width or height and fails the size check.
    const FilledArea inside {std::max(0, area.left), std::max(0, area.top),
        std::min(page.width, area.right), std::min(page.height, area.bottom)};
    const int width = inside.right - inside.left;
    const int height = inside.bottom - inside.top;
    const double leastSide = kLeastSide * dpi;
    if (page.empty() || width < leastSide || height < leastSide) {
        return image;
    }
    const Greys greys = greysOf(page, inside);
    // Also keeps the range divided by below well away from zero.
    if (greys.light - greys.dark < kLeastContrast) {
        return image;
    }
    // The text is the smaller of the two greys: dark on light shading, or light on dark.
    const bool lightText = greys.darkShare > 0.5;
    const double textShare = lightText ? 1 - greys.darkShare : greys.darkShare;
    if (textShare < kLeastText || textShare > kMostText) {
        return image;
    }
    const int pad = padOf(dpi);
    image.width = width + 2 * pad;
    image.height = height + 2 * pad;
    image.stride = image.width;
    image.dpi = dpi;
    image.pixels.assign(
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 255);
    // Each pixel between the two greys stretched over black to white (the letters' soft edges
    // stay), the text black.
    const double range = greys.light - greys.dark;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = page.pixels.data()
            + static_cast<std::ptrdiff_t>(y + inside.top) * page.stride + inside.left;
        std::uint8_t* to
            = image.pixels.data() + static_cast<std::ptrdiff_t>(y + pad) * image.stride + pad;
        for (int x = 0; x < width; ++x) {
            // With greys 100 and 250 and light text, a pixel of 250 becomes 0, one of 100 becomes
            // 255 and one of 175 becomes 128. Pixels beyond the two means are clamped.
            const double level
                = lightText ? (greys.light - from[x]) / range : (from[x] - greys.dark) / range;
            to[x] = static_cast<std::uint8_t>(std::lround(255 * std::clamp(level, 0.0, 1.0)));
        }
    }
    // Must follow the stretching, since clearRules() takes dark pixels for ink, and come before
    // the count, or a rule could pass for text.
    clearRules(image, pad, width, height, static_cast<int>(std::lround(kRuleLength * dpi)));
    // What is left must be text, not specks.
    std::size_t ink = 0;
    for (const std::uint8_t level : image.pixels) {
        ink += level < 128 ? 1 : 0;
    }
    if (static_cast<double>(ink) < kLeastText * width * height) {
        return {};
    }
    return image;
}

void OcrShading::addRead(
    const FilledArea& area, int dpi, std::vector<OcrWord> read, std::vector<OcrWord>& words)
{
    const int pad = padOf(dpi > 0 ? dpi : 300);
    // The corner is clipped as in imageOf(); with the raw one, words of an area that starts left
    // of or above the page would land too far out.
    const double dx = std::max(0, area.left) - pad;
    const double dy = std::max(0, area.top) - pad;
    // New words are compared only with those present at the start, so words of one reading don't
    // shut each other out. Appending leaves these indices valid.
    const std::size_t first = words.size();
    std::vector<bool> replaced(first, false);
    for (OcrWord& word : read) {
        if (word.confidence < kLeastConfidence) {
            continue;
        }
        word.left += dx;
        word.right += dx;
        word.top += dy;
        word.bottom += dy;
        word.lineTop += dy;
        word.lineBottom += dy;
        word.baseline += dy;
        // A word of the page's reading where this one stands keeps its place unless it was
        // read with doubt (from the shading's black, as a rule) and this one is surer.
        bool taken = false;
        std::vector<std::size_t> doubtful;
        for (std::size_t i = 0; i < first && !taken; ++i) {
            // A word already replaced no longer blocks, so several new words can take the place of
            // one garbled word.
            if (replaced[i] || overlap(word, words[i]) <= kOverlap) {
                continue;
            }
            // A page word read at 45 gives way to a new one at 80; one at 70 stays even against
            // 95, and one at 55 stays against 52.
            if (words[i].confidence < kDoubtful && words[i].confidence < word.confidence) {
                doubtful.push_back(i);
            } else {
                taken = true;
            }
        }
        if (!taken) {
            // The doubtful words are given up only once no other word blocks the new one;
            // otherwise they would vanish with nothing in their place.
            for (const std::size_t i : doubtful) {
                replaced[i] = true;
            }
            words.push_back(std::move(word));
        }
    }
    std::size_t index = 0;
    // Erased in one go at the end, so the indices in replaced hold until then. The counter is
    // captured by reference, so it stays shared if the predicate is copied.
    std::erase_if(words, [&](const OcrWord&) {
        const std::size_t i = index++;
        return i < first && replaced[i];
    });
}

} // namespace sw
