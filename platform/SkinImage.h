#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace sw {

// Skin pictures for screens of any scale: the build renders each picture "name.png" also at
// twice its size as "name@2x.png". On a screen scaled above 100% the larger picture is loaded
// and marked as drawn at half its pixel size, so Qt paints it sharp at the same place and size
// as the plain one.
namespace SkinImage {

// The picture for the given device pixel ratio (by default the application's): the @2x file
// when the ratio is above 1 and the file exists, else the file itself. A file that does not
// load gives a null picture.
QImage load(const QString& path, qreal ratio = 0);

// The size a picture takes on the screen, in the window's pixels.
QSize logicalSize(const QImage& image);

} // namespace SkinImage

} // namespace sw
