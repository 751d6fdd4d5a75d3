/*
 * Opens a PDF just long enough to learn how the open ended and its page count, and puts a failure
 * into words. openFailureReason goes from the error code to the file's first bytes, through
 * looksLikePdf, and back to the code for the kind of damage. Nothing is kept between calls.
 */
#include "convert/PdfProbe.h"

#include "convert/PdfDocument.h"

#include <filesystem>
#include <fstream>
#include <system_error>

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
    // A short file ends the read early, and gcount then says how much of head is real; an
    // unreadable file leaves it empty, so the search finds nothing.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head.find("%PDF") != std::string::npos;
}

std::string notPdfReason(const std::string& path)
{
    if (looksLikePdf(path)) {
        return {};
    }
    // With ec a missing file does not throw; it falls to the second text.
    std::error_code ec;
    // An empty file is a download or copy that never finished.
    return std::filesystem::file_size(path, ec) == 0 && !ec ? "the file is empty, not a PDF file"
                                                            : "not a PDF file";
}

std::string openFailureReason(const std::string& path, PdfError errorCode, bool passwordGiven)
{
    switch (errorCode) {
    case PdfDocument::errorEncrypted:
        return passwordGiven ? "wrong password" : "needs a password";
    case PdfDocument::errorOpenFile:
        return "cannot read the file";
    default:
        break;
    }
    // Checked before the damage codes, so an empty file is called empty and not a damaged PDF.
    if (std::string reason = notPdfReason(path); !reason.empty()) {
        return reason;
    }
    switch (errorCode) {
    case PdfDocument::errorBadCatalog:
        return "the PDF is damaged: its catalog, which lists its pages, cannot be read";
    case PdfDocument::errorDamaged:
        return "the PDF is damaged: its table of objects is broken and cannot be rebuilt from "
               "the objects it holds";
    default:
        // Codes of the library's own that opening a document does not give today.
        return "the PDF cannot be opened: its reader stopped with code "
            + std::to_string(static_cast<int>(errorCode));
    }
}

} // namespace sw
