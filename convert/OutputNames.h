#pragma once

// Names of the finished files, and moving a file to such a name without replacing anything.
//
// A workbook is named <output prefix><base name>_<YYYYmmddHHMMSS>.xlsx, a CSV file
// <output folder>/<base name>_<YYYYmmddHHMMSS>.csv (one '/' between them however the folder
// is given), with the local time; a base name too long for the folder's file system is
// shortened (outputName). An output is never written over an existing file: when a
// name is taken, a counter goes before the extension (report_20260328143005_1.xlsx, _2, ...).
// The names are free when they are made; moveWithoutReplacing() makes sure of it at the
// moment of the move, since another file may appear in between.
//
// Paths use '/' and are UTF-8 bytes.

#include "foundation/IoResult.h"

#include <ctime>
#include <string>
#include <string_view>
#include <system_error>

namespace sw {

// "_%Y%m%d%H%M%S" of when, in local time.
std::string timeStamp(std::time_t when);

// The name of an output of the PDF at sourcePath in folder (given with or without its
// trailing '/'): folder/<base name><time stamp of when><extension>. A base name so long that
// the file name, with room for a counter (_9999), would pass the longest name the folder's
// file system takes is cut at the end of a character; the time stamp and the extension stay.
std::string outputName(const std::string& folder, const std::string& sourcePath,
    std::string_view extension, std::time_t when);

// The first free workbook name for the PDF at sourcePath; outputPrefix ends with '/'.
std::string workbookName(const std::string& outputPrefix, const std::string& sourcePath,
    std::time_t when = std::time(nullptr));

// The first free CSV name for the PDF at sourcePath. An empty output folder means the PDF's
// own folder.
std::string csvName(const std::string& outputFolder, const std::string& sourcePath,
    std::time_t when = std::time(nullptr));

// path with "_<n>" put before the extension of its file name (n = 0: path itself).
std::string numberedName(const std::string& path, int n);
// path with mark put before the extension of its file name ("_pages-1-12": an output that
// holds only those pages).
std::string markedName(const std::string& path, std::string_view mark);

// The first of path, path_1, path_2, ... (numberedName) that names nothing.
std::string firstFreeName(const std::string& path);

// Renames from to to unless something is at to already. Returns nothing, or the cause
// (file_exists when to is taken); from keeps its name on failure.
std::error_code renameNoReplace(const std::string& from, const std::string& to);

// Moves the file from to wanted, or to the first free numbered variant of wanted, never
// replacing an existing file. Returns the path it now has, or why it could not be moved (it
// then keeps its old name).
IoResult<std::string> moveWithoutReplacing(const std::string& from, const std::string& wanted);

} // namespace sw
