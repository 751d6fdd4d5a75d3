#pragma once

#include "app/PdfProber.h"
#include "platform/Dialog.h"

#include <QImage>
#include <QString>

class QLineEdit;
class QPushButton;
class QTimer;

namespace sw {

// The password prompt for an encrypted PDF being added: a borderless modal window that slides
// down from under the caption bar, shows the file's name and size, and tries the typed
// password (as owner and as user password) until the document opens or the user cancels.
// A wrong password says so and keeps the prompt open with the typed text selected, so that
// typing again replaces it; a document that then fails for another reason is handed back
// with an empty page count (the caller refuses it). Cancel, Escape and a close request cancel.
// The password is held in memory only, never shown (the box echoes dots), logged or stored.
// Window thread only.
class CDlg_decrypt : public Dialog {
    Q_OBJECT
public:
    static constexpr int slideInterval = 20; // timer 1, ms
    static constexpr int openCheckInterval = 100; // timer 2, ms

    // captionBar: the window part the prompt hangs from (its owner's caption bar).
    CDlg_decrypt(QWidget* owner, QWidget* captionBar, PdfProber prober);
    ~CDlg_decrypt() override;

    // The file being added: full path, file name and size text.
    void setFile(const QString& path, const QString& fileName, const QString& sizeText);

    // After the prompt ended with OK: the password as typed and the page count text ("" when
    // the document opened with an error other than a wrong password).
    const QString& password() const { return m_password; }
    const QString& pageCountText() const { return m_pageCountText; }
    // Overwrites and empties the password (the box's text too).
    void forgetPassword();

    bool isFullyShown() const { return m_fullyShown; }
    int visibleHeight() const { return m_visibleHeight; }
    QLineEdit* passwordEdit() const { return m_edit; }
    QPushButton* openButton() const { return m_open; }
    QPushButton* cancelButton() const { return m_cancel; }
    // How many times Open has been enabled or disabled from the typed text so far.
    int openChecks() const { return m_openChecks; }

protected:
    bool onInitDialog() override;
    void onOK() override;
    void onCancel() override { onCancelClicked(); }
    void onClose() override { onCancelClicked(); }
    void paintEvent(QPaintEvent* event) override;

private:
    void onSlide();
    void onOpenCheck();
    void onOpen();
    void onCancelClicked();
    void stopTimers();

    QWidget* m_captionBar;
    PdfProber m_prober;
    QString m_path;
    QString m_fileName;
    QString m_sizeText;
    QString m_password;
    QString m_pageCountText;
    QImage m_background;
    QLineEdit* m_edit;
    QPushButton* m_open;
    QPushButton* m_cancel;
    QTimer* m_slideTimer;
    QTimer* m_openTimer;
    int m_openChecks = 0;
    int m_visibleHeight = 0;
    bool m_fullyShown = false;
};

} // namespace sw
