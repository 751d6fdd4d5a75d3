#include "platform/SingleInstanceGuard.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>

#include <memory>

#include <unistd.h>

namespace sw {

namespace {

// The requests, one a line: "activate", then "open <percent-encoded path>" per file, then
// "end", which the first instance answers with "taken" once it has the files. A line without
// its line break is not acted on.
const QByteArray activateRequest = "activate";
const QByteArray openRequest = "open ";
const QByteArray endRequest = "end";
const QByteArray takenAnswer = "taken\n";
// A request longer than this is not one of ours; the connection is dropped.
constexpr qint64 longestRequest = 64 * 1024;

} // namespace

SingleInstanceGuard::SingleInstanceGuard(QString key, QObject* parent)
    : QObject(parent)
    , m_key(std::move(key))
{
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    release();
}

QString SingleInstanceGuard::socketPath(const QString& key)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    return folder + '/' + key + '.' + QString::number(::getuid());
}

bool SingleInstanceGuard::claim(const QStringList& files)
{
    if (m_held) {
        return true;
    }
    const QString path = socketPath(m_key);
    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // A lock left by a crashed instance is taken over: QLockFile checks its owner is alive.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (socket.waitForConnected(2000)) {
            QByteArray request = activateRequest + '\n';
            for (const QString& file : files) {
                request += openRequest + file.toUtf8().toPercentEncoding() + '\n';
            }
            request += endRequest + '\n';
            socket.write(request);
            socket.waitForBytesWritten(2000);
            // The files are handed on once the first instance says it has them.
            while (!socket.canReadLine() && socket.waitForReadyRead(2000)) { }
            m_handedOver = !files.isEmpty() && socket.readLine(64) == takenAnswer;
            socket.disconnectFromServer();
        }
        return false;
    }
    m_lock = std::move(lock);
    // Holding the lock makes any socket at this path a leftover of a crashed instance.
    QLocalServer::removeServer(path);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(
        m_server.get(), &QLocalServer::newConnection, this, &SingleInstanceGuard::onNewConnection);
    m_server->listen(path);
    m_held = true;
    return true;
}

void SingleInstanceGuard::release()
{
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
    m_held = false;
}

void SingleInstanceGuard::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto files = std::make_shared<QStringList>();
        // Requests are handed on queued: what the window does with them (a message box, the
        // password prompt) runs an event loop, in which this socket may disconnect and go.
        QPointer<QLocalSocket> guarded(socket);
        connect(socket, &QLocalSocket::readyRead, this, [this, guarded, files] {
            while (guarded && guarded->canReadLine()) {
                QByteArray line = guarded->readLine(longestRequest);
                if (!line.endsWith('\n')) {
                    guarded->abort();
                    return;
                }
                line.chop(1);
                if (line == activateRequest) {
                    QMetaObject::invokeMethod(
                        this, [this] { emit activationRequested(); }, Qt::QueuedConnection);
                } else if (line.startsWith(openRequest)) {
                    const QString path = QString::fromUtf8(
                        QByteArray::fromPercentEncoding(line.mid(openRequest.size())));
                    if (!path.isEmpty()) {
                        files->append(path);
                    }
                } else if (line == endRequest) {
                    guarded->write(takenAnswer);
                    guarded->flush();
                    if (!files->isEmpty()) {
                        QMetaObject::invokeMethod(
                            this, [this, offered = *files] { emit filesOffered(offered); },
                            Qt::QueuedConnection);
                    }
                    files->clear();
                }
            }
            if (guarded && guarded->bytesAvailable() > longestRequest) {
                guarded->abort();
            }
        });
    }
}

} // namespace sw
