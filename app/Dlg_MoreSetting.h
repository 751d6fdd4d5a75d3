#pragma once

#include "convert/SettingsRecord.h"
#include "platform/Dialog.h"

class QLabel;

namespace sw {

class CDlg_Main;
class CSkinComboBox;
class ImageButton;

// The Preferences dialog: how numbers group their thousands (a skinned combo box) and whether
// a converted file is opened. The stored formatting style (FormatStyle) is not offered: both
// of its values give the same workbook; it is kept as the file holds it. The dialog loads its
// own copy of the settings when it opens; OK saves that copy and has the main window reload
// the file. Cancel and any other way out (Escape, the close button) leave the file and the
// main window as they were. Window thread only.
class Dlg_MoreSetting : public Dialog {
    Q_OBJECT
public:
    static constexpr int templateWidth = 480;
    static constexpr int templateHeight = 246;

    // mainWindow owns the dialog on screen and reloads the settings after OK (may be null).
    explicit Dlg_MoreSetting(CDlg_Main* mainWindow);

    // The dialog's copy of the settings as its controls show them now.
    SettingsRecord values() const;

    ImageButton* openAfterConvertButton() const { return m_openAfter; } // 1016
    ImageButton* okButton() const { return m_ok; } // 1
    ImageButton* cancelButton() const { return m_cancel; }
    CSkinComboBox* separatorBox() const { return m_separator; } // 1010
    // Which pages are read by OCR: Automatic (scans), Every page, Never.
    CSkinComboBox* scannedPagesBox() const { return m_scanned; }
    QLabel* openAfterConvertLabel() const { return m_openAfterLabel; } // 1047

protected:
    bool onInitDialog() override;
    void onOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void toggleOpenAfterConvert();

    CDlg_Main* m_main;
    SettingsRecord m_record;
    ImageButton* m_openAfter;
    ImageButton* m_ok;
    ImageButton* m_cancel;
    CSkinComboBox* m_separator;
    CSkinComboBox* m_scanned;
    QLabel* m_openAfterLabel;
};

} // namespace sw
