#include "app/CSheetwrightApp.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace sw {

CSheetwrightApp::CSheetwrightApp(CDlg_Main::Services services)
    : m_services(std::move(services))
{
}

std::optional<QStringList> CSheetwrightApp::filesToOpen(int argc, char** argv)
{
    static const char* const subcommands[] = {"convert", "dump-text", "help"};
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QFile::decodeName(argv[i]);
        if (argument.isEmpty() || argument.startsWith('-'))
            return std::nullopt;
        for (const char* subcommand : subcommands) {
            if (argument == QLatin1String(subcommand))
                return std::nullopt;
        }
        const QFileInfo file(argument);
        if (!file.isFile() && !argument.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            return std::nullopt;
        files << file.absoluteFilePath();
    }
    return files;
}

bool CSheetwrightApp::initInstance()
{
    // Settings of the program are kept in its own file; the maker's name only names things.
    QCoreApplication::setOrganizationName(QStringLiteral("Brightwen"));
    QCoreApplication::setApplicationName(QStringLiteral("Sheetwright"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SHEETWRIGHT_VERSION));

    CDlg_Main mainWindow(m_services);
    mainWindow.doModal();
    if (mainWindow.isSecondInstance())
        setExitCode(1);
    return false;
}

} // namespace sw
