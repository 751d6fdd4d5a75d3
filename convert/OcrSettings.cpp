/*
 * Maps each OCR mode to its word and back.
 */
#include "convert/OcrSettings.h"

namespace sw {

const char* ocrModeName(OcrMode mode)
{
    switch (mode) {
    case OcrMode::Always:
        return "always";
    case OcrMode::Never:
        return "never";
    case OcrMode::Auto:
        break;
    }
    // Also the answer for a value outside the enum.
    return "auto";
}

std::optional<OcrMode> ocrModeNamed(std::string_view name)
{
    // Compares with ocrModeName's own words, so the two directions cannot differ.
    for (const OcrMode mode : {OcrMode::Auto, OcrMode::Always, OcrMode::Never}) {
        if (name == ocrModeName(mode)) {
            return mode;
        }
    }
    return std::nullopt;
}

} // namespace sw
