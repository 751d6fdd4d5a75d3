#pragma once

#include <QImage>
#include <QMargins>
#include <QWidget>

namespace sw {

// A frameless top-level window with per-pixel alpha that shows one picture, lets the mouse
// pass through and never takes the focus (window shadows and similar decorations).
class LayeredWindow : public QWidget {
    Q_OBJECT
public:
    explicit LayeredWindow(QWidget* owner = nullptr);

    // Shows the picture at its natural size from the window's top-left corner; the window
    // takes the picture's size. A null picture leaves the window empty and invisible.
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    // From now on the picture fills the window whatever its size: the borders of these widths
    // (logical pixels) keep their size, the rest stretches (nine slices).
    void setStretchBorders(const QMargins& borders);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    QMargins m_borders;
    bool m_stretch = false;
};

} // namespace sw
