// Modules that are not this build's OCR module, for the loader's refusals: built with
// FAKE_VERSION (the table of another interface) or FAKE_BUILD (another program version), or
// with neither (no entry at all).

#include "ocr/OcrModule.h"

#if defined(FAKE_VERSION) || defined(FAKE_BUILD)
#ifndef FAKE_VERSION
#define FAKE_VERSION sw::OcrModule::kVersion
#endif
#ifndef FAKE_BUILD
#define FAKE_BUILD SHEETWRIGHT_VERSION
#endif

namespace {

sw::OcrEngine::Start noEngine(const std::string&, const std::string&, bool)
{
    return {nullptr, "a fake module has no engine", false};
}

} // namespace

extern "C" __attribute__((visibility("default"))) const sw::OcrModuleEntry* sheetwright_ocr_entry()
{
    static const sw::OcrModuleEntry entry {FAKE_VERSION, FAKE_BUILD, &noEngine};
    return &entry;
}
#else
extern "C" __attribute__((visibility("default"))) int not_an_ocr_entry()
{
    return 0;
}
#endif
