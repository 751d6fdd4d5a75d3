#pragma once

// LeptonicaImages: our page images to and from Leptonica's (the recogniser's image type).
// Each conversion copies; a null PixRef means Leptonica could not allocate.

#include "ocr/GreyImage.h"
#include "ocr/InkMap.h"

#include <memory>

struct Pix;

namespace sw {

struct PixFree {
    void operator()(Pix* pix) const;
};
using PixRef = std::unique_ptr<Pix, PixFree>;

// image as an 8-bit grey Pix at its dpi.
PixRef pixOf(const GreyImage& image);
// An 8-bit grey Pix as a GreyImage.
GreyImage greyOf(Pix* pix);
// A 1-bit Pix (set for ink) as an ink map; an empty map for any other depth.
InkMap inkOf(Pix* binary);

} // namespace sw
