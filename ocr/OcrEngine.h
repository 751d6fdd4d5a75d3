#pragma once

// OcrEngine: reads the words of a page image with Tesseract. One engine per thread: its
// start (loading the language models, the fixed cost) happens once, and every page after
// that reuses it. Before reading, a page is turned upright by its detected orientation (when
// the orientation model is installed and sure enough) and straightened by its small skew, so
// that the words come out on level lines.
//
// Failures are values: a start that cannot load its languages gives no engine and a reason;
// a page that cannot be read gives Failed. Tesseract's own messages go nowhere (its debug
// file is /dev/null). Tesseract's OpenMP teams are turned off for the thread that starts an
// engine: pages are read in parallel by engines of their own instead, and a team per page
// only burns cores (measured: the same time with three times the processor use).

#include "ocr/GreyImage.h"
#include "ocr/OcrPage.h"

#include <atomic>
#include <memory>
#include <string>

namespace sw {

class OcrEngine {
public:
    enum class Outcome { Read, Cancelled, Failed };

    struct Start {
        std::unique_ptr<OcrEngine> engine; // null when it could not start
        std::string failure;
    };
    // Loads languages ("eng", "eng+deu"; see OcrLanguages).
    static Start start(const std::string& languages);

    ~OcrEngine();
    OcrEngine(const OcrEngine&) = delete;
    OcrEngine& operator=(const OcrEngine&) = delete;

    // Reads image into page. cancel is looked at while the words are recognised: set, it
    // ends the page where it is (Cancelled, page left with what was read).
    Outcome read(const GreyImage& image, const std::atomic<bool>& cancel, OcrPage& page);

    // The orientation model's confidence from which a page is turned; below it the page is
    // read as it stands.
    static constexpr float kTurnConfidence = 8.0F;

private:
    struct Parts;
    explicit OcrEngine(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts;
};

} // namespace sw
