// The OCR module's one entry: the table OcrModule checks and calls.

#include "ocr/OcrModule.h"
#include "ocr/TesseractEngine.h"

#ifndef SHEETWRIGHT_VERSION
#define SHEETWRIGHT_VERSION "unknown"
#endif

extern "C" __attribute__((visibility("default"))) const sw::OcrModuleEntry* sheetwright_ocr_entry()
{
    static const sw::OcrModuleEntry entry {
        sw::OcrModule::kVersion, SHEETWRIGHT_VERSION, &sw::TesseractEngine::start};
    return &entry;
}
