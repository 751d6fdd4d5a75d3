#include "app/CSheetwrightApp.h"

#include "cli/WindowStart.h"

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
    const auto arguments = windowStartFiles(argc, argv);
    if (!arguments) {
        return std::nullopt;
    }
    QStringList files;
    for (const std::string& argument : *arguments) {
        // Made absolute against the current directory at start, so a later change of directory
        // cannot make the path point elsewhere.
        files << QFileInfo(QFile::decodeName(argument.c_str())).absoluteFilePath();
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
    // A start that only brings the running window forward fails; one that hands it files
    // has done what it was asked.
    if (mainWindow.isSecondInstance() && !mainWindow.handedFilesOver()) {
        setExitCode(1);
    }
    return false;
}

} // namespace sw
