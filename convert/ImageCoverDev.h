#pragma once

#include <OutputDev.h>

class GfxState;

namespace sw {

// ImageCoverDev: an output device of the PDF library that measures how much of a page its
// images cover (photos, scans, stencil masks), nothing else: no pixels are decoded, text and
// paths are skipped. Used on pages that draw no visible text, to tell a scan from an empty
// page. Overlapping images count twice; the share is capped at the whole page.
class ImageCoverDev : public ::OutputDev {
public:
    ImageCoverDev() = default;

    // The share (0..1) of the page displayed since the last reset that images cover.
    double coveredShare() const;
    void reset() { covered = 0; }

    bool upsideDown() override { return true; }
    bool useDrawChar() override { return false; }
    bool interpretType3Chars() override { return false; }
    bool needNonText() override { return true; }

    void startPage(int pageNum, GfxState* state, XRef* xref) override;
    void drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height,
        bool invert, bool interpolate, bool inlineImg) override;
    void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
        GfxImageColorMap* colorMap, bool interpolate, const int* maskColors,
        bool inlineImg) override;
    void drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
        GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
        int maskHeight, bool maskInvert, bool maskInterpolate) override;
    void drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
        GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
        int maskHeight, GfxImageColorMap* maskColorMap, bool maskInterpolate) override;

private:
    // Adds the unit square the image fills, through the current transformation, clipped to
    // the page.
    void addImage(GfxState* state);

    double pageWidth = 0;
    double pageHeight = 0;
    double covered = 0; // square points
};

} // namespace sw
