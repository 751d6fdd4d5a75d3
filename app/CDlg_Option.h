#pragma once

#include "app/PathEdit.h"
#include "platform/ChildDialog.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>

class QLineEdit;

namespace sw {

class CDlg_Main;
class CSkinComboBox;
class ImageButton;

// The options panel on the right of the main window: the preview of the shown task's first
// page with its name and page count, the task's output format and page range, and the output
// folder all tasks share. The main window tells it which task to show (showTask()); the panel
// then shows that task's own values and changes them only when the user changes something:
// every edit goes at once into that task's row, found by its task id (an edit whose row has
// gone changes nothing), and a task that is neither waiting nor converting whose options
// change is ready to be converted again. A custom range is checked as it is typed: the box shows
// when it does not fit the document, and the row's range column then reads "Error Page!" while its
// "pagerangelegal" column keeps the typed text. Window thread only.
class CDlg_Option : public ChildDialog {
    Q_OBJECT
public:
    static constexpr int templateWidth = 249;
    // The height the controls are placed for; a taller panel gives the preview the rest.
    static constexpr int templateHeight = 477;
    // The Format cell of the format box's entry (OutputFormat's task cell text); "" for no
    // entry.
    static QString formatValue(int entry);
    // Where a picture of the given size is drawn in the preview frame: the frame less 3
    // pixels left and right and 2 at the top and bottom, the picture scaled to fit and centred.
    static QRect thumbnailPlacement(const QRect& frame, const QSize& picture);

    explicit CDlg_Option(CDlg_Main* mainWindow);

    // Shows the task of a row and makes it the one the panel edits.
    void showTask(int row);
    // The row of the task the panel shows; -1 when none (or it has gone).
    int taskRow() const;
    // Whether the range box's text is a page range of the shown task's document.
    bool isPageRangeValid() const { return m_rangeProblem.isEmpty(); }
    // Why it is not ("nothing between two commas"); shown under the box and in its tooltip.
    const QString& pageRangeProblem() const { return m_rangeProblem; }

    void setFileName(const QString& text);
    void setInfoLine(const QString& text);
    const QString& fileName() const { return m_fileName; }
    const QString& infoLine() const { return m_infoLine; }
    void setNothingSelected(bool nothingSelected);
    bool isNothingSelected() const { return m_nothingSelected; }

    void setFormatSelection(int entry);
    int formatSelection() const;

    // Shows "All Pages" or "Custom" and the range text; changes no task.
    void setPageRangeChoice(bool allPages, const QString& rangeText);
    bool isAllPagesChecked() const;
    bool isCustomChecked() const;
    QString pageRangeText() const;

    // The output folder box; the folder a conversion run writes into.
    QString outputFolder() const;
    void setOutputFolder(const QString& folder);
    static QString defaultOutputFolder();

    void setTaskControlsEnabled(bool enabled);
    // Back to the state of an empty list: range "1" (box disabled), format entry 0,
    // "All Pages", apply to all unchecked, no file name or info line, no task.
    void reset();

    // The preview: the picture and where it is drawn (panel coordinates).
    void setThumbnail(const QImage& picture, const QRect& target);
    // A rendered first page: shown, in the preview frame, when it is the shown task's.
    void showRendered(std::uint64_t request, const QString& path, const QImage& picture);
    // No task: the grey panel without name, info line or picture.
    void showNoTask();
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
    PathEdit* outputFolderEdit() const { return m_outputFolder; }

signals:
    // The Preferences button was pressed.
    void preferencesRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Writes a task option into a row; a task neither waiting nor converting whose option
    // changes becomes ready again.
    void writeOption(int row, int column, const QString& text);
    void writeFormatToAllRows(const QString& value);
    // The range box's text into the shown task: as typed, and as its page range when it fits.
    void writeTypedRange();
    void showRangeValidity();
    void onFormatChosen(int entry);
    void onApplyToAll();
    void onAllPages();
    void onCustom();
    void onPageRangeEdited();
    void onBrowse();
    void onReveal();
    void setChoice(bool allPages);
    // The controls below the preview, moved down by what the preview grew.
    void placeOptions();
    QRect belowPreview(const QRect& templateRect) const;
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
    PathEdit* m_outputFolder;
    QImage m_eye;
    QImage m_thumbnail;
    QRect m_thumbnailRect;
    QString m_thumbnailPath; // the file the picture shows
    QString m_fileName;
    QString m_infoLine;
    bool m_nothingSelected = true;
    int m_growth = 0;
    // The task id of the shown task: rows may go or move while it is shown, so the id finds
    // its row again (or tells that it is gone).
    QString m_taskId;
    QString m_rangeProblem;
};

} // namespace sw
