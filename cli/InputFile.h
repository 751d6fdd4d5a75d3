#pragma once

#include <string>

namespace sw {

// Why the file at path cannot be an input PDF, found before the PDF library reads it: "no
// such file", "is a folder, not a PDF file" or "not a regular file" (a pipe or a device
// could keep the reader waiting for ever). "" for a regular file.
std::string inputFileProblem(const std::string& path);

} // namespace sw
