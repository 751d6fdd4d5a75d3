#pragma once

#include <QObject>

#include <functional>

class QTimer;

namespace sw {

// Whether a compositing manager blends translucent windows over what lies below them. Without
// one an X server shows a translucent window's colours with the alpha ignored (a shadow turns
// into a black frame). On X11 a compositing manager owns the selection _NET_WM_CM_S<screen>;
// other platforms (Wayland, offscreen) always composite. The manager may start or stop while
// the program runs: watching checks again every interval and signals each change. Window
// thread only.
class Compositor : public QObject {
    Q_OBJECT
public:
    using Probe = std::function<bool()>;
    static constexpr int watchInterval = 1000; // ms

    // probe: how to find out (the platform's answer when empty).
    explicit Compositor(Probe probe = {}, QObject* parent = nullptr);

    bool isActive() const { return m_active; }
    // Asks again now; signals when the answer changed.
    void check();
    // Checks every interval from now on.
    void watch(int intervalMs = watchInterval);

    // The platform's answer.
    static bool platformComposites();

signals:
    void activeChanged(bool active);

private:
    Probe m_probe;
    bool m_active;
    QTimer* m_timer = nullptr;
};

} // namespace sw
