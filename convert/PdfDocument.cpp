/*
 * Opens a PDF through poppler and runs its pages through output devices that record text and
 * shapes, paint grey pixels or measure image cover. The constructor settles the document, error
 * code and page count for the object's whole life, and the page methods check these before they
 * draw. All drawing goes through show(), so each device gets the same page area. Text capture
 * takes a new device per page, while the renderer and the cover device are reused.
 */
#include "convert/PdfDocument.h"

#include "convert/ImageCoverDev.h"
#include "convert/PdfLibrary.h"
#include "convert/PdfPassword.h"
#include "convert/TextOutputDev.h"
#include "ocr/GreyImage.h"

#include <Object.h>
#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <XRef.h>
#include <goo/GooString.h>
#include <splash/SplashBitmap.h>

#include <cstring>

#include <algorithm>
#include <optional>

namespace sw {

namespace {

// The security handler revision an encrypted document's /Encrypt dictionary names; 0 when it
// cannot be read.
int securityRevision(PDFDoc& doc)
{
    XRef* xref = doc.getXRef();
    if (xref == nullptr || xref->getTrailerDict() == nullptr || !xref->getTrailerDict()->isDict()) {
        return 0;
    }
    const Object encrypt = xref->getTrailerDict()->dictLookup("Encrypt");
    if (!encrypt.isDict()) {
        return 0;
    }
    const Object revision = encrypt.dictLookup("R");
    return revision.isInt() ? revision.getInt() : 0;
}

} // namespace

PdfDocument::PdfDocument(const std::string& path, const std::string& password)
{
    PdfLibrary::ensureInitialized();
    open(path, password);
    // Only a password refusal is worth another try; any other outcome, success included, stands.
    // doc can be dereferenced below because open() sets it even when opening fails.
    if (error != errorEncrypted || password.empty()) {
        return;
    }
    // A password typed as UTF-8 is kept in another form by the document's security handler.
    for (const std::string& variant : passwordVariants(password, securityRevision(*doc))) {
        // Each try replaces doc, error and pages, so after the last refusal the object holds that
        // attempt's errorEncrypted.
        open(path, variant);
        if (error != errorEncrypted) {
            return;
        }
    }
}

void PdfDocument::open(const std::string& path, const std::string& password)
{
    std::optional<GooString> owner;
    std::optional<GooString> user;
    // An empty password leaves both optionals unset, which tells the library that none was given.
    if (!password.empty()) {
        owner.emplace(password);
        user.emplace(password);
    }
    doc = std::make_unique<PDFDoc>(std::make_unique<GooString>(path), owner, user);
    pages = 0;
    if (!doc->isOk()) {
        error = static_cast<PdfError>(doc->getErrorCode());
        // A document that is not ok must not carry errorNone, since isOk() looks only at this
        // code.
        if (error == errorNone) {
            error = errorDamaged;
        }
        return;
    }
    error = errorNone;
    pages = std::max(doc->getNumPages(), 0);
}

PdfDocument::~PdfDocument()
{
    // The devices refer to the document: they go first.
    renderer.reset();
    coverDevice.reset();
}

bool PdfDocument::displayPage(
    int pageNumber, TextOutputDev& device, bool (*abandon)(void* data), void* data)
{
    if (!isOk() || pageNumber < 1 || pageNumber > pages) {
        return false;
    }
    // At 72 dpi one device unit is one point. The result is true even if abandon stopped the page
    // early, so a caller that passes it has to check that itself.
    show(device, pageNumber, 72, abandon, data);
    return true;
}

void PdfDocument::show(
    OutputDev& device, int pageNumber, int dpi, bool (*abandon)(void* data), void* data)
{
    const double resolution = dpi;
    doc->displayPage(&device, pageNumber, resolution, resolution, 0, /*useMediaBox=*/false,
        /*crop=*/true, /*printing=*/false, abandon, data);
}

bool PdfDocument::capturePage(int pageNumber, CapturedPage& page)
{
    TextOutputDev device;
    if (!displayPage(pageNumber, device)) {
        return false;
    }
    page.strings = device.takeCaptures();
    page.shapes = device.takeShapes();
    page.width = device.pageWidth();
    page.height = device.pageHeight();
    return true;
}

bool PdfDocument::captureText(int pageNumber, std::vector<CapturedString>& records)
{
    CapturedPage page;
    const bool displayed = capturePage(pageNumber, page);
    // On failure records is still replaced, by the empty list of the fresh page.
    records = std::move(page.strings);
    return displayed;
}

} // namespace sw

namespace sw {

bool PdfDocument::renderGrey(
    int pageNumber, int dpi, GreyImage& image, bool (*abandon)(void* data), void* data)
{
    image = GreyImage();
    if (!isOk() || pageNumber < 1 || pageNumber > pages || dpi <= 0) {
        return false;
    }
    if (!renderer) {
        SplashColor paper;
        paper[0] = 0xFF; // white
        // One startDoc() is enough because the renderer only serves this document: open() does not
        // run again after the constructor.
        renderer = std::make_unique<SplashOutputDev>(splashModeMono8, 1, false, paper);
        renderer->startDoc(doc.get());
    }
    show(*renderer, pageNumber, dpi, abandon, data);
    SplashBitmap* bitmap = renderer->getBitmap();
    if (bitmap == nullptr || bitmap->getWidth() <= 0 || bitmap->getHeight() <= 0) {
        return false;
    }
    image.width = bitmap->getWidth();
    image.height = bitmap->getHeight();
    image.stride = image.width;
    image.dpi = dpi;
    image.pixels.resize(
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    const SplashColorConstPtr rows = bitmap->getDataPtr();
    // Rows are copied one at a time because the bitmap steps by its own row size, while the
    // image's rows are packed at exactly its width.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::ptrdiff_t>(y) * image.stride,
            rows + static_cast<std::ptrdiff_t>(y) * bitmap->getRowSize(),
            static_cast<std::size_t>(image.width));
    }
    return true;
}

double PdfDocument::imageCover(int pageNumber)
{
    if (!isOk() || pageNumber < 1 || pageNumber > pages) {
        return 0;
    }
    if (!coverDevice) {
        coverDevice = std::make_unique<ImageCoverDev>();
    }
    coverDevice->reset();
    show(*coverDevice, pageNumber, 72, nullptr, nullptr);
    return coverDevice->coveredShare();
}

} // namespace sw
