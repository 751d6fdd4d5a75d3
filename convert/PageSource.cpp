/*
 * Decides where a page's text comes from and fetches it in two steps that share a SourcedPage.
 * prepare() must come first: it sets the kind, and for a scan starts the OCR and leaves a future
 * in words. finish() waits for that future and fills the capture, falling back on the saved layer
 * when the pixels give nothing.
 */
#include "convert/PageSource.h"

#include "convert/PdfDocument.h"
#include "convert/WordBoxes.h"
#include "ocr/GreyImage.h"

#include <chrono>

namespace sw {

namespace {

// Text of blanks alone counts as nothing, so a stray space drawn on a scan does not make it a page
// with text of its own.
bool showsSomething(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") != std::string::npos;
}

// A scan's own hidden layer as its text, when it has one.
bool takeLayer(SourcedPage& page)
{
    if (page.layer.empty()) {
        return false;
    }
    page.capture.strings = std::move(page.layer);
    // A moved-from vector has no promised content; clearing it makes a second call return false.
    page.layer.clear();
    page.kind = PageKind::HiddenLayer;
    return true;
}

} // namespace

PageSource::PageSource(OcrSettings settings)
    : ocr(std::move(settings))
{
    // The pool exists exactly when the mode is not Never. prepare() uses it unchecked because
    // classify() never answers Scan under Never.
    if (ocr.mode != OcrMode::Never) {
        pool = std::make_unique<OcrPool>(ocr.languages, ocr.threads);
    }
}

PageSource::~PageSource() = default;

int PageSource::readersAtOnce() const
{
    return pool ? pool->threadCount() : 0;
}

PageKind PageSource::classify(const std::vector<CapturedString>& records, OcrMode mode,
    const std::function<double()>& imageCover)
{
    if (mode == OcrMode::Always) {
        return PageKind::Scan;
    }
    bool hidden = false;
    for (const CapturedString& record : records) {
        if (showsSomething(record.text)) {
            if (!record.invisible) {
                // One visible text settles it, whatever hidden text or images the page also has.
                return PageKind::Drawn;
            }
            hidden = true;
        }
    }
    // The cover is compared with a third: at 0.30 the page counts as drawn even if it has hidden
    // text, at 0.50 it is a scan.
    if (imageCover() < kScanCover) {
        return PageKind::Drawn; // an empty page, or one of drawings: nothing to read
    }
    // Another program's layer is kept in both remaining modes, the recogniser's own only under
    // Never.
    if (hidden && (mode == OcrMode::Never || !recognisersLayer(records))) {
        return PageKind::HiddenLayer;
    }
    return mode == OcrMode::Never ? PageKind::UnreadScan : PageKind::Scan;
}

bool PageSource::recognisersLayer(const std::vector<CapturedString>& records)
{
    bool layer = false;
    for (const CapturedString& record : records) {
        if (record.invisible && showsSomething(record.text)) {
            if (record.fontName != WordBoxes::kRecognisersFont) {
                // A single hidden text in another font is enough to treat the whole layer as
                // someone else's.
                return false;
            }
            layer = true;
        }
    }
    return layer;
}

void PageSource::prepare(
    PdfDocument& document, SourcedPage& page, bool (*abandon)(void* data), void* data)
{
    // A second pass would classify strings the first has already moved, cleared or turned into
    // boxes.
    if (page.prepared) {
        return;
    }
    page.prepared = true;
    page.kind = classify(
        page.capture.strings, ocr.mode, [&] { return document.imageCover(page.number); });
    switch (page.kind) {
    case PageKind::HiddenLayer:
        WordBoxes::fromHiddenLayer(page.capture.strings);
        break;
    case PageKind::Scan: {
        if (recognisersLayer(page.capture.strings)) {
            page.layer = std::move(page.capture.strings);
            // Under Always the page may show visible text too; only the hidden records are the
            // layer.
            std::erase_if(
                page.layer, [](const CapturedString& record) { return !record.invisible; });
            WordBoxes::fromHiddenLayer(page.layer);
        }
        // The words and rulings both come from the pixels, in the frame of the page as read.
        page.capture.clear();
        GreyImage image;
        if (!document.renderGrey(page.number, kDpi, image, abandon, data)) {
            // finish() turns this into the layer's text or a failure.
            page.kind = PageKind::Unrenderable;
            break;
        }
        page.words = pool->read(std::move(image));
        break;
    }
    case PageKind::UnreadScan:
        // Only blank records can be left here, since hidden text would have made the page a
        // HiddenLayer.
        page.capture.strings.clear();
        break;
    case PageKind::Drawn:
    case PageKind::Unrenderable:
        break;
    }
}

PageSource::Finished PageSource::finish(
    SourcedPage& page, const std::function<bool()>& stop, std::string& failure)
{
    if (page.kind == PageKind::Unrenderable) {
        if (takeLayer(page)) {
            return Finished::Done;
        }
        failure = "page " + std::to_string(page.number) + ": its image cannot be rendered for OCR";
        return Finished::Failed;
    }
    // The future is no longer valid after get(), so finishing a page twice is harmless.
    if (page.kind != PageKind::Scan || !page.words.valid()) {
        return Finished::Done;
    }
    // Requests are looked at while the page is read, so a stop ends it within the page.
    while (page.words.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        // After a cancel the loop still waits for the future, so the outcome is collected before
        // returning.
        if (stop && stop()) {
            pool->cancel();
        }
    }
    OcrPool::Result result = page.words.get();
    switch (result.outcome) {
    case OcrEngine::Outcome::Read:
        // prepare() emptied the capture, so strings and shapes come from the pixels alone.
        WordBoxes::fromOcr(result.page, page.capture.strings, page.capture.shapes);
        return Finished::Done;
    case OcrEngine::Outcome::Cancelled:
        return Finished::Cancelled;
    case OcrEngine::Outcome::Failed:
        if (takeLayer(page)) {
            return Finished::Done;
        }
        break;
    case OcrEngine::Outcome::Unavailable:
        // No engine on this machine: the scan stays empty, as under Never, with the reason
        // (the rest of the document converts).
        if (takeLayer(page)) {
            return Finished::Done;
        }
        page.kind = PageKind::UnreadScan;
        page.unreadBecause = std::move(result.failure);
        return Finished::Done;
    }
    // The engine's own reason goes first; without one the text names the page, as in "page 7: OCR
    // could not read its image".
    failure = !result.failure.empty()
        ? result.failure
        : "page " + std::to_string(page.number) + ": OCR could not read its image";
    return Finished::Failed;
}

} // namespace sw
