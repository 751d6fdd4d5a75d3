/*
 * Finds out whether translucent windows are blended and reports changes. The constructor runs the
 * probe once for a first answer, without a signal; check() runs it again and signals only when the
 * answer differs from the stored one. watch() repeats check() from a timer.
 */
#include "platform/Compositor.h"

#include <QGuiApplication>
#include <QTimer>

#ifdef SHEETWRIGHT_WITH_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace sw {

namespace {

#ifdef SHEETWRIGHT_WITH_XCB
// The X screen the program was started on: the number after the dot of DISPLAY.
int displayScreen()
{
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype colon = display.lastIndexOf(':');
    // The search starts at the last colon because a host name may hold dots too: box.lan:10.1
    // gives 1, while :0 has no dot there and gives 0.
    const qsizetype dot = display.indexOf('.', colon < 0 ? 0 : colon);
    return dot < 0 ? 0 : display.mid(dot + 1).toInt();
}

bool x11Composites(xcb_connection_t* connection)
{
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(displayScreen());
    // The 0 lets the server create the atom if it does not exist yet, so a null reply means that
    // the request failed.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.constData()),
        nullptr);
    if (!atom) {
        return false;
    }
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    // Read before the replies are freed; both are heap blocks that belong to the caller.
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    return owned;
}
#endif

} // namespace

bool Compositor::platformComposites()
{
#ifdef SHEETWRIGHT_WITH_XCB
    // Only windows on an X server are asked about; the offscreen platform may offer the X11
    // interface without a connection.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 && x11->connection()) {
            return x11Composites(x11->connection());
        }
    }
#endif
    return true;
}

// The first answer comes from m_probe, so m_probe must stay declared before m_active: members are
// initialised in that order.
Compositor::Compositor(Probe probe, QObject* parent)
    : QObject(parent)
    , m_probe(probe ? std::move(probe) : Probe(platformComposites))
    , m_active(m_probe())
{
}

void Compositor::check()
{
    const bool active = m_probe();
    if (active != m_active) {
        // Stored before the signal, so a slot that asks isActive() gets the new answer.
        m_active = active;
        emit activeChanged(active);
    }
}

void Compositor::watch(int intervalMs)
{
    // One timer serves all calls; a later call only restarts it with the new interval and adds no
    // second connection.
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &Compositor::check);
    }
    m_timer->start(intervalMs);
}

} // namespace sw
