#include "convert/PdfProbe.h"

#include "convert/PdfDocument.h"

namespace sw {

PdfProbeResult probePdf(const std::string& path, const std::string& password)
{
    const PdfDocument doc(path, password);
    return PdfProbeResult {doc.errorCode(), doc.pageCount()};
}

} // namespace sw
