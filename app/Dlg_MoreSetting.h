#pragma once

#include "convert/SettingsRecord.h"
#include "platform/Dialog.h"

class QLabel;

namespace sw {

class CDlg_Main;
class CSkinComboBox;
class ImageButton;

// The Preferences dialog ("Settings"): the formatting style as two radio-style buttons, the
// thousands separator as a skinned combo box and whether a converted file is opened. It
// loads its own copy of the settings when it opens; OK saves that copy and has the main
// window reload the file. Any other way out (Escape, the close button) leaves the file and
// the main window as they were. Window thread only.
class Dlg_MoreSetting : public Dialog {
    Q_OBJECT
public:
    static constexpr int templateWidth = 480;
    static constexpr int templateHeight = 330;

    // mainWindow owns the dialog on screen and reloads the settings after OK (may be null).
    explicit Dlg_MoreSetting(CDlg_Main* mainWindow);

    // The dialog's copy of the settings as its controls show them now.
    SettingsRecord values() const;

    ImageButton* keepFormattingButton() const { return m_keep; } // 1011
    ImageButton* retainStructureButton() const { return m_retain; } // 1012
    ImageButton* openAfterConvertButton() const { return m_openAfter; } // 1016
    ImageButton* okButton() const { return m_ok; } // 1
    CSkinComboBox* separatorBox() const { return m_separator; } // 1010
    QLabel* keepFormattingLabel() const { return m_keepLabel; } // 1045
    QLabel* retainStructureLabel() const { return m_retainLabel; } // 1046
    QLabel* openAfterConvertLabel() const { return m_openAfterLabel; } // 1047

protected:
    bool onInitDialog() override;
    void onOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void chooseStyle(bool keepFormatting);
    void toggleOpenAfterConvert();

    CDlg_Main* m_main;
    SettingsRecord m_record;
    ImageButton* m_keep;
    ImageButton* m_retain;
    ImageButton* m_openAfter;
    ImageButton* m_ok;
    CSkinComboBox* m_separator;
    QLabel* m_keepLabel;
    QLabel* m_retainLabel;
    QLabel* m_openAfterLabel;
};

} // namespace sw
