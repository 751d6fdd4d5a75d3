#pragma once

#include <QWidget>

namespace sw {

// A child dialog: a borderless panel inside a top-level window. Enter and Escape stop here
// and do nothing; pressing the left button on the panel's own background drags the whole
// top-level window when dragging is switched on.
class ChildDialog : public QWidget {
    Q_OBJECT
public:
    explicit ChildDialog(QWidget* parent = nullptr);

    void setDragsWindow(bool drags) { m_dragsWindow = drags; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_dragsWindow = false;
};

} // namespace sw
