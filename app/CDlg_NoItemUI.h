#pragma once

#include "platform/ChildDialog.h"

#include <QImage>

class QLabel;

namespace sw {

class ImageButton;

// Shown in place of the empty task list: a picture, an invitation to drop files and a link
// that runs the Add Files sequence.
class CDlg_NoItemUI : public ChildDialog {
    Q_OBJECT
public:
    explicit CDlg_NoItemUI(QWidget* parent);

    ImageButton* addFilesButton() const { return m_addFiles; }

signals:
    void addFilesClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect pictureRect() const;

    QImage m_picture;
    QLabel* m_dropLabel;
    QLabel* m_clickLabel;
    ImageButton* m_addFiles;
};

} // namespace sw
