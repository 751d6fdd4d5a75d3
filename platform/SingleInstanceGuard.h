#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLockFile;

namespace sw {

// Keeps one running instance per user. The first instance holds a lock file and listens on a
// local socket, both in the user's runtime folder and named after the key and the user id;
// a later instance finds the lock taken, asks the first one through the socket to come to
// the front (handing over the files it was asked to open) and learns that it must end. The
// socket is the user's own; what arrives through it is only ever a request to come forward
// or a list of paths. Both are signalled from the event loop after the socket's handler has
// returned, so a receiver may run a modal dialog.
class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    explicit SingleInstanceGuard(QString key, QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    // True when this process is the first instance (it now holds the guard). False when
    // another instance holds it; that instance has then been asked to come forward and to
    // open files (absolute paths), if it is already listening.
    bool claim(const QStringList& files = {});
    // After a claim that found another instance: whether it took the files offered.
    bool handedOver() const { return m_handedOver; }
    // Gives the guard up; later instances become first instances again.
    void release();
    bool isHeld() const { return m_held; }

    // The socket's path for a key (the lock file adds ".lock").
    static QString socketPath(const QString& key);

signals:
    // Another instance started and asks this one to restore and raise its window.
    void activationRequested();
    // Another instance handed over files to open (after activationRequested()).
    void filesOffered(const QStringList& files);

private:
    void onNewConnection();

    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    bool m_held = false;
    bool m_handedOver = false;
};

} // namespace sw
