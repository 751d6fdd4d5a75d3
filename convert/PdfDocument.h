#pragma once

#include "convert/CapturedPage.h"
#include "convert/PdfError.h"

#include <memory>
#include <string>
#include <vector>

class OutputDev;
class PDFDoc;
class SplashOutputDev;

namespace sw {

class ImageCoverDev;
class TextOutputDev;
struct GreyImage;

// One opened PDF file. Opening never throws: a file that cannot be used leaves an error
// code (PdfError) and a page count of 0. The object owns the library's document; the
// library's global parameters are set up on first use (PdfLibrary).
class PdfDocument {
public:
    using enum PdfError; // PdfDocument::errorEncrypted, ...

    // Opens path (UTF-8). A non-empty password is given as both the owner and the user
    // password, first as given, then in the forms the document's security handler keeps a
    // UTF-8 password in (PdfPassword); an empty one opens with no passwords.
    PdfDocument(const std::string& path, const std::string& password);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    PdfError errorCode() const { return error; }
    bool isOk() const { return error == errorNone; }
    int pageCount() const { return pages; }

    // Displays one page (1-based) into the device: 72 dpi, no extra rotation (the page's own
    // rotation applies), the crop box as the page area, not printing. False when the
    // document is not open or the page does not exist. The library calls abandon(data) now
    // and then while it works; true there stops the page where it is.
    bool displayPage(int pageNumber, TextOutputDev& device, bool (*abandon)(void* data) = nullptr,
        void* data = nullptr);

    // Displays the page into a fresh capture device and hands over what it recorded: the
    // strings and shapes, or the strings alone.
    bool capturePage(int pageNumber, CapturedPage& page);
    bool captureText(int pageNumber, std::vector<CapturedString>& records);

    // Renders the page (crop box, its own rotation applied) in grey at dpi into image, for
    // OCR. abandon as for displayPage. False when the page does not exist or the pixels
    // cannot be had.
    bool renderGrey(int pageNumber, int dpi, GreyImage& image,
        bool (*abandon)(void* data) = nullptr, void* data = nullptr);
    // The share (0..1) of the page (crop box) that its images cover; 0 for a page that does
    // not exist.
    double imageCover(int pageNumber);

private:
    void open(const std::string& path, const std::string& password);
    // Displays the page at dpi into device (see displayPage).
    void show(OutputDev& device, int pageNumber, int dpi, bool (*abandon)(void* data), void* data);

    std::unique_ptr<PDFDoc> doc;
    // Made on first use, kept for the document's later pages.
    std::unique_ptr<SplashOutputDev> renderer;
    std::unique_ptr<ImageCoverDev> coverDevice;
    PdfError error = errorOpenFile;
    int pages = 0;
};

} // namespace sw
