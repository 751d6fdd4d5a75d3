#include "app/TaskTexts.h"

#include "convert/PageRange.h"

#include <algorithm>
#include <cmath>

namespace sw {

QString TaskTexts::pageRangeProblem(const QString& typed, int pageCount)
{
    return QString::fromStdString(selectPages(typed.toStdString(), pageCount).reason);
}

QString TaskTexts::infoLine(const QString& pageCount, const QString& sizeText)
{
    const QString count = pageCount.trimmed();
    if (count.isEmpty()) {
        return sizeText;
    }
    const QString pages
        = count == QLatin1String("1") ? QStringLiteral("1 page") : count + QStringLiteral(" pages");
    return sizeText.isEmpty() ? pages : pages + QStringLiteral(", ") + sizeText;
}

QString TaskTexts::sizeText(long long bytes)
{
    // Counted in thousands, as the desktop's file manager counts them (kB, MB, GB).
    constexpr long long kilobyte = 1000, megabyte = 1000 * 1000, gigabyte = 1000 * megabyte;
    if (bytes == 1) {
        return QStringLiteral("1 byte");
    }
    if (bytes < kilobyte) {
        return QString::number(std::max(0LL, bytes)) + QStringLiteral(" bytes");
    }
    if (bytes < megabyte) {
        // Rounded, but never up to a figure that reads as a megabyte.
        const long long kilobytes = std::min(999LL, std::llround(bytes / double(kilobyte)));
        return QString::number(kilobytes) + QStringLiteral(" kB");
    }
    // Numbers in the window are written the same way whatever the locale.
    if (bytes < gigabyte) {
        return QString::number(bytes / double(megabyte), 'f', 1) + QStringLiteral(" MB");
    }
    return QString::number(bytes / double(gigabyte), 'f', 1) + QStringLiteral(" GB");
}

} // namespace sw
