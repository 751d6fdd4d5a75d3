#pragma once

// OcrSecondLook: a second reading of what the first one left (experiment).

#include "ocr/OcrPage.h"

#include <atomic>
#include <vector>

struct Pix;
namespace tesseract {
class TessBaseAPI;
}

namespace sw {

class OcrSecondLook {
public:
    static void readUnreadInk(tesseract::TessBaseAPI& reader, Pix* grey, Pix* binary,
        std::vector<OcrWord>& words, const std::atomic<bool>& cancel);
};

} // namespace sw
