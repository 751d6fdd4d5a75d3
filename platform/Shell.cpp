/*
 * Opens files and addresses, shows files in the file manager and starts programs through Qt's
 * desktop services, D-Bus and QProcess. Callers reach it through Shell::current(), which prefers
 * an installed replacement over the built-in shell.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#ifdef SHEETWRIGHT_WITH_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#endif

namespace sw {

namespace {

QUrl urlFor(const QString& pathOrAddress)
{
    const QUrl url(pathOrAddress, QUrl::StrictMode);
    // One letter before the colon is not a scheme we open; anything without a scheme is a path.
    if (url.isValid() && url.scheme().size() > 1) {
        return url;
    }
    return QUrl::fromLocalFile(pathOrAddress);
}

class DesktopShell final : public Shell {
public:
    bool open(const QString& pathOrAddress) override
    {
        return QDesktopServices::openUrl(urlFor(pathOrAddress));
    }

    bool reveal(const QString& path) override
    {
#ifdef SHEETWRIGHT_WITH_DBUS
        QDBusConnection bus = QDBusConnection::sessionBus();
        const QString service = QStringLiteral("org.freedesktop.FileManager1");
        if (bus.isConnected() && bus.interface()
            && bus.interface()->isServiceRegistered(service).value()) {
            QDBusMessage call = QDBusMessage::createMethodCall(service,
                QStringLiteral("/org/freedesktop/FileManager1"), service,
                QStringLiteral("ShowItems"));
            call << QStringList {QUrl::fromLocalFile(path).toString()} << QString();
            // The call blocks for up to three seconds. An error reply or a timeout goes on to
            // opening the folder below.
            if (bus.call(call, QDBus::Block, 3000).type() != QDBusMessage::ErrorMessage) {
                return true;
            }
        }
#endif
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    }

    bool startProcess(const QString& program, const QStringList& arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
};

Shell* installed = nullptr;

} // namespace

Shell& Shell::current()
{
    static DesktopShell real;
    return installed ? *installed : real;
}

void Shell::install(Shell* shell)
{
    installed = shell;
}

} // namespace sw
