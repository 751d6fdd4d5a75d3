#pragma once

// GreyImage: the pixels of one page for OCR, 8 bits of grey per pixel (0 black, 255 white),
// rows from the top down, `stride` bytes apart, at `dpi` pixels per inch. A plain value: the
// renderer fills it, the recogniser reads it.

#include <cstdint>
#include <vector>

namespace sw {

struct GreyImage {
    int width = 0;
    int height = 0;
    int stride = 0;
    int dpi = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
};

} // namespace sw
