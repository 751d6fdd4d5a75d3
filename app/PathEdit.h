#pragma once

#include <QLineEdit>

namespace sw {

// A line edit for a folder path. While it does not have the focus and the path is wider than
// the box, it shows the path's end after an ellipsis ("…/Documents/Sheetwright"), whole
// letters only; with the focus it is an ordinary line edit.
class PathEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit PathEdit(QWidget* parent = nullptr);

    // What the box shows while it does not have the focus.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the text goes inside the frame and its padding.
    QRect textArea() const;
};

} // namespace sw
