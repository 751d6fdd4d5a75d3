#include "ocr/OcrSecondLook.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace sw {

namespace {

struct BoxaFree {
    void operator()(Boxa* boxa) const { boxaDestroy(&boxa); }
};
struct PixFree {
    void operator()(Pix* pix) const { pixDestroy(&pix); }
};
struct TextFree {
    void operator()(char* text) const { delete[] text; }
};

double envOr(const char* name, double fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::atof(value) : fallback;
}

struct Blob {
    int left = 0;
    int top = 0;
    int right = 0; // exclusive
    int bottom = 0; // exclusive
    bool read = false;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// The word on blob's row nearest to it: a word whose ink spans the blob's middle.
const OcrWord* rowNeighbour(const std::vector<OcrWord>& words, const Blob& blob)
{
    const double middle = (blob.top + blob.bottom) / 2.0;
    const OcrWord* best = nullptr;
    double bestGap = 0;
    for (const OcrWord& word : words) {
        if (word.top <= middle && middle <= word.bottom) {
            const double gap = std::max(word.left - blob.right, blob.left - word.right);
            if (best == nullptr || gap < bestGap) {
                best = &word;
                bestGap = gap;
            }
        }
    }
    return best;
}

struct Cluster {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    double height = 0; // the row's word height
    double lineTop = 0; // the row's line, from its word
    double lineBottom = 0;
    double baseline = 0;
    std::vector<const Blob*> blobs;
};

} // namespace

void OcrSecondLook::readUnreadInk(tesseract::TessBaseAPI& reader, Pix* grey, Pix* binary,
    std::vector<OcrWord>& words, const std::atomic<bool>& cancel)
{
    if (std::getenv("SW_SECOND") == nullptr) {
        return;
    }
    const double minShare = envOr("SW_MIN_SHARE", 0.5);
    const double maxShare = envOr("SW_MAX_SHARE", 1.3);
    const double speckShare = envOr("SW_SPECK", 0.12);
    const double joinShare = envOr("SW_JOIN", 0.6);
    const float accept = static_cast<float>(envOr("SW_ACCEPT", 40));
    const int psm = static_cast<int>(envOr("SW_PSM", 7));
    const bool debug = std::getenv("SW_DEBUG") != nullptr;

    std::unique_ptr<Boxa, BoxaFree> boxes(pixConnCompBB(binary, 8));
    if (!boxes) {
        return;
    }
    const int count = boxaGetCount(boxes.get());
    std::vector<Blob> blobs;
    blobs.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        boxaGetBoxGeometry(boxes.get(), i, &x, &y, &w, &h);
        Blob blob {x, y, x + w, y + h, false};
        const double cx = x + w / 2.0;
        const double cy = y + h / 2.0;
        for (const OcrWord& word : words) {
            if (word.left - 2 <= cx && cx <= word.right + 2 && word.top - 2 <= cy
                && cy <= word.bottom + 2) {
                blob.read = true;
                break;
            }
        }
        blobs.push_back(blob);
    }
    // Glyph-sized blobs nobody read, on rows that hold words.
    struct Glyph {
        const Blob* blob;
        double height;
        double lineTop;
        double lineBottom;
        double baseline;
    };
    std::vector<Glyph> glyphs;
    for (const Blob& blob : blobs) {
        if (blob.read) {
            continue;
        }
        const OcrWord* neighbour = rowNeighbour(words, blob);
        if (neighbour == nullptr) {
            continue;
        }
        const double height = neighbour->bottom - neighbour->top;
        if (blob.height() >= minShare * height && blob.height() <= maxShare * height
            && blob.width() <= 1.5 * height) {
            glyphs.push_back({&blob, height, neighbour->lineTop, neighbour->lineBottom,
                neighbour->baseline});
        }
    }
    std::sort(glyphs.begin(), glyphs.end(),
        [](const Glyph& a, const Glyph& b) { return a.blob->left < b.blob->left; });
    std::vector<Cluster> clusters;
    for (const Glyph& glyph : glyphs) {
        const Blob* blob = glyph.blob;
        const double height = glyph.height;
        Cluster* joined = nullptr;
        for (Cluster& cluster : clusters) {
            const int shared = std::min(cluster.bottom, blob->bottom) - std::max(cluster.top, blob->top);
            if (shared >= 0.5 * std::min(cluster.bottom - cluster.top, blob->height())
                && blob->left - cluster.right <= joinShare * height && blob->left >= cluster.left) {
                joined = &cluster;
                break;
            }
        }
        if (joined == nullptr) {
            clusters.push_back({blob->left, blob->top, blob->right, blob->bottom, height,
                glyph.lineTop, glyph.lineBottom, glyph.baseline, {}});
            joined = &clusters.back();
        }
        joined->left = std::min(joined->left, blob->left);
        joined->top = std::min(joined->top, blob->top);
        joined->right = std::max(joined->right, blob->right);
        joined->bottom = std::max(joined->bottom, blob->bottom);
        joined->blobs.push_back(blob);
    }
    // The small marks (points, commas, dashes) beside and within each cluster.
    for (Cluster& cluster : clusters) {
        const double reach = 0.5 * cluster.height;
        for (const Blob& blob : blobs) {
            if (blob.read || std::max(blob.width(), blob.height()) < speckShare * cluster.height) {
                continue;
            }
            if (blob.left >= cluster.left - reach && blob.right <= cluster.right + reach
                && blob.top >= cluster.top - 0.1 * cluster.height
                && blob.bottom <= cluster.bottom + 0.3 * cluster.height
                && std::find(cluster.blobs.begin(), cluster.blobs.end(), &blob)
                    == cluster.blobs.end()) {
                cluster.blobs.push_back(&blob);
            }
        }
    }

    const int greyWidth = pixGetWidth(grey);
    const int greyHeight = pixGetHeight(grey);
    const auto mode = reader.GetPageSegMode();
    reader.SetPageSegMode(static_cast<tesseract::PageSegMode>(psm));
    for (const Cluster& cluster : clusters) {
        if (cancel.load()) {
            break;
        }
        int left = greyWidth;
        int top = greyHeight;
        int right = 0;
        int bottom = 0;
        for (const Blob* blob : cluster.blobs) {
            left = std::min(left, blob->left);
            top = std::min(top, blob->top);
            right = std::max(right, blob->right);
            bottom = std::max(bottom, blob->bottom);
        }
        const int pad = std::max(8, static_cast<int>(cluster.height));
        const int width = right - left + 2 * pad;
        const int height = bottom - top + 2 * pad;
        std::unique_ptr<Pix, PixFree> canvas(pixCreate(width, height, 8));
        pixSetAllArbitrary(canvas.get(), 255);
        for (const Blob* blob : cluster.blobs) {
            for (int y = std::max(0, blob->top - 1); y < std::min(greyHeight, blob->bottom + 1);
                 ++y) {
                for (int x = std::max(0, blob->left - 1); x < std::min(greyWidth, blob->right + 1);
                     ++x) {
                    l_uint32 value = 0;
                    pixGetPixel(grey, x, y, &value);
                    pixSetPixel(canvas.get(), x - left + pad, y - top + pad, value);
                }
            }
        }
        pixSetResolution(canvas.get(), 300, 300);
        reader.SetImage(canvas.get());
        reader.SetSourceResolution(300);
        if (reader.Recognize(nullptr) != 0) {
            continue;
        }
        std::unique_ptr<tesseract::ResultIterator> it(reader.GetIterator());
        if (!it) {
            continue;
        }
        do {
            std::unique_ptr<char, TextFree> text(it->GetUTF8Text(tesseract::RIL_WORD));
            int l = 0;
            int t = 0;
            int r = 0;
            int b = 0;
            if (!text || !it->BoundingBox(tesseract::RIL_WORD, &l, &t, &r, &b)) {
                continue;
            }
            std::string word = text.get();
            while (!word.empty() && (word.back() == ' ' || word.back() == '\n')) {
                word.pop_back();
            }
            const float confidence = it->Confidence(tesseract::RIL_WORD);
            if (debug) {
                std::fprintf(stderr, "second look at %d,%d %dx%d (%zu blobs): '%s' %.1f\n", left,
                    top, right - left, bottom - top, cluster.blobs.size(), word.c_str(),
                    static_cast<double>(confidence));
            }
            if (word.empty() || confidence < accept) {
                continue;
            }
            OcrWord found;
            found.text = word;
            found.left = l + left - pad;
            found.top = t + top - pad;
            found.right = r + left - pad;
            found.bottom = b + top - pad;
            found.confidence = std::clamp(confidence, 0.0F, 100.0F);
            found.lineTop = std::min(found.top, cluster.lineTop);
            found.lineBottom = std::max(found.bottom, cluster.lineBottom);
            found.baseline = cluster.baseline;
            words.push_back(std::move(found));
        } while (it->Next(tesseract::RIL_WORD));
    }
    reader.SetPageSegMode(mode);
}

} // namespace sw
