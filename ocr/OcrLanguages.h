#pragma once

// OcrLanguages: the recogniser's languages on this machine and the check of a choice such as
// "eng+deu". Each language is a file NAME.traineddata in the data folder (Debian installs one
// per package, tesseract-ocr-NAME); "osd" holds the orientation model and is no language to
// read in. Nothing here fails: a folder that cannot be read lists nothing.

#include <string>
#include <vector>

namespace sw {

class OcrLanguages {
public:
    // The language read when none is chosen.
    static constexpr char kDefault[] = "eng";

    // The data folder: $TESSDATA_PREFIX when set, else the one the system's packages fill.
    static std::string dataFolder();
    // The installed languages, sorted by name.
    static std::vector<std::string> installed();
    // Whether the orientation model is installed (pages scanned sideways are turned only
    // with it).
    static bool hasOrientationModel();

    // "" when every '+'-separated name of choice is installed, else why not: "no OCR language
    // is installed (Debian package tesseract-ocr-eng)", "OCR language deu is not installed
    // (Debian package tesseract-ocr-deu; installed: eng)", "--ocr-lang is empty", ...
    static std::string problemWith(const std::string& choice);
};

} // namespace sw
