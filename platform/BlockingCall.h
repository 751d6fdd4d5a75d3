#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <type_traits>
#include <utility>

namespace sw {

// Runs f on the thread that owns context and waits for it: directly when the caller is on
// that thread already, otherwise as a blocking queued call. The owner's thread must be
// running an event loop, or the caller waits for ever.
template <typename F> auto callOnThreadOf(QObject* context, F&& f) -> std::invoke_result_t<F>
{
    using Result = std::invoke_result_t<F>;
    if (QThread::currentThread() == context->thread()) {
        return std::forward<F>(f)();
    }
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(context, std::forward<F>(f), Qt::BlockingQueuedConnection);
    } else {
        Result result {};
        QMetaObject::invokeMethod(
            context, std::forward<F>(f), Qt::BlockingQueuedConnection, &result);
        return result;
    }
}

} // namespace sw
