#pragma once

// PageSource: where each page's text comes from. A page's text is what the capture device
// recorded, except on a page that draws no visible text but images over a large part of it
// (a scan): its hidden text layer, when it has one, gives word boxes; otherwise its pixels are
// read by OCR under OcrMode::Auto, or the page stays empty under Never (an unread scan, which
// the job names in a warning). Always reads every page's pixels.
//
// A hidden layer the recogniser made itself (its PDF output and the programs built on it,
// ocrmypdf among them, draw in its GlyphLessFont) is that recogniser's first reading of the
// same pixels, without the second look OCR gives here: under Auto such a page is read by OCR
// again (measured on the scanned dev-bench through ocrmypdf: 81 F1 from the layer, 92 read
// again), and its layer stays as the page's text should the reading fail. Under Never the
// layer is read.
//
// Two steps, so that OCR runs beside the rest: prepare() on the thread that uses the document
// (the capture-ahead thread, or the job's own) decides, and renders a page to be read and
// hands it to the OCR pool; finish() on the job's thread waits for the page's words and makes
// them word-box records. The pool's readers start when the first page needs one. One object
// per job; prepare and finish may run on two threads at once.

#include "convert/CapturedPage.h"
#include "convert/OcrSettings.h"
#include "ocr/OcrPool.h"

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace sw {

class PdfDocument;

enum class PageKind {
    Drawn, // the page's own text
    HiddenLayer, // a scan with a hidden text layer: its words as word boxes
    Scan, // read by OCR
    UnreadScan, // a scan left unread (OCR off, or no OCR engine: unreadBecause says why)
    Unrenderable, // a scan whose pixels could not be had
};

struct SourcedPage {
    int number = 0;
    CapturedPage capture; // a scan's strings and shapes are its words and rulings once finished
    bool prepared = false;
    PageKind kind = PageKind::Drawn;
    std::future<OcrPool::Result> words; // a Scan's, while it is read
    // A Scan's own hidden layer as word boxes: its text if OCR cannot read it.
    std::vector<CapturedString> layer;
    // An UnreadScan's reason when OCR was on but no engine could be had ("" when it was off).
    std::string unreadBecause;
};

class PageSource {
public:
    // A page whose images cover this share of it or more is a scan (when it shows no text).
    static constexpr double kScanCover = 1.0 / 3.0;
    // Pixels per inch of the images OCR reads.
    static constexpr int kDpi = 300;

    explicit PageSource(OcrSettings settings);
    ~PageSource();
    PageSource(const PageSource&) = delete;
    PageSource& operator=(const PageSource&) = delete;

    const OcrSettings& settings() const { return ocr; }
    // How many pages may be read at once (0 when OCR is off): what a capture thread should
    // keep ahead.
    int readersAtOnce() const;

    // What a page with these strings calls for; imageCover (the share of the page its
    // images cover) is asked only for a page that shows no text.
    static PageKind classify(const std::vector<CapturedString>& records, OcrMode mode,
        const std::function<double()>& imageCover);
    // Whether records hold a hidden layer and all of it is drawn in the recogniser's own
    // font (WordBoxes::kRecognisersFont).
    static bool recognisersLayer(const std::vector<CapturedString>& records);

    // Decides page's kind from its strings and, for a scan, renders it and hands it to the
    // readers; a hidden layer's strings become word boxes. On the thread that uses document;
    // abandon as for PdfDocument::displayPage.
    void prepare(PdfDocument& document, SourcedPage& page, bool (*abandon)(void* data) = nullptr,
        void* data = nullptr);

    enum class Finished { Done, Cancelled, Failed };
    // Waits for a scan's words and puts their records into page.capture.strings, and the
    // ruling lines read in its pixels into page.capture.shapes (other
    // pages are done already). stop is asked while it waits: true cancels the reading (Cancelled).
    // Failed: the readers could not start, or could not read the page; failure says why. A
    // scan with a hidden layer of its own gets the layer's words instead of failing. Without
    // an OCR engine (its module cannot be loaded), a scan without a layer is Done as an
    // UnreadScan, page.unreadBecause saying why.
    Finished finish(SourcedPage& page, const std::function<bool()>& stop, std::string& failure);

private:
    OcrSettings ocr;
    std::unique_ptr<OcrPool> pool; // none when OCR is off
};

} // namespace sw
