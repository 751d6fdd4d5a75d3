#include "convert/PdfDocument.h"

#include "convert/PdfLibrary.h"
#include "convert/TextOutputDev.h"

#include <PDFDoc.h>
#include <goo/GooString.h>

#include <algorithm>
#include <optional>

namespace sw {

PdfDocument::PdfDocument(const std::string& path, const std::string& password)
{
    PdfLibrary::ensureInitialized();
    std::optional<GooString> owner;
    std::optional<GooString> user;
    if (!password.empty()) {
        owner.emplace(password);
        user.emplace(password);
    }
    doc = std::make_unique<PDFDoc>(std::make_unique<GooString>(path), owner, user);
    if (!doc->isOk()) {
        error = static_cast<PdfError>(doc->getErrorCode());
        if (error == errorNone) {
            error = errorDamaged;
        }
        return;
    }
    error = errorNone;
    pages = std::max(doc->getNumPages(), 0);
}

PdfDocument::~PdfDocument() = default;

bool PdfDocument::displayPage(
    int pageNumber, TextOutputDev& device, bool (*abandon)(void* data), void* data)
{
    if (!isOk() || pageNumber < 1 || pageNumber > pages) {
        return false;
    }
    doc->displayPage(&device, pageNumber, 72, 72, 0, /*useMediaBox=*/false, /*crop=*/true,
        /*printing=*/false, abandon, data);
    return true;
}

bool PdfDocument::capturePage(int pageNumber, CapturedPage& page)
{
    TextOutputDev device;
    if (!displayPage(pageNumber, device)) {
        return false;
    }
    page.strings = device.takeCaptures();
    page.shapes = device.takeShapes();
    return true;
}

bool PdfDocument::captureText(int pageNumber, std::vector<CapturedString>& records)
{
    CapturedPage page;
    const bool displayed = capturePage(pageNumber, page);
    records = std::move(page.strings);
    return displayed;
}

} // namespace sw
