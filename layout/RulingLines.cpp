#include "layout/RulingLines.h"

#include "foundation/LxArray.h"
#include "layout/Lx_TextInfo.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

// A line and a line down meet when each reaches within this of the other.
constexpr double kTouch = 2.0;
// Where an underline or a strike-through lies, in font sizes from the baseline (down).
constexpr double kDecorationAbove = 0.5;
constexpr double kDecorationBelow = 0.45;
// A decoration stays within its string, give or take this (points).
constexpr double kDecorationOverhang = 1.5;
// Pieces on one line: baselines within this many font sizes; pieces of one phrase: at most
// this many font sizes apart (a word space is less).
constexpr double kSameBaselineEms = 0.25;
constexpr double kPhraseGapEms = 1.0;
// Fills beside each other share their top and bottom within this.
constexpr double kTileEdges = 1.5;

bool isFinite(const PageShape& s)
{
    return std::isfinite(s.left) && std::isfinite(s.top) && std::isfinite(s.right)
        && std::isfinite(s.bottom);
}

bool isWhite(const RgbColour& c)
{
    return c.red >= RulingLines::kWhite && c.green >= RulingLines::kWhite
        && c.blue >= RulingLines::kWhite;
}

// The line a thin box draws along its longer side.
void addLineOf(const PageShape& s, std::vector<RulingLine>& across, std::vector<RulingLine>& down)
{
    if (s.width() >= s.height()) {
        across.push_back({(s.top + s.bottom) / 2, s.left, s.right});
    } else {
        down.push_back({(s.left + s.right) / 2, s.top, s.bottom});
    }
}

void addEdgesOf(const PageShape& s, std::vector<RulingLine>& across, std::vector<RulingLine>& down)
{
    across.push_back({s.top, s.left, s.right});
    across.push_back({s.bottom, s.left, s.right});
    down.push_back({s.left, s.top, s.bottom});
    down.push_back({s.right, s.top, s.bottom});
}

// The backgrounds that tile like cells: each one with another beside it.
void addTiledEdges(
    std::vector<PageShape> fills, std::vector<RulingLine>& across, std::vector<RulingLine>& down)
{
    std::sort(fills.begin(), fills.end(), [](const PageShape& a, const PageShape& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    std::vector<bool> tiled(fills.size(), false);
    // Cells of one row sort next to each other; a few places on covers tops that differ by
    // a hair.
    constexpr std::size_t kLookAhead = 4;
    for (std::size_t i = 0; i < fills.size(); ++i) {
        for (std::size_t j = i + 1; j < fills.size() && j <= i + kLookAhead; ++j) {
            const PageShape& a = fills[i];
            const PageShape& b = fills[j];
            if (std::fabs(a.top - b.top) > kTileEdges) {
                break;
            }
            const double gap = std::max(b.left - a.right, a.left - b.right);
            if (std::fabs(a.bottom - b.bottom) <= kTileEdges && gap >= RulingLines::kMinTileGap
                && gap <= RulingLines::kTileGap) {
                tiled[i] = true;
                tiled[j] = true;
            }
        }
    }
    for (std::size_t i = 0; i < fills.size(); ++i) {
        if (tiled[i]) {
            addEdgesOf(fills[i], across, down);
        }
    }
}

// Removes the page's frame: the outermost lines both ways, when each pair reaches over most
// of the page.
void dropFrame(std::vector<RulingLine>& across, std::vector<RulingLine>& down, double pageWidth,
    double pageHeight)
{
    if (pageWidth <= 0 || pageHeight <= 0) {
        return;
    }
    const auto longest = [](std::vector<RulingLine>& lines, double least) {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].length() >= least) {
                found.push_back(i);
            }
        }
        return found;
    };
    const std::vector<std::size_t> wide = longest(across, RulingLines::kFrameShare * pageWidth);
    const std::vector<std::size_t> tall = longest(down, RulingLines::kFrameShare * pageHeight);
    if (wide.size() < 2 || tall.size() < 2) {
        return;
    }
    // The lists are sorted by position: the first and last of each are the outermost. A line
    // that ends on the frame makes it a table's border (a table as large as the page).
    const RulingLine& top = across[wide.front()];
    const RulingLine& bottom = across[wide.back()];
    const RulingLine& left = down[tall.front()];
    const RulingLine& right = down[tall.back()];
    const auto endsOn = [](const RulingLine& line, double start, double end) {
        return std::fabs(line.start - start) <= kTouch || std::fabs(line.end - end) <= kTouch;
    };
    for (std::size_t i = 0; i < across.size(); ++i) {
        if (i != wide.front() && i != wide.back()
            && endsOn(across[i], left.position, right.position)) {
            return;
        }
    }
    for (std::size_t i = 0; i < down.size(); ++i) {
        if (i != tall.front() && i != tall.back()
            && endsOn(down[i], top.position, bottom.position)) {
            return;
        }
    }
    across.erase(across.begin() + static_cast<std::ptrdiff_t>(wide.back()));
    across.erase(across.begin() + static_cast<std::ptrdiff_t>(wide.front()));
    down.erase(down.begin() + static_cast<std::ptrdiff_t>(tall.back()));
    down.erase(down.begin() + static_cast<std::ptrdiff_t>(tall.front()));
}

// Whether a line down meets the line across.
bool metByLineDown(const RulingLine& line, const std::vector<RulingLine>& down)
{
    auto it = std::lower_bound(down.begin(), down.end(), line.start - kTouch,
        [](const RulingLine& d, double x) { return d.position < x; });
    for (; it != down.end() && it->position <= line.end + kTouch; ++it) {
        if (line.position >= it->start - kTouch && line.position <= it->end + kTouch) {
            return true;
        }
    }
    return false;
}

double baselineOf(const Lx_TextInfo& item)
{
    return item.baselineY != 0 ? item.baselineY : item.y + item.displayFontSize;
}

// A run of text on one baseline, its pieces at most a word space apart: what an underline
// or a strike-through decorates, whether it was drawn as one string or word by word.
struct Phrase {
    double left = 0;
    double right = 0;
    double baseline = 0;
    double size = 0;
};

std::vector<Phrase> phrasesOf(const LxArray* items)
{
    std::vector<const Lx_TextInfo*> pieces;
    for (std::int32_t i = 0; i < items->count(); ++i) {
        const auto* item = static_cast<const Lx_TextInfo*>(items->objectAtIndex(i));
        if (std::isfinite(baselineOf(*item)) && std::isfinite(item->x) && std::isfinite(item->width)
            && std::isfinite(item->displayFontSize)) {
            pieces.push_back(item);
        }
    }
    std::sort(pieces.begin(), pieces.end(),
        [](const Lx_TextInfo* a, const Lx_TextInfo* b) { return baselineOf(*a) < baselineOf(*b); });
    std::vector<Phrase> phrases;
    std::size_t first = 0;
    while (first < pieces.size()) {
        // The pieces of one line...
        const double size = pieces[first]->displayFontSize;
        std::size_t last = first + 1;
        while (last < pieces.size()
            && baselineOf(*pieces[last]) - baselineOf(*pieces[first]) <= kSameBaselineEms * size) {
            ++last;
        }
        std::sort(pieces.begin() + static_cast<std::ptrdiff_t>(first),
            pieces.begin() + static_cast<std::ptrdiff_t>(last),
            [](const Lx_TextInfo* a, const Lx_TextInfo* b) { return a->x < b->x; });
        // ...in runs a word space apart at most.
        for (std::size_t i = first; i < last; ++i) {
            const Lx_TextInfo& piece = *pieces[i];
            if (i > first
                && piece.x - phrases.back().right <= kPhraseGapEms * phrases.back().size) {
                phrases.back().right = std::max(phrases.back().right, piece.right());
                phrases.back().size = std::max(phrases.back().size, piece.displayFontSize);
            } else {
                phrases.push_back(
                    {piece.x, piece.right(), baselineOf(piece), piece.displayFontSize});
            }
        }
        first = last;
    }
    std::sort(phrases.begin(), phrases.end(),
        [](const Phrase& a, const Phrase& b) { return a.baseline < b.baseline; });
    return phrases;
}

// Drops the lines across that decorate one string or one phrase.
void dropDecorations(
    std::vector<RulingLine>& across, const std::vector<RulingLine>& down, const LxArray* items)
{
    if (items == nullptr || items->count() == 0 || across.empty()) {
        return;
    }
    const std::vector<Phrase> phrases = phrasesOf(items);
    double largestSize = 0;
    for (const Phrase& phrase : phrases) {
        largestSize = std::max(largestSize, phrase.size);
    }
    const double reach = kDecorationAbove * largestSize;
    const auto decorates = [&](const RulingLine& line) {
        auto it = std::lower_bound(phrases.begin(), phrases.end(), line.position - reach,
            [](const Phrase& phrase, double y) { return phrase.baseline < y; });
        for (; it != phrases.end() && it->baseline <= line.position + reach; ++it) {
            const double below = line.position - it->baseline;
            if (below >= -kDecorationAbove * it->size && below <= kDecorationBelow * it->size
                && line.start >= it->left - kDecorationOverhang
                && line.end <= it->right + kDecorationOverhang) {
                return true;
            }
        }
        return false;
    };
    std::erase_if(across,
        [&](const RulingLine& line) { return decorates(line) && !metByLineDown(line, down); });
}

} // namespace

std::vector<RulingLine> RulingLines::merge(std::vector<RulingLine> pieces)
{
    std::sort(pieces.begin(), pieces.end(), [](const RulingLine& a, const RulingLine& b) {
        return a.position != b.position ? a.position < b.position : a.start < b.start;
    });
    std::vector<RulingLine> lines;
    std::size_t first = 0;
    while (first < pieces.size()) {
        // Pieces at one position (each within kSameLine of the one before)...
        std::size_t last = first + 1;
        while (last < pieces.size()
            && pieces[last].position - pieces[last - 1].position <= kSameLine) {
            ++last;
        }
        std::sort(pieces.begin() + static_cast<std::ptrdiff_t>(first),
            pieces.begin() + static_cast<std::ptrdiff_t>(last),
            [](const RulingLine& a, const RulingLine& b) { return a.start < b.start; });
        // ...join where they meet or nearly; the line lies where most of its length does.
        std::size_t i = first;
        while (i < last) {
            RulingLine line = pieces[i];
            double weighted = pieces[i].position * std::max(pieces[i].length(), 0.01);
            double weight = std::max(pieces[i].length(), 0.01);
            std::size_t j = i + 1;
            while (j < last && pieces[j].start <= line.end + kJoinGap) {
                line.end = std::max(line.end, pieces[j].end);
                weighted += pieces[j].position * std::max(pieces[j].length(), 0.01);
                weight += std::max(pieces[j].length(), 0.01);
                ++j;
            }
            line.position = weighted / weight;
            if (line.length() >= kMinLength) {
                lines.push_back(line);
            }
            i = j;
        }
        first = last;
    }
    std::sort(lines.begin(), lines.end(), [](const RulingLine& a, const RulingLine& b) {
        return a.position != b.position ? a.position < b.position : a.start < b.start;
    });
    return lines;
}

RulingLines RulingLines::find(
    const std::vector<PageShape>& shapes, const LxArray* items, double pageWidth, double pageHeight)
{
    std::vector<RulingLine> across;
    std::vector<RulingLine> down;
    std::vector<PageShape> backgrounds;
    for (const PageShape& shape : shapes) {
        if (!isFinite(shape) || isWhite(shape.colour)) {
            continue;
        }
        const double thickness = std::min(shape.width(), shape.height());
        const double length = std::max(shape.width(), shape.height());
        if (thickness > kMaxThickness) {
            backgrounds.push_back(shape);
        } else if (length > (shape.kind == PageShape::Kind::FilledBox ? 2 : 1) * thickness) {
            // A dot, or a small filled square (a bullet), is no line.
            addLineOf(shape, across, down);
        }
    }
    addTiledEdges(std::move(backgrounds), across, down);

    RulingLines found;
    found.across = merge(std::move(across));
    found.down = merge(std::move(down));
    dropFrame(found.across, found.down, pageWidth, pageHeight);
    dropDecorations(found.across, found.down, items);
    return found;
}

} // namespace sw
