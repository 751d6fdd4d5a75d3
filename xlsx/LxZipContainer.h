#pragma once

// LxZipContainer: packs a folder into a zip container, every file below it as one deflated
// entry (raw deflate, the compression library's default level), named by its path relative
// to the folder with '/' between folder names and no leading separator. Folders get no
// entries of their own.
//
// Entries come in a fixed order, so equal folders give equal entry lists: "[Content_Types].xml"
// first (readers look for it there), then every other name in byte order. An entry carries
// its file's modification time (local time, two-second steps). Entries use the Zip64
// extensions only for files of 4 GiB or more.
//
// Failure: zipFolder fails when the container cannot be created, when any file cannot be
// added whole, or when the container cannot be completed, with the first problem's cause and
// path; a container that is not complete is deleted, so no half-written workbook is left
// behind. Each problem is also named on the standard error stream ("error in opening <path>
// for reading", ...).

#include "foundation/IoResult.h"
#include "xlsx/PartDeflater.h"

#include <map>
#include <string>
#include <vector>

namespace sw {

class LxZipContainer {
public:
    static constexpr std::size_t kBufferSize = 16384;

    // Entries whose deflate stream was made ahead (PartDeflater), by entry name.
    using DeflatedParts = std::map<std::string, DeflatedPart>;

    // Deletes a file at containerPath, then writes a new container holding every file below
    // folder but those whose entry names are in leaveOut (a name ending in '/' leaves out
    // the folder of that name with everything in it). An entry in deflated whose file still
    // has the size it was deflated at, or that stands for its file, is copied from its
    // stream, not deflated again: the container comes out byte for byte the same.
    static IoStatus zipFolder(const std::string& folder, const std::string& containerPath,
        const std::vector<std::string>& leaveOut = {}, const DeflatedParts& deflated = {});

    // The entry names for the files below folder, in container order. Symbolic links are not
    // followed; a folder that cannot be listed contributes nothing.
    static std::vector<std::string> entryNames(const std::string& folder);

    // Adds the file at path as one entry of the open container (a minizip zipFile); leading
    // '/' and '\' are removed from entryName. Fails when the entry could not be written whole.
    static IoStatus addFileToZip(void* container, const std::string& path, std::string entryName,
        const DeflatedPart* deflated = nullptr);
};

} // namespace sw
