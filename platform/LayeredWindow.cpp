/*
 * Shows one picture with its transparency in a window that takes no input. setImage() stores the
 * picture, fits the window to it and asks for a repaint; paintEvent() clears the surface and draws
 * it.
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
        resize(SkinImage::logicalSize(m_image));
    }
    update();
}

void LayeredWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source mode replaces pixels, alpha included; in the default mode a transparent fill would
    // change nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    if (!m_image.isNull()) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(QPoint(0, 0), m_image);
    }
}

} // namespace sw
