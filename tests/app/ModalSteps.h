#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>

// Runs steps on the next modal dialog of type T once it is shown; the code that opened it
// waits in the dialog's event loop meanwhile. done tells the caller the steps ran; a dialog
// the steps left open is closed.
template <typename T> void whenModalShows(std::function<void(T&)> steps, bool& done)
{
    done = false;
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, steps, &done] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        QPointer<T> guard(dialog);
        steps(*dialog);
        done = true;
        // A failed check leaves the steps early; the dialog must not keep the test waiting.
        if (guard && guard->isVisible()) {
            guard->close();
        }
    });
    poll->start();
}
