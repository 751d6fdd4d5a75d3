#pragma once

#include <QListView>

namespace sw {

class CSkinComboBox;

// The drop-down list part of a CSkinComboBox, owner-drawn: each entry shows its icon at the
// left and its text; the current entry is highlighted.
class CSkinComboBox_ListBox : public QListView {
    Q_OBJECT
public:
    explicit CSkinComboBox_ListBox(CSkinComboBox* box);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CSkinComboBox* m_box;
};

} // namespace sw
