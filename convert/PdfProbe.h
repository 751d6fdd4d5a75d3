#pragma once

#include "convert/PdfError.h"

#include <string>

namespace sw {

// What the window learns about a PDF when it is added: how the open ended (errorNone,
// errorEncrypted for a password missing or wrong, anything else unreadable or damaged) and
// the page count (0 unless the open succeeded).
struct PdfProbeResult {
    PdfError errorCode;
    int pageCount;
};

// Opens the file with the password (empty: none) and closes it again. Safe to call from
// the window thread while a conversion runs on the worker.
PdfProbeResult probePdf(const std::string& path, const std::string& password);

// Whether the file starts like a PDF: "%PDF" within its first kilobyte, where readers look
// for it. False for a file that cannot be read.
bool looksLikePdf(const std::string& path);

// Why a file that does not look like a PDF is none: "the file is empty, not a PDF file" or
// "not a PDF file"; empty when it looks like one.
std::string notPdfReason(const std::string& path);

// The one-line reason a PDF did not open, from the library's error code (see PdfDocument):
// "needs a password" or "wrong password" for an encrypted file (passwordGiven says which),
// "cannot read the file", "not a PDF file" (no "%PDF" in its first kilobyte) or "the PDF is
// damaged: ..." saying what is. Every place that reports such a failure uses this text.
std::string openFailureReason(const std::string& path, PdfError errorCode, bool passwordGiven);

} // namespace sw
