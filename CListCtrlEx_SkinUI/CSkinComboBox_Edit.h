#pragma once

#include <QLineEdit>

namespace sw {

class CSkinComboBox;

// The read-only edit part of a CSkinComboBox: shows the current entry's text on a
// transparent background; a click on it is a click on the box.
class CSkinComboBox_Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit CSkinComboBox_Edit(CSkinComboBox* box);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The event as the box would have had it.
    void forward(QMouseEvent* event);

    CSkinComboBox* m_box;
};

} // namespace sw
