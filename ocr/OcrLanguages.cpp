/*
 * Finds which recogniser languages are on disk and says what is wrong with a requested choice. The
 * data folder is worked out from the environment and listed again for each check; nothing is
 * cached, so a language installed meanwhile is seen the next time. A choice is checked name by
 * name, and the first name that fails decides the message.
 */
#include "ocr/OcrLanguages.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef SHEETWRIGHT_TESSDATA
#define SHEETWRIGHT_TESSDATA "/usr/share/tesseract-ocr/5/tessdata"
#endif

namespace sw {

namespace {

constexpr char kSuffix[] = ".traineddata";
constexpr char kOrientationModel[] = "osd";

// Language names are file names: letters, digits, '_' and '-' only (chi_sim, deu-frak).
bool isPlainName(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-';
    });
}

// Debian package names hold no underscores or capitals: chi_sim gives tesseract-ocr-chi-sim.
std::string packageOf(const std::string& language)
{
    std::string package = "tesseract-ocr-" + language;
    std::replace(package.begin(), package.end(), '_', '-');
    std::transform(package.begin(), package.end(), package.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return package;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

} // namespace

std::string OcrLanguages::dataFolder()
{
    const char* prefix = std::getenv("TESSDATA_PREFIX");
    std::string folder = prefix != nullptr && *prefix != '\0' ? prefix : SHEETWRIGHT_TESSDATA;
    // Callers append file names directly, so the slash must be there. back() has a character to
    // read because an empty variable gives way to the default.
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::vector<std::string> OcrLanguages::installed()
{
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // An error on opening or advancing ends the loop and keeps the names found so far.
    for (fs::directory_iterator it(dataFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // Wraps round to a huge value for a name shorter than the suffix; the size test below runs
        // first and keeps it from being used.
        const std::size_t suffix = file.size() - (sizeof kSuffix - 1);
        if (file.size() > sizeof kSuffix - 1
            && file.compare(suffix, std::string::npos, kSuffix) == 0) {
            std::string name = file.substr(0, suffix);
            if (name != kOrientationModel && isPlainName(name)) {
                names.push_back(std::move(name));
            }
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool OcrLanguages::hasOrientationModel()
{
    std::error_code ec;
    return std::filesystem::is_regular_file(dataFolder() + kOrientationModel + kSuffix, ec);
}

std::string OcrLanguages::problemWith(const std::string& choice)
{
    if (choice.empty()) {
        return "no OCR language is given";
    }
    const std::vector<std::string> present = installed();
    std::size_t begin = 0;
    // <= lets a trailing '+' be noticed: for "eng+" begin reaches 4, the size, and the empty name
    // is refused. For "eng" begin becomes 4, past the size of 3, and the loop ends.
    while (begin <= choice.size()) {
        std::size_t end = choice.find('+', begin);
        if (end == std::string::npos) {
            end = choice.size();
        }
        const std::string name = choice.substr(begin, end - begin);
        if (!isPlainName(name) || name == kOrientationModel) {
            return "\"" + choice + "\" is not a list of OCR languages such as eng+deu";
        }
        // Relies on installed() returning its names sorted.
        if (!std::binary_search(present.begin(), present.end(), name)) {
            if (present.empty()) {
                return "OCR language " + name + " is not installed (Debian package "
                    + packageOf(name) + "; no language is installed in " + dataFolder() + ")";
            }
            return "OCR language " + name + " is not installed (Debian package " + packageOf(name)
                + "; installed: " + joined(present) + ")";
        }
        begin = end + 1;
    }
    return {};
}

} // namespace sw
