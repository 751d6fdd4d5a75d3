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

// The pieces of binary's ink that hold a run of at least length pixels in the direction.
void appendLines(
    Pix* binary, bool across, int length, double maxThickness, std::vector<OcrLine>& lines)
{
    const PixRef runs(across ? pixOpenBrick(nullptr, binary, length, 1)
                             : pixOpenBrick(nullptr, binary, 1, length));
    if (!runs) {
        return;
    }
    Pixa* found = nullptr;
    const std::unique_ptr<Boxa, BoxaFree> boxes(pixConnComp(runs.get(), &found, 8));
    const std::unique_ptr<Pixa, PixaFree> pieces(found);
    if (!boxes || !pieces) {
        return;
    }
    const int count = boxaGetCount(boxes.get());
    for (int i = 0; i < count; ++i) {
        l_int32 x = 0;
        l_int32 y = 0;
        l_int32 w = 0;
        l_int32 h = 0;
        if (boxaGetBoxGeometry(boxes.get(), i, &x, &y, &w, &h) != 0) {
            continue;
        }
        const int along = across ? w : h;
        if (along < length) {
            continue;
        }
        l_int32 ink = 0;
        const PixRef piece(pixaGetPix(pieces.get(), i, L_CLONE));
        if (!piece || pixCountPixels(piece.get(), &ink, nullptr) != 0) {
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

} // namespace

std::vector<OcrLine> OcrRulings::find(Pix* binary, int dpi)
{
    std::vector<OcrLine> lines;
    if (binary == nullptr || pixGetDepth(binary) != 1 || dpi <= 0) {
        return lines;
    }
    const int length = std::max(3, static_cast<int>(std::lround(kMinLength * dpi)));
    const double maxThickness = std::max(2.0, kMaxThickness * dpi);
    appendLines(binary, true, length, maxThickness, lines);
    appendLines(binary, false, length, maxThickness, lines);
    std::sort(lines.begin(), lines.end(), [](const OcrLine& a, const OcrLine& b) {
        if (a.across != b.across) {
            return a.across;
        }
        return a.position != b.position ? a.position < b.position : a.start < b.start;
    });
    return lines;
}

} // namespace sw
