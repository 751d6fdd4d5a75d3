#pragma once

// OcrEngine: reads the words of a page image. One engine per thread: its start (loading the
// language models, the fixed cost) happens once, and every page after that reuses it.
//
// The engine itself (TesseractEngine, with Tesseract and Leptonica) lives in a module of its
// own, sheetwright-ocr.so beside the program, loaded by start() the first time a page is to
// be read (OcrModule): a program that reads no scan never loads those libraries and their
// dozens of dependencies, whose loading alone used to cost every process more than its
// conversion of a one-page file.
//
// Failures are values: a start that cannot load its languages gives no engine and a reason;
// one whose module cannot be loaded gives no engine, the reason and `unavailable`; a page
// that cannot be read gives Failed.

#include "ocr/GreyImage.h"
#include "ocr/OcrPage.h"

#include <atomic>
#include <memory>
#include <string>

namespace sw {

class OcrEngine {
public:
    // Unavailable: no engine could be had (OcrModule), so the page was not read.
    enum class Outcome { Read, Cancelled, Failed, Unavailable };

    struct Start {
        std::unique_ptr<OcrEngine> engine; // null when it could not start
        std::string failure;
        bool unavailable = false; // the engine's module could not be loaded
    };
    // Loads languages ("eng", "eng+deu"; see OcrLanguages) with the engine of the module
    // beside the program, loading the module first when this process has not yet.
    static Start start(const std::string& languages);

    OcrEngine() = default;
    virtual ~OcrEngine() = default;
    OcrEngine(const OcrEngine&) = delete;
    OcrEngine& operator=(const OcrEngine&) = delete;
    OcrEngine(OcrEngine&&) = delete;
    OcrEngine& operator=(OcrEngine&&) = delete;

    // Reads image into page. cancel is looked at while the words are recognised: set, it
    // ends the page where it is (Cancelled, page left with what was read).
    virtual Outcome read(const GreyImage& image, const std::atomic<bool>& cancel, OcrPage& page)
        = 0;
};

} // namespace sw
