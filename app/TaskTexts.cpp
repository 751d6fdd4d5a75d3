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
    constexpr long long kibibyte = 1024, mebibyte = 1024 * 1024;
    if (bytes == 1) {
        return QStringLiteral("1 byte");
    }
    if (bytes < kibibyte) {
        return QString::number(std::max(0LL, bytes)) + QStringLiteral(" bytes");
    }
    if (bytes < mebibyte) {
        // Rounded, but never up to a figure that reads as a megabyte.
        const long long kilobytes = std::min(1023LL, std::llround(bytes / double(kibibyte)));
        return QString::number(kilobytes) + QStringLiteral(" KB");
    }
    // Numbers in the window are written the same way whatever the locale.
    return QString::number(bytes / double(mebibyte), 'f', 1) + QStringLiteral(" MB");
}

} // namespace sw
