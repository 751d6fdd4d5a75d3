/*
 * Turns a settings text into a CmapConfig, one line at a time: the first word is the setting, the
 * rest its value. parse() works on text alone and never looks at the disk. load() reads the file,
 * passes its parent folder as the base for relative values, then checks that the resulting folder
 * exists.
 */
#include "convert/CmapConfig.h"

#include <fstream>
#include <sstream>

namespace sw {

namespace {

// '\r' counts as blank, so files with CRLF line ends parse like those with LF.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string trimmed(const std::string& s)
{
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && isBlank(s[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(s[end - 1])) {
        --end;
    }
    return s.substr(begin, end - begin);
}

} // namespace

CmapConfig CmapConfig::parse(const std::string& text, const std::filesystem::path& baseFolder)
{
    CmapConfig config;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        ++lineNumber;
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        size_t keywordEnd = 0;
        while (keywordEnd < line.size() && !isBlank(line[keywordEnd])) {
            ++keywordEnd;
        }
        const std::string keyword = line.substr(0, keywordEnd);
        // Only the ends are trimmed: "popplerData  /opt/my maps " gives "/opt/my maps", and a '#'
        // after the value stays part of it.
        const std::string value = trimmed(line.substr(keywordEnd));
        if (keyword != "popplerData") {
            config.problems.push_back(
                "line " + std::to_string(lineNumber) + ": unknown setting '" + keyword + "'");
            continue;
        }
        if (value.empty()) {
            config.problems.push_back(
                "line " + std::to_string(lineNumber) + ": popplerData needs a folder");
            continue;
        }
        std::filesystem::path folder(value);
        if (folder.is_relative()) {
            folder = baseFolder / folder;
        }
        // A later line replaces an earlier one. With base "/app/CMAP", "../maps" becomes
        // "/app/maps"; symbolic links are not resolved.
        config.popplerDataFolder = folder.lexically_normal().string();
    }
    return config;
}

CmapConfig CmapConfig::load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        CmapConfig config;
        config.problems.push_back("cannot read " + file.string() + "; using the default folder");
        return config;
    }
    std::ostringstream text;
    text << in.rdbuf();
    CmapConfig config = parse(text.str(), file.parent_path());
    // With an error code, is_directory returns false instead of throwing, so a folder that cannot
    // be examined is treated as absent.
    std::error_code ec;
    if (!config.popplerDataFolder.empty()
        && !std::filesystem::is_directory(config.popplerDataFolder, ec)) {
        config.problems.push_back(
            "folder " + config.popplerDataFolder + " does not exist; using the default folder");
        config.popplerDataFolder.clear();
    }
    return config;
}

} // namespace sw
