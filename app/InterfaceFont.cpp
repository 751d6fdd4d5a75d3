/*
 * Picks the face from the system's version text and builds the font with its fallbacks; the
 * functions keep no state.
 */
#include "app/InterfaceFont.h"

#include <QStringList>
#include <QSysInfo>

namespace sw {

QString InterfaceFont::faceFor(const QString& systemVersionText)
{
    return systemVersionText == QLatin1String("6.1") ? QStringLiteral("微软雅黑")
                                                     : QStringLiteral("Tahoma");
}

QString InterfaceFont::systemVersionText()
{
    // Parts are read as numbers, and a missing or unreadable one becomes 0: "12" gives "12.0",
    // "22.04" gives "22.4".
    const QStringList parts = QSysInfo::productVersion().split('.');
    bool majorOk = false, minorOk = false;
    const int major = parts.value(0).toInt(&majorOk);
    const int minor = parts.size() > 1 ? parts.value(1).toInt(&minorOk) : 0;
    return QStringLiteral("%1.%2").arg(majorOk ? major : 0).arg(minorOk ? minor : 0);
}

QFont InterfaceFont::font(const QString& face, int tenthsOfPoint)
{
    QFont font;
    font.setFamilies({face, QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
    // Dividing by 10.0 keeps half points: 105 gives 10.5.
    font.setPointSizeF(tenthsOfPoint / 10.0);
    return font;
}

} // namespace sw
