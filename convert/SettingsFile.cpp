#include "convert/SettingsFile.h"

#include "foundation/FileStream.h"
#include "foundation/UserDataFolder.h"

#include <tinyxml2.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <unistd.h>

namespace sw {

namespace {

constexpr const char* kRoot = "settings";
constexpr const char* kKeys[]
    = {"FormatStyle", "ThousandSeparator", "isopenfileafterconvert", "OcrPages", "OcrLanguages"};

// A file the program creates starts with this line; readers of the older files expect the
// CR LF after it.
constexpr const char* kDeclaration = "xml version=\"1.0\" ";
constexpr const char* kNewFile = "<?xml version=\"1.0\" ?>\r\n<settings />\r\n";

void makeFolderOf(const std::string& file)
{
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ignored);
    }
}

// The element text as a decimal integer, read like atoi: leading digits after optional
// blanks and sign, 0 when there are none, limited to the int range.
int decimalValue(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

bool isBlank(const char* text)
{
    for (; text != nullptr && *text != '\0'; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') {
            return false;
        }
    }
    return true;
}

// ThousandSeparator: no value means Automatic; 0 meant comma and any other number dot
// before Automatic was offered, and still does.
ThousandsMode thousandsFromText(const char* text)
{
    if (isBlank(text)) {
        return ThousandsMode::Automatic;
    }
    return decimalValue(text) == 0 ? ThousandsMode::Comma : ThousandsMode::Dot;
}

// The stored text of a key ("" for no value).
std::string storedText(const SettingsRecord& record, int key)
{
    switch (key) {
    case 0:
        return std::to_string(record.FormatStyle);
    case 1:
        switch (record.ThousandSeparator) {
        case ThousandsMode::Comma:
            return "0";
        case ThousandsMode::Dot:
            return "1";
        case ThousandsMode::Automatic:
            break;
        }
        return {};
    case 2:
        return std::to_string(record.isopenfileafterconvert);
    case 3:
        return ocrModeName(record.OcrPages);
    default:
        return record.OcrLanguages;
    }
}

// OcrPages: auto, always or never; anything else (or nothing) is auto. OcrLanguages: the
// '+'-separated names, eng when empty.
OcrMode ocrModeFromText(const char* text)
{
    return text != nullptr ? ocrModeNamed(text).value_or(OcrMode::Auto) : OcrMode::Auto;
}

std::string ocrLanguagesFromText(const char* text)
{
    return isBlank(text) ? std::string(SettingsRecord().OcrLanguages) : std::string(text);
}

// Reads the three keys from the children of root; text is null for a missing element.
void readRecord(const tinyxml2::XMLElement& root, SettingsRecord& record)
{
    const auto text = [&root](int key) {
        const tinyxml2::XMLElement* element = root.FirstChildElement(kKeys[key]);
        return element != nullptr ? element->GetText() : nullptr;
    };
    record.FormatStyle = decimalValue(text(0));
    record.ThousandSeparator = thousandsFromText(text(1));
    record.isopenfileafterconvert = decimalValue(text(2)) != 0 ? 1 : 0;
    record.OcrPages = ocrModeFromText(text(3));
    record.OcrLanguages = ocrLanguagesFromText(text(4));
}

bool sameRecord(const SettingsRecord& a, const SettingsRecord& b)
{
    return a.FormatStyle == b.FormatStyle && a.ThousandSeparator == b.ThousandSeparator
        && a.isopenfileafterconvert == b.isopenfileafterconvert && a.OcrPages == b.OcrPages
        && a.OcrLanguages == b.OcrLanguages;
}

// Whether text parses and its first element holds the record's three values, and no later
// `settings` element would be read instead of it (the parser accepts several top-level
// elements).
bool readsBack(const std::string& text, const SettingsRecord& record)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        return false;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    const tinyxml2::XMLElement* loaded = document.FirstChildElement(kRoot);
    if (root == nullptr || (loaded != nullptr && loaded != root)) {
        return false;
    }
    SettingsRecord again;
    readRecord(*root, again);
    return sameRecord(again, record);
}

bool writeWhole(const std::string& file, const std::string& text)
{
    const std::string temporary = file + ".tmp";
    std::error_code cause;
    FileStream out = FileStream::open(temporary, "wb", cause);
    if (!out.isOpen()) {
        return false;
    }
    const bool written = !out.write(text.data(), text.size());
    const bool closed = !out.close();
    if (!written || !closed || std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

std::string SettingsFile::path()
{
    const std::string folder = userDataFolder();
    return folder.empty() ? std::string() : folder + "/Settings.xml";
}

bool SettingsFile::load(SettingsRecord& record)
{
    return load(path(), record);
}

bool SettingsFile::load(const std::string& file, SettingsRecord& record)
{
    makeFolderOf(file);
    tinyxml2::XMLDocument document;
    if (file.empty() || document.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS) {
        record = SettingsRecord {};
        return true;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement(kRoot);
    if (root == nullptr) {
        return false;
    }
    readRecord(*root, record);
    return true;
}

bool SettingsFile::save(const SettingsRecord& record)
{
    return save(path(), record);
}

bool SettingsFile::save(const std::string& file, const SettingsRecord& record)
{
    if (file.empty()) {
        return false;
    }
    makeFolderOf(file);
    if (::access(file.c_str(), F_OK) != 0 && !writeWhole(file, kNewFile)) {
        return false;
    }
    tinyxml2::XMLDocument document;
    if (document.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS) {
        return false;
    }
    tinyxml2::XMLElement* root = document.FirstChildElement();
    if (root == nullptr) {
        return false;
    }
    for (int key = 0; key < static_cast<int>(std::size(kKeys)); ++key) {
        tinyxml2::XMLElement* element = root->FirstChildElement(kKeys[key]);
        if (element == nullptr) {
            element = root->InsertNewChildElement(kKeys[key]);
        }
        const std::string text = storedText(record, key);
        if (text.empty()) {
            element->DeleteChildren();
        } else {
            element->SetText(text.c_str());
        }
    }

    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    std::string text(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
    // The printer ends the declaration line with a bare line feed.
    const std::string declarationLine = std::string("<?") + kDeclaration + "?>\n";
    if (text.compare(0, declarationLine.size(), declarationLine) == 0) {
        text.insert(declarationLine.size() - 1, 1, '\r');
    }
    // The parser forgives some damage (stray end tags, text after the root) that it then
    // prints in a form it refuses to read; such a file would load as all 0 from then on and
    // never be saved again. Only text that reads back with the values replaces the file.
    if (!readsBack(text, record)) {
        return false;
    }
    return writeWhole(file, text);
}

} // namespace sw
