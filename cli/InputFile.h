#pragma once

#include <string>

namespace sw {

// Why the file at path cannot be an input PDF, found before the PDF library reads it: "no
// such file", "is a folder, not a PDF file", "is a pipe, not a regular file (give - ...)"
// or "is a device, not a regular file" (either could keep the reader waiting for ever), or
// "not a regular file". "" for a regular file.
std::string inputFileProblem(const std::string& path);

// The same, then whether the file can be read and starts like a PDF ("%PDF" within its first
// 1,024 bytes, where the PDF library looks for its header): "cannot read the file: ..." or
// "not a PDF file". One rule for every command that reads a PDF.
std::string pdfInputProblem(const std::string& path);

} // namespace sw
