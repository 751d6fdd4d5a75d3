#pragma once

namespace sw {

// The three user preferences of the settings file, by their stored keys (see SettingsFile).
// All 0 when nothing was loaded.
struct SettingsRecord {
    // 0 "Keep Original Formatting", 1 "Retain Data Strcture"; any stored integer is kept as
    // it is. Shown by the Preferences dialog only: both values convert alike.
    int FormatStyle = 0;
    // 0: groups of thousands separated by commas, decimal point; 1: dots, decimal comma.
    int ThousandSeparator = 0;
    // 1: a finished workbook is opened with its program.
    int isopenfileafterconvert = 0;
};

} // namespace sw
