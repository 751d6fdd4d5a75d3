/*
 * Gives a frameless dialog edge resizing, a minimum size that fits its screen, and a shadow that
 * follows its state. Resizing begins in an application-wide event filter, which turns the
 * pointer's position into edges, then into a cursor or a system resize. Move, resize, show and
 * state events, and the compositor's signal, lead to updateShadow(), which works out the shadow
 * afresh from the window's present state. The filter and the compositor exist only after
 * enableChrome().
 */
#include "platform/BorderlessWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace sw {

BorderlessWindow::BorderlessWindow(QWidget* parent)
    : Dialog(parent,
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowSystemMenuHint)
{
}

BorderlessWindow::~BorderlessWindow()
{
    if (m_chrome) {
        qApp->removeEventFilter(this);
    }
    // The override cursor belongs to the whole application, so one left set would outlast the
    // window.
    if (m_resizeCursor) {
        QGuiApplication::restoreOverrideCursor();
    }
}

void BorderlessWindow::enableChrome(Compositor::Probe probe)
{
    // A second call keeps the first compositor and ignores the new probe.
    if (!m_compositor) {
        m_compositor = new Compositor(std::move(probe), this);
        connect(m_compositor, &Compositor::activeChanged, this, &BorderlessWindow::updateShadow);
        m_compositor->watch();
    }
    if (!m_chrome) {
        m_chrome = true;
        qApp->installEventFilter(this);
    }
}

void BorderlessWindow::setLeastSize(const QSize& least)
{
    // The size asked for is kept uncut, so a move to a larger screen can bring it back. On a
    // screen with 1024x768 available, 1200x700 becomes 1024x700.
    m_least = least;
    applyLeastSize();
}

void BorderlessWindow::applyLeastSize()
{
    QSize least = m_least;
    if (const QScreen* shown = screen()) {
        least = least.boundedTo(shown->availableGeometry().size());
    }
    setMinimumSize(least);
}

void BorderlessWindow::comeForward()
{
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
}

void BorderlessWindow::toggleMaximised()
{
    if (isMaximized()) {
        showNormal();
    } else {
        showMaximized();
    }
}

Qt::Edges BorderlessWindow::resizeEdgesAt(const QPoint& globalPosition) const
{
    const QRect frame = frameGeometry();
    if (isMaximized() || isFullScreen() || isMinimized() || !frame.contains(globalPosition)) {
        return {};
    }
    Qt::Edges edges;
    // With a frame from x = 100, 400 wide, right() is 499: the grips are 100 to 104 and 495 to
    // 499. The sides are tested independently, so a corner gives two edges.
    if (globalPosition.x() < frame.left() + resizeGrip) {
        edges |= Qt::LeftEdge;
    }
    if (globalPosition.x() > frame.right() - resizeGrip) {
        edges |= Qt::RightEdge;
    }
    if (globalPosition.y() < frame.top() + resizeGrip) {
        edges |= Qt::TopEdge;
    }
    if (globalPosition.y() > frame.bottom() - resizeGrip) {
        edges |= Qt::BottomEdge;
    }
    return edges;
}

bool BorderlessWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees the events of the whole application; those of other windows, the program's
    // popups included, must pass untouched.
    if ((type == QEvent::MouseMove || type == QEvent::MouseButtonPress) && widget
        && widget->window() == this) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const Qt::Edges edges = resizeEdgesAt(mouse->globalPosition().toPoint());
        if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
            showResizeCursor(edges);
        } else if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && edges
            && windowHandle() && windowHandle()->startSystemResize(edges)) {
            // The press is swallowed once the system resizes, so the child under the edge isn't
            // clicked; if the resize can't start, the child gets it.
            return true;
        }
    } else if (type == QEvent::Leave && watched == this) {
        showResizeCursor({});
    }
    return Dialog::eventFilter(watched, event);
}

void BorderlessWindow::showResizeCursor(Qt::Edges edges)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Corners come first, since the single-edge tests below would match them too.
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge)) {
        shape = Qt::SizeFDiagCursor;
    } else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge)) {
        shape = Qt::SizeBDiagCursor;
    } else if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
        shape = Qt::SizeHorCursor;
    } else if (edges & (Qt::TopEdge | Qt::BottomEdge)) {
        shape = Qt::SizeVerCursor;
    }
    // Override cursors stack: this window keeps at most one entry, changed in place, so a single
    // restore removes it.
    const bool wanted = shape != Qt::ArrowCursor;
    if (wanted && m_resizeCursor) {
        QGuiApplication::changeOverrideCursor(shape);
    } else if (wanted) {
        QGuiApplication::setOverrideCursor(shape);
    } else if (m_resizeCursor) {
        QGuiApplication::restoreOverrideCursor();
    }
    m_resizeCursor = wanted;
}

void BorderlessWindow::updateShadow()
{
    if (isVisible() && !isMinimized() && !isMaximized() && !isFullScreen() && m_compositor
        && m_compositor->isActive()) {
        placeShadow(frameGeometry());
    } else {
        hideShadow();
    }
}

void BorderlessWindow::resizeEvent(QResizeEvent* event)
{
    Dialog::resizeEvent(event);
    updateShadow();
}

void BorderlessWindow::moveEvent(QMoveEvent* event)
{
    Dialog::moveEvent(event);
    updateShadow();
}

void BorderlessWindow::showEvent(QShowEvent* event)
{
    Dialog::showEvent(event);
    // The native window is needed for the signal, and show events repeat, so the connection is
    // made once.
    if (!m_watchingScreen && windowHandle()) {
        m_watchingScreen = true;
        connect(windowHandle(), &QWindow::screenChanged, this, &BorderlessWindow::applyLeastSize);
        applyLeastSize();
    }
    if (m_startMaximised) {
        // Cleared on first use, so a later show keeps the state the window has by then.
        m_startMaximised = false;
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    updateShadow();
}

void BorderlessWindow::hideEvent(QHideEvent* event)
{
    Dialog::hideEvent(event);
    hideShadow();
}

void BorderlessWindow::changeEvent(QEvent* event)
{
    Dialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        windowStateChanged();
        updateShadow();
    }
}

} // namespace sw
