#pragma once

// TesseractEngine: the OcrEngine of Tesseract, built into the OCR module (and linked as it
// is by the tests of the engine). Before reading, a page is turned upright by its detected
// orientation (when the orientation model is installed and sure enough) and straightened by
// its small skew, so that the words come out on level lines.
//
// Tesseract's own messages go nowhere (its debug file is /dev/null). Tesseract's OpenMP
// teams are turned off for the thread that starts an engine: pages are read in parallel by
// engines of their own instead, and a team per page only burns cores (measured: the same
// time with three times the processor use).

#include "ocr/OcrEngine.h"

#include <memory>
#include <string>

namespace sw {

class TesseractEngine final : public OcrEngine {
public:
    // Loads languages (already checked to be installed) from dataFolder, and the orientation
    // model too when orientationModel says it is there.
    static Start start(
        const std::string& languages, const std::string& dataFolder, bool orientationModel);

    ~TesseractEngine() override;
    TesseractEngine(const TesseractEngine&) = delete;
    TesseractEngine& operator=(const TesseractEngine&) = delete;
    TesseractEngine(TesseractEngine&&) = delete;
    TesseractEngine& operator=(TesseractEngine&&) = delete;

    Outcome read(const GreyImage& image, const std::atomic<bool>& cancel, OcrPage& page) override;

    // The orientation model's confidence from which a page is turned; below it the page is
    // read as it stands.
    static constexpr float kTurnConfidence = 8.0F;

private:
    struct Parts;
    explicit TesseractEngine(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts;
};

} // namespace sw
