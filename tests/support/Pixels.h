#pragma once
// Pixel helpers for the window tests: skin pictures, painted widgets and colours compared
// with a tolerance. Header-only, as only the Qt test programs use it.

#include "platform/SpecialFolders.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <cstdlib>

// A pixel of a skin picture under Res/ beside the test executable.
inline QColor skinPixel(const QString& relativePath, int x, int y)
{
    return QImage(sw::SpecialFolders::moduleFolder() + relativePath).pixelColor(x, y);
}

// The widget painted into an image of its size.
inline QImage grabbed(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Colours equal within a small tolerance per channel (antialiasing and rounding).
inline bool closeTo(const QColor& actual, const QColor& expected, int tolerance = 6)
{
    const bool close = std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
    if (!close) {
        qWarning("colour %s, expected %s", qPrintable(actual.name()), qPrintable(expected.name()));
    }
    return close;
}
