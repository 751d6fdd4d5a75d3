/*
 * Loads a picture in the version that suits the screen's scale and reports the size it takes
 * there.
 */
#include "platform/SkinImage.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace sw {

QImage SkinImage::load(const QString& path, qreal ratio)
{
    if (ratio <= 0) {
        ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    }
    if (ratio > 1 && path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        const QString doubled = path.chopped(4) + QStringLiteral("@2x.png");
        if (QFileInfo::exists(doubled)) {
            QImage image(doubled);
            if (!image.isNull()) {
                // With the ratio set to 2, a file of 64x64 pixels has a logical size of 32x32, as
                // the plain picture does. A doubled file that does not load falls through to the
                // plain one.
                image.setDevicePixelRatio(2.0);
                return image;
            }
        }
    }
    return QImage(path);
}

QSize SkinImage::logicalSize(const QImage& image)
{
    return image.deviceIndependentSize().toSize();
}

} // namespace sw
