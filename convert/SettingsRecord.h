#pragma once

#include "convert/OcrSettings.h"
#include "foundation/LxNumberConventions.h"

#include <string>

namespace sw {

// The user preferences of the settings file, by their stored keys (see SettingsFile).
// The defaults hold when nothing was loaded.
struct SettingsRecord {
    // 0 "Keep Original Formatting", 1 "Retain Data Strcture"; any stored integer is kept as
    // it is. Shown by the Preferences dialog only: both values convert alike.
    int FormatStyle = 0;
    // How numbers on the pages group their thousands; Automatic decides per document.
    ThousandsMode ThousandSeparator = ThousandsMode::Automatic;
    // 1: a finished workbook is opened with its program.
    int isopenfileafterconvert = 0;
    // Which pages are read by OCR (auto: scans), and in which languages ("eng+deu").
    OcrMode OcrPages = OcrMode::Auto;
    std::string OcrLanguages = "eng";
};

} // namespace sw
