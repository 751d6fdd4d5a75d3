#pragma once

// OcrSettings: which pages are read from their pixels, in which languages, and how many at
// once. Auto reads a page by OCR when it draws no visible text but images over a large part
// of it (a scan); Always reads every page's pixels (for PDFs whose text layer is broken);
// Never reads none, and a scan is then left empty and named in a warning.

#include <optional>
#include <string>
#include <string_view>

namespace sw {

// The values are stored nowhere; the Preferences dialog lists the modes in this order.
enum class OcrMode { Auto = 0, Always = 1, Never = 2 };

struct OcrSettings {
    OcrMode mode = OcrMode::Auto;
    std::string languages = "eng"; // '+'-separated, as OcrLanguages lists them
    int threads = 0; // pages read at once; 0: one per core
};

// "auto", "always", "never" (the command line's and the settings file's words).
const char* ocrModeName(OcrMode mode);
std::optional<OcrMode> ocrModeNamed(std::string_view name);

} // namespace sw
