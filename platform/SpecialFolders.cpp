/*
 * Works out the data, documents and program folders from the environment, Qt's standard paths and
 * the running executable.
 */
#include "platform/SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sw {

namespace {

QString home()
{
    const QString fromEnvironment = qEnvironmentVariable("HOME");
    return fromEnvironment.isEmpty() ? QDir::homePath() : fromEnvironment;
}

} // namespace

QString SpecialFolders::localAppData()
{
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) {
        return QDir::cleanPath(xdg);
    }
    return QDir::cleanPath(home() + QStringLiteral("/.local/share"));
}

QString SpecialFolders::documents()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt can name the home folder itself as the documents folder; that answer is passed over for a
    // Documents folder within it.
    if (!folder.isEmpty() && QDir::cleanPath(folder) != QDir::cleanPath(home())) {
        return QDir::cleanPath(folder);
    }
    return QDir::cleanPath(home() + QStringLiteral("/Documents"));
}

QString SpecialFolders::moduleFolder()
{
    QString folder;
    if (QCoreApplication::instance()) {
        folder = QCoreApplication::applicationDirPath();
    } else {
        // applicationDirPath() needs an application object, so before one exists the link to the
        // executable is followed and its last part dropped: "/opt/app/tool" gives "/opt/app".
        folder
            = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
    }
    if (!folder.endsWith('/')) {
        folder += '/';
    }
    return folder;
}

} // namespace sw
