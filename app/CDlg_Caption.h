#pragma once

#include "platform/ChildDialog.h"

namespace sw {

class ImageButton;

// The caption bar across the top of the main window: the program's picture and title, and
// the minimise and close buttons. Dragging its background moves the window.
class CDlg_Caption : public ChildDialog {
    Q_OBJECT
public:
    static constexpr int templateHeight = 34;

    explicit CDlg_Caption(QWidget* mainWindow);

    ImageButton* closeButton() const { return m_close; }
    ImageButton* minimiseButton() const { return m_minimise; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_mainWindow;
    ImageButton* m_minimise;
    ImageButton* m_close;
};

} // namespace sw
