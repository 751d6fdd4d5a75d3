#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sw {

// The settings of CMAP/cmapfile: where the PDF library finds its character maps. Parsing
// never fails: lines it cannot use are listed in `problems` and otherwise ignored, and an
// empty `popplerDataFolder` means the library's built-in default.
struct CmapConfig {
    std::string popplerDataFolder;
    std::vector<std::string> problems;

    // Reads the settings from the text of a cmapfile; relative folders are taken from
    // baseFolder.
    static CmapConfig parse(const std::string& text, const std::filesystem::path& baseFolder);

    // Reads the file; a missing file or a folder that does not exist becomes a problem and
    // leaves the default in place.
    static CmapConfig load(const std::filesystem::path& file);
};

} // namespace sw
