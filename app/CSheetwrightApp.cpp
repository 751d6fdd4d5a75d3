#include "app/CSheetwrightApp.h"

#include <QCoreApplication>

namespace sw {

CSheetwrightApp::CSheetwrightApp(CDlg_Main::Services services)
    : m_services(std::move(services))
{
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
