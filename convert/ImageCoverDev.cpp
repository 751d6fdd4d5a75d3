#include "convert/ImageCoverDev.h"

#include <GfxState.h>

#include <algorithm>

namespace sw {

double ImageCoverDev::coveredShare() const
{
    const double page = pageWidth * pageHeight;
    return page > 0 ? std::min(covered / page, 1.0) : 0.0;
}

void ImageCoverDev::startPage(int /*pageNum*/, GfxState* state, XRef* /*xref*/)
{
    covered = 0;
    pageWidth = state != nullptr ? state->getPageWidth() : 0;
    pageHeight = state != nullptr ? state->getPageHeight() : 0;
}

void ImageCoverDev::addImage(GfxState* state)
{
    // An image fills the unit square of its space; its corners through the transformation
    // give its box on the page (device space, origin top-left).
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    bool first = true;
    for (const auto& [u, v] : {std::pair {0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}}) {
        double x = 0;
        double y = 0;
        state->transform(u, v, &x, &y);
        xMin = first ? x : std::min(xMin, x);
        xMax = first ? x : std::max(xMax, x);
        yMin = first ? y : std::min(yMin, y);
        yMax = first ? y : std::max(yMax, y);
        first = false;
    }
    const double width = std::min(xMax, pageWidth) - std::max(xMin, 0.0);
    const double height = std::min(yMax, pageHeight) - std::max(yMin, 0.0);
    if (width > 0 && height > 0) {
        covered += width * height;
    }
}

void ImageCoverDev::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height,
    bool invert, bool interpolate, bool inlineImg)
{
    addImage(state);
    // The library's own skips an inline image's data.
    OutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
}

void ImageCoverDev::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
    GfxImageColorMap* colorMap, bool interpolate, const int* maskColors, bool inlineImg)
{
    addImage(state);
    OutputDev::drawImage(
        state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
}

void ImageCoverDev::drawMaskedImage(GfxState* state, Object* /*ref*/, Stream* /*str*/,
    int /*width*/, int /*height*/, GfxImageColorMap* /*colorMap*/, bool /*interpolate*/,
    Stream* /*maskStr*/, int /*maskWidth*/, int /*maskHeight*/, bool /*maskInvert*/,
    bool /*maskInterpolate*/)
{
    addImage(state);
}

void ImageCoverDev::drawSoftMaskedImage(GfxState* state, Object* /*ref*/, Stream* /*str*/,
    int /*width*/, int /*height*/, GfxImageColorMap* /*colorMap*/, bool /*interpolate*/,
    Stream* /*maskStr*/, int /*maskWidth*/, int /*maskHeight*/, GfxImageColorMap* /*maskColorMap*/,
    bool /*maskInterpolate*/)
{
    addImage(state);
}

} // namespace sw
