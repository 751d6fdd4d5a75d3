#include "ocr/OcrRulings.h"

#include "ocr/LeptonicaImages.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

struct BoxaFree {
    void operator()(Boxa* boxes) const { boxaDestroy(&boxes); }
};
struct PixaFree {
    void operator()(Pixa* pieces) const { pixaDestroy(&pieces); }
};

// An 8-connected piece of a 1-bit image's ink: its bounding box and its pixel count.
struct Piece {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int ink = 0;
};

// The pieces of image's ink whose box and count Leptonica gives (none where it cannot work).
std::vector<Piece> piecesOf(Pix* image)
{
    std::vector<Piece> found;
    Pixa* pixa = nullptr;
    const std::unique_ptr<Boxa, BoxaFree> boxes(pixConnComp(image, &pixa, 8));
    const std::unique_ptr<Pixa, PixaFree> pieces(pixa);
    if (!boxes || !pieces) {
        return found;
    }
    const int count = boxaGetCount(boxes.get());
    for (int i = 0; i < count; ++i) {
        Piece piece;
        l_int32 ink = 0;
        const PixRef pix(pixaGetPix(pieces.get(), i, L_CLONE));
        if (boxaGetBoxGeometry(boxes.get(), i, &piece.x, &piece.y, &piece.w, &piece.h) != 0 || !pix
            || pixCountPixels(pix.get(), &ink, nullptr) != 0) {
            continue;
        }
        piece.ink = ink;
        found.push_back(piece);
    }
    return found;
}

// The pieces of binary's ink that hold a run of at least length pixels in the direction,
// outside the solid areas.
void appendLines(Pix* binary, Pix* solids, bool across, int length, double maxThickness,
    std::vector<OcrLine>& lines)
{
    const PixRef runs(across ? pixOpenBrick(nullptr, binary, length, 1)
                             : pixOpenBrick(nullptr, binary, 1, length));
    if (!runs) {
        return;
    }
    // Rules that meet a shaded cell (black once binarised) would be one piece with it, and
    // too thick for a line: they end at its edge instead.
    if (solids != nullptr) {
        pixSubtract(runs.get(), runs.get(), solids);
    }
    for (const auto& [x, y, w, h, ink] : piecesOf(runs.get())) {
        const int along = across ? w : h;
        if (along < length) {
            continue;
        }
        // The ink per pixel of length: a line that drifts by a pixel or two down its length
        // (what straightening left) keeps its own thickness, a filled area does not.
        const double thickness = static_cast<double>(ink) / along;
        if (thickness > maxThickness) {
            continue;
        }
        OcrLine line;
        line.across = across;
        line.position = across ? y + h / 2.0 : x + w / 2.0;
        line.start = across ? x : y;
        line.end = across ? x + w : y + h;
        line.thickness = thickness;
        lines.push_back(line);
    }
}

// A filled rectangle of the page: a shaded cell, or shaded cells side by side with the rules
// between them (black on black once binarised).
using Block = FilledArea;

std::vector<Block> blocksOf(Pix* solids)
{
    std::vector<Block> blocks;
    for (const auto& [x, y, w, h, ink] : piecesOf(solids)) {
        if (ink >= OcrRulings::kBlockFill * static_cast<double>(w) * h) {
            blocks.push_back({x, y, x + w, y + h});
        }
    }
    return blocks;
}

// The lines a filled block stands for, seen from the lines that meet it: a side where
// several lines end is a cell's edge (the rules stop at the shading, whose edge carries on
// as the border), and a line that meets both sides at one height runs under it. Shading that
// no line meets (shaded rows of a table without rules) gives nothing.
void appendBlockLines(const std::vector<Block>& blocks, double reach, std::vector<OcrLine>& lines)
{
    std::vector<OcrLine> added;
    for (const Block& block : blocks) {
        for (const bool across : {true, false}) {
            const double first = across ? block.left : block.top;
            const double last = across ? block.right : block.bottom;
            const double low = across ? block.top : block.left;
            const double high = across ? block.bottom : block.right;
            std::vector<const OcrLine*> before;
            std::vector<const OcrLine*> after;
            for (const OcrLine& line : lines) {
                if (line.across != across || line.position < low - reach
                    || line.position > high + reach) {
                    continue;
                }
                if (std::fabs(line.end - first) <= reach) {
                    before.push_back(&line);
                } else if (std::fabs(line.start - last) <= reach) {
                    after.push_back(&line);
                }
            }
            const auto edge = [&](double at, const std::vector<const OcrLine*>& meeting) {
                if (meeting.size() < OcrRulings::kEdgeMeetings) {
                    return;
                }
                double thickness = 0;
                for (const OcrLine* line : meeting) {
                    thickness += line->thickness;
                }
                added.push_back(
                    {!across, at, low, high, thickness / static_cast<double>(meeting.size())});
            };
            edge(first, before);
            edge(last, after);
            for (const OcrLine* left : before) {
                for (const OcrLine* right : after) {
                    if (std::fabs(left->position - right->position) <= reach / 2) {
                        added.push_back({across, (left->position + right->position) / 2, first,
                            last, (left->thickness + right->thickness) / 2});
                        break;
                    }
                }
            }
        }
    }
    lines.insert(lines.end(), added.begin(), added.end());
}

} // namespace

std::vector<OcrLine> OcrRulings::find(Pix* binary, int dpi, std::vector<FilledArea>* filled)
{
    std::vector<OcrLine> lines;
    if (binary == nullptr || pixGetDepth(binary) != 1 || dpi <= 0) {
        return lines;
    }
    const int length = std::max(3, static_cast<int>(std::lround(kMinLength * dpi)));
    const double maxThickness = std::max(2.0, kMaxThickness * dpi);
    // What a square thicker than any line fits in: filled areas.
    const int solid = static_cast<int>(std::ceil(maxThickness)) + 3;
    const PixRef solids(pixOpenBrick(nullptr, binary, solid, solid));
    appendLines(binary, solids.get(), true, length, maxThickness, lines);
    appendLines(binary, solids.get(), false, length, maxThickness, lines);
    if (solids) {
        std::vector<Block> blocks = blocksOf(solids.get());
        appendBlockLines(blocks, solid, lines);
        if (filled != nullptr) {
            *filled = std::move(blocks);
        }
    }
    std::sort(lines.begin(), lines.end(), [](const OcrLine& a, const OcrLine& b) {
        if (a.across != b.across) {
            return a.across;
        }
        return a.position != b.position ? a.position < b.position : a.start < b.start;
    });
    return lines;
}

} // namespace sw
