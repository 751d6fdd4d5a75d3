#pragma once

// How opening a PDF ended, in the PDF library's own numbers. The library has more numbers
// than these; any other one also means that the file cannot be used.

namespace sw {

enum class PdfError : int {
    errorNone = 0,
    errorOpenFile = 1, // missing or unreadable file
    errorBadCatalog = 2,
    errorDamaged = 3,
    errorEncrypted = 4, // password missing or wrong
};

} // namespace sw
