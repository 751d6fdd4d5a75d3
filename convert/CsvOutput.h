#pragma once

// The CSV output file: UTF-16 little-endian text whose first two bytes are the byte order
// mark FF FE, followed by the page texts of a task one after the other (no header, no
// separator, no terminating zero, no line-end translation). The file is opened and closed
// once per page, so nothing stays open between pages.
//
// Paths are UTF-8 bytes with '/'.

#include "foundation/IoResult.h"

#include <string>

namespace sw {

// Appends one page's text to the file at path. The page that creates the file writes the
// byte order mark first; a page appending to an existing file does not. Fails, with the
// cause, when the file cannot be opened or the text cannot be written whole; the file is then
// as it was before the call (a file the call created is gone again). created, when given,
// says whether this call created the file.
IoStatus appendCsvPage(
    const std::string& path, const std::u16string& text, bool* created = nullptr);

// Makes sure a CSV file exists at path: a task whose pages held no text still leaves a file
// (the byte order mark alone). An existing file is left as it is. Fails when it cannot be
// created.
IoStatus ensureCsvFile(const std::string& path);

} // namespace sw
