#pragma once

#include <QImage>

#include <string>
#include <vector>

namespace sw {

// What draws a PDF's first page for the ThumbnailLoader (PdfThumbnailRenderer; tests give the
// loader a stand-in). One render at a time per object; abort() may come from any thread and
// makes the render in progress, or the next, end with a null picture.
class ThumbnailRenderer {
public:
    virtual ~ThumbnailRenderer() = default;

    // path and passwords are UTF-8; a null picture when nothing could be drawn.
    virtual QImage renderFirstPage(
        const std::string& path, const std::vector<std::string>& passwords, int zoom = 100)
        = 0;
    virtual void abort() = 0;
};

} // namespace sw
