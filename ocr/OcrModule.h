#pragma once

// OcrModule: the module that holds the OCR engine (sheetwright-ocr.so, with Tesseract and
// Leptonica and everything they load), beside the program's real executable in the build
// folder and where the package installs it. It is opened the first time an engine is wanted,
// with RTLD_LOCAL (its libraries stay its own) and RTLD_NOW (a missing symbol shows at once,
// not halfway through a page), and never closed: the engines' code must outlive them.
//
// The module gives one C function, sheetwright_ocr_entry, returning its table. The table's
// first member is the layout's version, and the second the program version of the build
// that made it: a module of another build is refused with a reason, never called.

#include "ocr/OcrEngine.h"

#include <string>

namespace sw {

struct OcrModuleEntry {
    int version; // OcrModule::kVersion of the build that made the module
    const char* build; // that build's program version
    // TesseractEngine::start
    OcrEngine::Start (*start)(
        const std::string& languages, const std::string& dataFolder, bool orientationModel);
};

extern "C" {
using OcrModuleEntryFunction = const OcrModuleEntry* (*)();
}

class OcrModule {
public:
    // Raised with every change to OcrModuleEntry or to the engine's interface.
    static constexpr int kVersion = 2;
    static constexpr char kFileName[] = "sheetwright-ocr.so";
    static constexpr char kEntryName[] = "sheetwright_ocr_entry";

    struct Loaded {
        const OcrModuleEntry* entry = nullptr; // null when it could not be had
        std::string problem; // why not: "the OCR engine cannot be loaded: " and dlerror's words
    };

    // The module beside the program, loaded by the first call of the process (any thread).
    static const Loaded& beside();
    // The module at path, opened now (the same module again for the same file).
    static Loaded load(const std::string& path);
    // Where the module beside the program is: the program's own folder (the real file behind
    // any link to it).
    static std::string besidePath();
};

} // namespace sw
