#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QTimer;

namespace sw {

class ThumbnailRenderer;

// Renders first-page thumbnails on a thread of its own, so that a slow or hostile PDF never
// holds up the window. Only the newest request counts: a new request or cancel() aborts the
// render in progress and makes every earlier result stale, and stale results are dropped.
// A render that takes longer than the time limit is aborted. Results arrive through
// rendered() on the loader's thread (the window thread). Passwords stay in memory only and
// are wiped once a render has taken them.
class ThumbnailLoader : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultTimeLimitMs = 8000;

    explicit ThumbnailLoader(QObject* parent = nullptr);
    // Aborts the render in progress and waits for the thread.
    ~ThumbnailLoader() override;

    void setTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }
    void setMemoryLimit(std::size_t bytes) { m_memoryLimit = bytes; }
    // Makes the renderer of each request (given the memory limit); a PdfThumbnailRenderer
    // unless set. Set before the first request.
    using RendererFactory = std::function<std::shared_ptr<ThumbnailRenderer>(std::size_t)>;
    void setRendererFactory(RendererFactory factory);

    // Renders the first page of path at zoom 100, trying the passwords in order. Returns the
    // request's number.
    std::uint64_t request(const QString& path, const std::vector<QString>& passwords);
    // Drops what is pending or in progress; nothing arrives for it.
    void cancel();
    // Whether a render is queued or running.
    bool isBusy() const;
    std::uint64_t latestRequest() const { return m_latest; }

signals:
    // The newest request's picture; a null picture when it could not be rendered.
    void rendered(std::uint64_t request, const QString& path, const QImage& image);

private:
    struct Job {
        std::uint64_t id = 0;
        std::string path;
        std::vector<std::string> passwords;
    };
    void run();
    void deliver(std::uint64_t id, const QString& path, const QImage& image);
    void abortCurrent();
    // Forgets the request not started yet (wiping its passwords) and aborts the one being
    // rendered. The caller holds m_lock.
    void dropPendingAndAbortCurrent();

    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::optional<Job> m_pending;
    RendererFactory m_factory;
    std::shared_ptr<ThumbnailRenderer> m_current;
    bool m_stopping = false;
    std::uint64_t m_latest = 0; // window thread only
    int m_timeLimitMs = defaultTimeLimitMs;
    std::size_t m_memoryLimit;
    QTimer* m_watchdog;
    std::thread m_thread;
};

} // namespace sw
