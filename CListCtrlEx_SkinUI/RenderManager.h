#pragma once

#include <QFont>
#include <QString>

#include <map>
#include <memory>

class QColor;
class QPainter;
class QPoint;
class QRect;

namespace sw {

class CImageEx;

// The process's skin picture cache (window thread only). getImage() hands out one shared
// CImageEx per path text with a use count; releaseImage() deletes it when the last user
// gives it back. Paths are taken relative to the executable's folder when such a file
// exists there, else as given. A picture that fails to load is not cached.
class RenderManager {
public:
    static RenderManager& instance();

    // The cached picture for the path, its use count raised; nullptr when it does not load.
    CImageEx* getImage(const QString& path);
    // Lowers the picture's use count and deletes it at zero. nullptr is ignored.
    void releaseImage(CImageEx* image);
    // The use count of the picture cached under this path text; 0 when none is.
    int useCount(const QString& path) const;

    // The font skinned controls use unless their owner sets another: 12 pixels high.
    const QFont& defaultFont() const { return m_defaultFont; }

    // The folder of the running executable, without a trailing '/'.
    static QString moduleFolder();
    // A one-pixel line in RGB(237,238,238).
    static void drawLine(QPainter& painter, const QPoint& from, const QPoint& to);
    // A one-pixel frame along the inside of the rectangle.
    static void drawFrame(QPainter& painter, const QRect& rect, const QColor& color);

private:
    RenderManager();

    struct Entry {
        std::unique_ptr<CImageEx> image;
        int uses = 0;
    };
    std::map<QString, Entry> m_cache;
    QFont m_defaultFont;
};

} // namespace sw
