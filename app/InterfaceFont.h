#pragma once

#include <QFont>
#include <QString>

namespace sw {

// The interface font of every window: "Tahoma", or "微软雅黑" when the system version text is
// exactly "6.1". Where the face is not installed, font matching falls back to DejaVu Sans,
// then to the desktop's sans-serif face.
class InterfaceFont {
public:
    static QString faceFor(const QString& systemVersionText);
    // The operating system's version as "major.minor" (Debian 12 gives "12.0"). The kernel's
    // version is not the system's.
    static QString systemVersionText();
    // A font of the face at a size given in tenths of a point (90 is 9 points).
    static QFont font(const QString& face, int tenthsOfPoint);
};

} // namespace sw
