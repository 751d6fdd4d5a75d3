#pragma once

#include <QImage>
#include <QMargins>
#include <QString>

class QPainter;
class QRect;

namespace sw {

// One skin picture with the margins that nine-slice drawing keeps at natural size; on a
// scaled screen the picture drawn at twice the size (SkinImage). Sizes, margins and
// rectangles are in the window's pixels. A file that does not load gives a null image;
// drawing a null image does nothing.
class CImageEx {
public:
    explicit CImageEx(const QString& file);

    bool isNull() const { return m_image.isNull(); }
    // In the window's pixels (a picture for a scaled screen has more of its own).
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    QSize size() const;
    const QImage& image() const { return m_image; }

    void setMargins(int left, int top, int right, int bottom);
    const QMargins& margins() const { return m_margins; }

    // At (x, y) in natural size.
    void draw(QPainter& painter, int x, int y) const;
    // The source rectangle of the picture scaled into the target rectangle.
    void draw(QPainter& painter, const QRect& target, const QRect& source) const;
    // Corners at natural size, edges stretched along one axis, the centre along both. A
    // piece whose source or target is empty is skipped.
    void drawNineSlice(QPainter& painter, const QRect& target) const;

private:
    QImage m_image;
    QMargins m_margins;
};

} // namespace sw
