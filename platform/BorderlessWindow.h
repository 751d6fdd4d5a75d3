#pragma once

#include "platform/Compositor.h"
#include "platform/Dialog.h"

#include <QRect>

namespace sw {

// A top-level dialog without the system's frame that still behaves like a framed window: a
// press on its edges resizes it (the resize cursors show over them, also where child widgets
// cover the edges), it maximises and restores, and it casts a shadow while a compositing
// manager blends one and the window shows as a normal window (not minimised or maximised).
// The base says when and around which rectangle the shadow goes; subclasses draw it
// (placeShadow(), hideShadow()). Window thread only.
class BorderlessWindow : public Dialog {
    Q_OBJECT
public:
    // How far in from the outer edge a press resizes, in pixels.
    static constexpr int resizeGrip = 5;

    explicit BorderlessWindow(QWidget* parent = nullptr);
    ~BorderlessWindow() override;

    void toggleMaximised();
    // Restores a minimised window, raises it and gives it the focus.
    void comeForward();
    // The edges a press at this screen point resizes: none inside, or while the window is
    // maximised, full screen or minimised.
    Qt::Edges resizeEdgesAt(const QPoint& globalPosition) const;
    // The window maximises when it first shows.
    void setStartMaximised(bool maximised) { m_startMaximised = maximised; }
    // Whether translucent windows are blended; null until watchCompositor().
    Compositor* compositor() const { return m_compositor; }
    // The size the window is drawn for and never gets smaller than, unless its screen has
    // less room: then the screen's room (a window larger than its screen would hide its
    // edges, even maximised). Applied again when the window moves to another screen.
    void setLeastSize(const QSize& least);

protected:
    // Starts resizing by the edges (an application-wide event filter, since children cover
    // them) and watching for a compositing manager (probe: how to ask; empty: the platform).
    void enableChrome(Compositor::Probe probe);
    // Puts the shadow around the window or hides it, as the window's state asks.
    void updateShadow();
    // The shadow goes around the frame (screen coordinates), or away. Nothing by default
    // (they are also called while the window is taken down).
    virtual void placeShadow(const QRect& frame) { (void)frame; }
    virtual void hideShadow() { }
    // After the window was maximised, restored or minimised.
    virtual void windowStateChanged() { }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showResizeCursor(Qt::Edges edges);
    void applyLeastSize();

    Compositor* m_compositor = nullptr;
    bool m_chrome = false;
    bool m_startMaximised = false;
    bool m_resizeCursor = false;
    bool m_watchingScreen = false;
    QSize m_least;
};

} // namespace sw
