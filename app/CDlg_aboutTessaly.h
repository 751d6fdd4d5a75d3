#pragma once

#include "platform/Dialog.h"

#include <QImage>

class QLabel;
class QPushButton;

namespace sw {

// The About box: the program's picture, its name and version, what it does, its licence, and
// OK. Window thread only.
class CDlg_aboutTessaly : public Dialog {
    Q_OBJECT
public:
    explicit CDlg_aboutTessaly(QWidget* owner);

    QLabel* versionLabel() const { return m_version; } // 1037
    QLabel* descriptionLabel() const { return m_description; }
    QLabel* licenceLabel() const { return m_licence; }
    QPushButton* okButton() const { return m_ok; } // 1000

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    QLabel* m_version;
    QLabel* m_description;
    QLabel* m_licence;
    QPushButton* m_ok;
};

} // namespace sw
