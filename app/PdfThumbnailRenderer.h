#pragma once

#include "app/ThumbnailRenderer.h"

#include <QImage>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace sw {

// Renders the first page of a PDF with MuPDF into an opaque RGB picture: zoom 100 gives one
// pixel per point, and areas the page leaves transparent come out white. An encrypted file is
// tried with each password given, then with the fallback password (a build setting). Every render
// has its own MuPDF context, whose allocator refuses to go past the memory limit, and abort() (from
// any thread) stops the drawing of the page; either ends the render with a null picture, as does
// any file MuPDF cannot read. MuPDF's error and warning messages are dropped, never printed. One
// render at a time per object; the object may be used from any one thread.
class PdfThumbnailRenderer : public ThumbnailRenderer {
public:
    static constexpr std::size_t defaultMemoryLimit = std::size_t(256) << 20;

    // The password tried last on every encrypted file.
    static std::string fallbackPassword();

    explicit PdfThumbnailRenderer(std::size_t memoryLimit = defaultMemoryLimit);
    ~PdfThumbnailRenderer() override;
    PdfThumbnailRenderer(const PdfThumbnailRenderer&) = delete;
    PdfThumbnailRenderer& operator=(const PdfThumbnailRenderer&) = delete;

    // path and passwords are UTF-8. A null picture when the file cannot be opened, no
    // password opens it, the page cannot be drawn, memory runs out or the render is aborted.
    QImage renderFirstPage(const std::string& path, const std::vector<std::string>& passwords,
        int zoom = 100) override;

    // Asks the render in progress to stop; safe from any thread, also before it started.
    void abort() override;
    bool wasAborted() const;
    // Whether the page is being drawn now (any thread).
    bool isDrawing() const;
    // The most memory the last render held at one time, in bytes.
    std::size_t peakMemory() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace sw
