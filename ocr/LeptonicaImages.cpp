/*
 * Copies pixels row by row between the plain page images and Leptonica's, whose rows are padded to
 * whole 32-bit words. Going in, bytes are copied in memory order and then put into Leptonica's
 * order; coming out, its access macros pick each pixel from its word, so the source is left as it
 * was. An image of an unexpected depth comes out empty.
 */
#include "ocr/LeptonicaImages.h"

#include <leptonica/allheaders.h>

#include <cstring>

namespace sw {

void PixFree::operator()(Pix* pix) const
{
    pixDestroy(&pix);
}

PixRef pixOf(const GreyImage& image)
{
    PixRef pix(pixCreate(image.width, image.height, 8));
    if (!pix) {
        return pix;
    }
    auto* data = reinterpret_cast<unsigned char*>(pixGetData(pix.get()));
    // Row lengths differ on the two sides: 5 pixels take 2 words, so 8 bytes, here, while the
    // image's rows lie stride bytes apart. One copy of the whole block would shear the page.
    const int rowBytes = pixGetWpl(pix.get()) * 4;
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * rowBytes,
            image.pixels.data() + static_cast<std::ptrdiff_t>(y) * image.stride,
            static_cast<std::size_t>(image.width));
    }
    // Leptonica keeps each 32-bit word's bytes in big-endian order.
    pixEndianByteSwap(pix.get());
    pixSetResolution(pix.get(), image.dpi, image.dpi);
    return pix;
}

GreyImage greyOf(Pix* pix)
{
    GreyImage image;
    if (pixGetDepth(pix) != 8) {
        return image;
    }
    image.width = pixGetWidth(pix);
    image.height = pixGetHeight(pix);
    image.stride = image.width;
    image.dpi = pixGetXRes(pix);
    image.pixels.resize(
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    const l_uint32* data = pixGetData(pix);
    const int wordsPerLine = pixGetWpl(pix);
    for (int y = 0; y < image.height; ++y) {
        // Steps in 32-bit words, the pointer's own unit, so there is no factor 4 as in pixOf.
        const l_uint32* line = data + static_cast<std::ptrdiff_t>(y) * wordsPerLine;
        std::uint8_t* row = image.pixels.data() + static_cast<std::ptrdiff_t>(y) * image.stride;
        for (int x = 0; x < image.width; ++x) {
            row[x] = static_cast<std::uint8_t>(GET_DATA_BYTE(line, x));
        }
    }
    return image;
}

InkMap inkOf(Pix* binary)
{
    if (pixGetDepth(binary) != 1) {
        return {};
    }
    const int width = pixGetWidth(binary);
    const int height = pixGetHeight(binary);
    InkMap ink(width, height);
    const l_uint32* data = pixGetData(binary);
    const int wordsPerLine = pixGetWpl(binary);
    for (int y = 0; y < height; ++y) {
        const l_uint32* line = data + static_cast<std::ptrdiff_t>(y) * wordsPerLine;
        for (int x = 0; x < width; ++x) {
            if (GET_DATA_BIT(line, x) != 0) {
                // The map starts blank, so only set bits need writing.
                ink.set(x, y);
            }
        }
    }
    return ink;
}

} // namespace sw
