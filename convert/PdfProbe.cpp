/*
 * Answers short questions about a PDF file by opening it briefly, and words the reason when an
 * open failed.
 */
#include "convert/PdfProbe.h"

#include "convert/PdfDocument.h"

#include <fstream>

namespace sw {

PdfProbeResult probePdf(const std::string& path, const std::string& password)
{
    const PdfDocument doc(path, password);
    return PdfProbeResult {doc.errorCode(), doc.pageCount()};
}

bool looksLikePdf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string head(1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than 1024 bytes is cut to what was read; one that cannot be opened leaves an
    // empty text and gives false.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head.find("%PDF") != std::string::npos;
}

std::string openFailureReason(const std::string& path, PdfError errorCode, bool passwordGiven)
{
    switch (errorCode) {
    case PdfDocument::errorEncrypted:
        return passwordGiven ? "wrong password" : "needs a password";
    case PdfDocument::errorOpenFile:
        return "cannot read the file";
    default:
        // The file is read again only for codes that do not already name the cause.
        if (!looksLikePdf(path)) {
            return "not a PDF file";
        }
        return "the PDF is damaged (error " + std::to_string(static_cast<int>(errorCode)) + ")";
    }
}

} // namespace sw
