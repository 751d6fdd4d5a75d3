/*
 * Paints one picture on a transparent, click-through tool window. The setters only store state and
 * request a repaint; paintEvent then draws the picture as it is or, once borders have been set,
 * cut into nine slices.
 */
#include "platform/LayeredWindow.h"

#include "platform/SkinImage.h"

#include <QPainter>

namespace sw {

LayeredWindow::LayeredWindow(QWidget* owner)
    : QWidget(owner,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
            | Qt::NoDropShadowWindowHint | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void LayeredWindow::setImage(const QImage& image)
{
    m_image = image;
    if (!m_image.isNull()) {
        // This happens in stretch mode too, so a caller wanting another size must resize after
        // setting the picture.
        resize(SkinImage::logicalSize(m_image));
    }
    update();
}

void LayeredWindow::setStretchBorders(const QMargins& borders)
{
    m_borders = borders;
    m_stretch = true;
    update();
}

void LayeredWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source mode overwrites the alpha as well; blending a transparent colour over old pixels
    // would leave them there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    if (m_image.isNull()) {
        return;
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!m_stretch) {
        painter.drawImage(QPoint(0, 0), m_image);
        return;
    }
    // Nine slices, cut at the borders in the picture's own pixels.
    const qreal ratio = m_image.devicePixelRatio();
    const QSize picture = SkinImage::logicalSize(m_image);
    const int l = m_borders.left(), t = m_borders.top(), r = m_borders.right(),
              b = m_borders.bottom();
    // A picture 40 wide with side borders of 10 has cuts 0, 10, 30, 40; in a window 200 wide they
    // land at 0, 10, 190, 200, so only the middle stretches.
    const int xs[] = {0, l, picture.width() - r, picture.width()};
    const int ys[] = {0, t, picture.height() - b, picture.height()};
    const int xd[] = {0, l, width() - r, width()};
    const int yd[] = {0, t, height() - b, height()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF target(
                xd[column], yd[row], xd[column + 1] - xd[column], yd[row + 1] - yd[row]);
            const QRectF source(xs[column] * ratio, ys[row] * ratio,
                (xs[column + 1] - xs[column]) * ratio, (ys[row + 1] - ys[row]) * ratio);
            // In a window narrower than both borders together the middle has a negative width,
            // which counts as empty.
            if (!target.isEmpty() && !source.isEmpty()) {
                painter.drawImage(target, m_image, source);
            }
        }
    }
}

} // namespace sw
