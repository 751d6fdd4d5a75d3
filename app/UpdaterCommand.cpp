/*
 * Builds the updater's program path and its argument list, whose first entry is the file version
 * as checked and shortened by versionText().
 */
#include "app/UpdaterCommand.h"

#include <array>

namespace sw {

QString UpdaterCommand::versionText(const QString& fileVersion)
{
    const QStringList parts = fileVersion.split('.');
    if (parts.size() != 4) {
        return {};
    }
    std::array<unsigned, 4> numbers {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toUInt(&ok);
        // Keeps each part within 16 bits: "1.0.0.65536" gives an empty text.
        if (!ok || numbers[i] > 0xFFFF) {
            return {};
        }
    }
    if (numbers[2] != 0 || numbers[3] != 0) {
        return QStringLiteral("%1.%2.%3.%4")
            .arg(numbers[0])
            .arg(numbers[1])
            .arg(numbers[2])
            .arg(numbers[3]);
    }
    if (numbers[0] != 0 || numbers[1] != 0) {
        return QStringLiteral("%1.%2").arg(numbers[0]).arg(numbers[1]);
    }
    return {};
}

QStringList UpdaterCommand::arguments(
    const QString& fileVersion, const QString& executablePath, const QString& manifestAddress)
{
    // An unusable version still yields six arguments, the first one empty.
    return {versionText(fileVersion), executablePath, manifestAddress,
        QStringLiteral("App_Update.xml"), QStringLiteral("Sheetwright"), QStringLiteral("1")};
}

QString UpdaterCommand::program(const QString& moduleFolder)
{
    return moduleFolder + QStringLiteral("Auto_Update");
}

} // namespace sw
