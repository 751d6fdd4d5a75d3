#pragma once

#include "platform/ChildDialog.h"

#include <QImage>
#include <QRect>
#include <QString>

class QLineEdit;

namespace sw {

class CDlg_Main;
class CSkinComboBox;
class ImageButton;

// The options panel on the right of the main window: the preview of the selected file's first
// page with its name and page count, and the selected task's output format and page range,
// and the output folder all tasks share. Every edit goes at once into the selected row of the
// main window's task list (the first selected row; with none selected an edit changes
// nothing); the panel keeps nothing of the tasks beyond what it shows. An invalid custom
// range is not refused: the row's range column shows "Error Page!" and keeps the typed text
// in its "pagerangelegal" column. Window thread only.
class CDlg_Option : public ChildDialog {
    Q_OBJECT
public:
    static constexpr int templateWidth = 249;
    // Values written into a task's Format column for entries 0 to 3.
    static QString formatValue(int entry);
    // Where a picture of the given size is drawn in the preview frame: the frame less 3
    // pixels left and right and 2 at the top and bottom, the picture scaled to fit and centred.
    static QRect thumbnailPlacement(const QRect& frame, const QSize& picture);

    explicit CDlg_Option(CDlg_Main* mainWindow);

    void setFileName(const QString& text);
    void setInfoLine(const QString& text);
    const QString& fileName() const { return m_fileName; }
    const QString& infoLine() const { return m_infoLine; }
    void setNothingSelected(bool nothingSelected);
    bool isNothingSelected() const { return m_nothingSelected; }

    void setFormatSelection(int entry);
    int formatSelection() const;

    // Shows "All Pages" or "Custom" with its range text. A custom text shown here counts as a
    // change of the range box, as if typed: it goes into the selected row.
    void setPageRangeChoice(bool allPages, const QString& customText);
    bool isAllPagesChecked() const;
    bool isCustomChecked() const;
    QString pageRangeText() const;

    // The output folder box; the folder a conversion run writes into.
    QString outputFolder() const;
    void setOutputFolder(const QString& folder);
    static QString defaultOutputFolder();

    void setTaskControlsEnabled(bool enabled);
    // Back to the state of an empty list: range "1" (box disabled), format entry 0,
    // "All Pages", apply to all unchecked, no file name or info line.
    void reset();

    // The preview: the picture and where it is drawn (panel coordinates).
    void setThumbnail(const QImage& picture, const QRect& target);
    void dropThumbnail();
    const QImage& thumbnail() const { return m_thumbnail; }
    const QRect& thumbnailRect() const { return m_thumbnailRect; }
    QRect previewFrame() const;

    CSkinComboBox* formatBox() const { return m_format; }
    ImageButton* applyToAllButton() const { return m_applyToAll; }
    ImageButton* allPagesButton() const { return m_allPages; }
    ImageButton* customButton() const { return m_custom; }
    ImageButton* browseButton() const { return m_browse; }
    ImageButton* revealButton() const { return m_reveal; }
    ImageButton* preferencesButton() const { return m_preferences; }
    QLineEdit* pageRangeEdit() const { return m_pageRange; }
    QLineEdit* outputFolderEdit() const { return m_outputFolder; }

signals:
    // The Preferences button was pressed.
    void preferencesRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int selectedRow() const;
    void writeCell(int row, int column, const QString& text);
    void writeFormatToAllRows(const QString& value);
    void onFormatChosen(int entry);
    void onApplyToAll();
    void onAllPages();
    void onCustom();
    void onPageRangeFocus();
    void onPageRangeChanged();
    void onPageRangeLeft();
    void onBrowse();
    void onReveal();
    void setChoice(bool allPages);
    void applyBackground();

    CDlg_Main* m_main;
    CSkinComboBox* m_format;
    ImageButton* m_applyToAll;
    ImageButton* m_allPages;
    ImageButton* m_custom;
    ImageButton* m_browse;
    ImageButton* m_reveal;
    ImageButton* m_preferences;
    QLineEdit* m_pageRange;
    QLineEdit* m_outputFolder;
    QImage m_eye;
    QImage m_thumbnail;
    QRect m_thumbnailRect;
    QString m_fileName;
    QString m_infoLine;
    bool m_nothingSelected = true;
    // The task id of the row whose range is being typed: rows may go or move while the box
    // has the focus, so the id finds the row again (or tells that it is gone).
    QString m_editedTaskId;
};

} // namespace sw
