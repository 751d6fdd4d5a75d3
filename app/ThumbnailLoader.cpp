/*
 * Keeps one worker thread that waits for a job, renders it with a renderer made for that job, and
 * queues the picture back to the loader's own thread. m_lock guards the handover: an unfinished
 * job is either in m_pending or stands behind m_current, and a new request, cancel() or the
 * destructor drops the first and aborts the second. m_latest needs no lock, since the worker only
 * carries the job's id and deliver() compares the two on the loader's thread.
 */
#include "app/ThumbnailLoader.h"

#include "app/PdfThumbnailRenderer.h"

#include <QMetaObject>
#include <QTimer>

#include <algorithm>

namespace sw {

namespace {

// The writes go through a volatile pointer because a compiler may drop plain stores to text that
// is cleared straight afterwards.
void wipe(std::vector<std::string>& texts)
{
    for (std::string& text : texts) {
        volatile char* bytes = text.data();
        for (std::size_t i = 0; i < text.size(); ++i) {
            bytes[i] = 0;
        }
        text.clear();
    }
    texts.clear();
}

} // namespace

ThumbnailLoader::ThumbnailLoader(QObject* parent)
    : QObject(parent)
    , m_factory([](std::size_t memoryLimit) {
        return std::make_shared<PdfThumbnailRenderer>(memoryLimit);
    })
    , m_memoryLimit(PdfThumbnailRenderer::defaultMemoryLimit)
    , m_watchdog(new QTimer(this))
{
    m_watchdog->setSingleShot(true);
    connect(m_watchdog, &QTimer::timeout, this, [this] { abortCurrent(); });
    // Started last, because run() uses the members set up above.
    m_thread = std::thread([this] { run(); });
}

ThumbnailLoader::~ThumbnailLoader()
{
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        m_stopping = true;
        dropPendingAndAbortCurrent();
    }
    m_wake.notify_all();
    m_thread.join();
}

void ThumbnailLoader::setRendererFactory(RendererFactory factory)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_factory = std::move(factory);
}

std::uint64_t ThumbnailLoader::request(const QString& path, const std::vector<QString>& passwords)
{
    Job job;
    job.id = ++m_latest;
    job.path = path.toStdString();
    for (const QString& password : passwords) {
        if (!password.isEmpty()) {
            job.passwords.push_back(password.toStdString());
        }
    }
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        dropPendingAndAbortCurrent();
        m_pending = std::move(job);
    }
    m_wake.notify_all();
    m_watchdog->start(m_timeLimitMs);
    return m_latest;
}

void ThumbnailLoader::cancel()
{
    // Makes a result that is already queued stale: with request 5 outstanding this gives 6, and
    // deliver() drops 5.
    ++m_latest;
    m_watchdog->stop();
    const std::lock_guard<std::mutex> lock(m_lock);
    dropPendingAndAbortCurrent();
}

bool ThumbnailLoader::isBusy() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_pending.has_value() || m_current != nullptr;
}

void ThumbnailLoader::abortCurrent()
{
    const std::lock_guard<std::mutex> lock(m_lock);
    if (m_current) {
        m_current->abort();
    }
}

void ThumbnailLoader::dropPendingAndAbortCurrent()
{
    if (m_pending) {
        wipe(m_pending->passwords);
    }
    m_pending.reset();
    if (m_current) {
        m_current->abort();
    }
}

void ThumbnailLoader::run()
{
    for (;;) {
        Job job;
        std::shared_ptr<ThumbnailRenderer> renderer;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_wake.wait(lock, [this] { return m_stopping || m_pending.has_value(); });
            if (m_stopping) {
                return;
            }
            job = std::move(*m_pending);
            // A moved-from optional still holds a value; without the reset the next wait would end
            // at once.
            m_pending.reset();
            renderer = m_factory(m_memoryLimit);
            m_current = renderer;
        }
        // Runs without the lock, so that abortCurrent() and new requests can get in meanwhile.
        const QImage image = renderer->renderFirstPage(job.path, job.passwords);
        wipe(job.passwords);
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_current.reset();
            if (m_stopping) {
                return;
            }
        }
        const QString path = QString::fromStdString(job.path);
        QMetaObject::invokeMethod(
            this, [this, id = job.id, path, image] { deliver(id, path, image); },
            Qt::QueuedConnection);
    }
}

void ThumbnailLoader::deliver(std::uint64_t id, const QString& path, const QImage& image)
{
    if (id != m_latest) {
        return;
    }
    m_watchdog->stop();
    emit rendered(id, path, image);
}

} // namespace sw
