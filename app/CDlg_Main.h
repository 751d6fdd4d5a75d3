#pragma once

#include "app/LoadedPreferences.h"
#include "app/PdfProber.h"
#include "convert/ConversionRun.h"
#include "convert/RunControl.h"
#include "convert/SettingsRecord.h"
#include "platform/BorderlessWindow.h"

#include <QFont>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace sw {

class CDlg_Caption;
class CDlg_NoItemUI;
class CDlg_Option;
class CDlg_StatusBar;
class CSkinListCtrl;
class CSkinMenu;
class ShadowFrame;
class SingleInstanceGuard;
class TaskAdder;
class TaskContextMenu;
class TaskRemoval;
class TaskListStore;
class TaskRowPainter;
class TaskStore;
class ThumbnailLoader;

// The main window: a borderless dialog holding the caption bar, the task list (or the
// empty-list placeholder in its place), the options panel and the status bar. The task list
// is the store of the conversion tasks. The window adds, selects, opens and deletes tasks,
// answers the private messages 1124, 1125, 1127 and 1128 and guards against a second
// instance. Window thread only, except taskStore() and the removed-task list.
class CDlg_Main : public BorderlessWindow {
    Q_OBJECT
public:
    static constexpr int templateWidth = 786;
    static constexpr int templateHeight = 572;

    struct Services {
        // Empty: the engine's probePdf.
        PdfProber prober;
        // Empty: the status bar's password prompt.
        PasswordPrompter passwordPrompter;
        QString instanceKey = QStringLiteral("Brightwen Sheetwright");
        // Empty: the running system's version text.
        QString systemVersionText;
        // The conversion worker's thread procedure. Empty: runConversion.
        std::function<int(ConversionRun*)> worker;
        // Files to add once the window runs (absolute paths; from the command line). A
        // second instance hands them to the first.
        QStringList startupFiles;
        // Whether translucent windows are blended (the shadow shows only then). Empty: the
        // platform's answer.
        std::function<bool()> compositorProbe;
        // Whether the window takes its size and output folder from the last run and keeps
        // them for the next.
        bool rememberWindow = true;
    };

    explicit CDlg_Main(Services services, QWidget* parent = nullptr);
    ~CDlg_Main() override;

    // Runs the start-up sequence without showing the window (doModal() does both).
    bool initialise() { return onInitDialog(); }
    bool isSecondInstance() const { return m_secondInstance; }
    // A second instance whose files the first one took.
    bool handedFilesOver() const;

    // --- operations other windows use
    // Offers files in order at the end of the list, then finishes the batch (unless a file
    // ended it; a drop of nothing is no batch).
    void addFiles(const QStringList& paths, bool fromDrop);
    // Files from the command line or a later start ("Open With"): added like a batch, or
    // after the batch in hand when one is being added (it may be waiting for an answer).
    void offerFiles(const QStringList& paths);
    void finishBatch(int rowsBefore);
    // The file dialog, then addFiles().
    void runAddFiles();
    // Selects only that row (the first when there is none such) and shows it.
    void selectRow(int row);
    // Shows a row's task in the options panel and its first page in the preview.
    void showRow(int row);
    // Renders the first page of path in the background and shows it in the options panel
    // (a file that gives no picture leaves the panel's current one).
    void showThumbnail(const QString& path, const QString& password);
    // Deleting tasks; a task being converted goes only when the user agrees.
    void deleteRow(int row);
    void removeRows(const QList<int>& rows);
    void removeAllRows();
    void checkListEmpty();
    void openPath(const QString& path, int mode);
    void enableTaskControls(bool enabled);
    void layoutWindow();
    // Shows or hides the options panel; the window grows or shrinks by its width (unless it
    // is maximised) so that the task list keeps its size.
    void setOptionPanelVisible(bool visible);
    bool isOptionPanelVisible() const { return m_optionPanelVisible; }

    // --- state and parts
    CSkinListCtrl& taskList() const { return *m_list; }
    const TaskRowPainter& rowPainter() const { return *m_rowPainter; }
    CDlg_Caption* captionBar() const { return m_caption; }
    CDlg_Option* optionPanel() const { return m_option; }
    CDlg_StatusBar* statusBar() const { return m_statusBar; }
    CDlg_NoItemUI* placeholder() const { return m_placeholder; }
    CSkinMenu* contextMenu() const;
    ShadowFrame* shadows() const { return m_shadows.get(); }
    bool isListEmpty() const { return m_listEmpty; }
    int contextRow() const;
    QSize sizeWithPanel() const { return m_sizeWithPanel; }
    QSize sizeWithoutPanel() const { return m_sizeWithoutPanel; }
    const QString& moduleFolder() const { return m_moduleFolder; }
    const QString& interfaceFace() const { return m_interfaceFace; }
    const PdfProber& pdfProber() const { return m_services.prober; }
    ThumbnailLoader& thumbnails() const { return *m_thumbnails; }
    std::vector<int> removedTaskIds() const { return m_runControl.removedTaskIds(); }
    std::atomic<int>& animationFrame() { return m_runControl.animationFrame; }
    // What the window shares with a conversion run; the run itself.
    RunControl& runControl() { return m_runControl; }
    ConversionRun& conversionRun() { return m_run; }
    const std::function<int(ConversionRun*)>& conversionWorker() const { return m_services.worker; }
    // The loaded preferences; safe to read from any thread.
    SettingsRecord preferences() const { return m_preferences.get(); }
    void setPreferences(const SettingsRecord& record) { m_preferences.set(record); }
    // Reads the settings file into the loaded preferences.
    void reloadPreferences() { m_preferences.reload(); }
    // Runs the Preferences dialog modally (the options panel's button and the menu).
    void runPreferences();
    // The task list for the conversion worker: safe to use from any thread.
    TaskStore& taskStore();
    TaskListStore& taskListStore() { return *m_store; }

protected:
    bool onInitDialog() override;
    void onOK() override;
    void onCancel() override;
    void onClose() override;
    bool onWindowMessage(const WindowMessage& message) override;
    void placeShadow(const QRect& frame) override;
    void hideShadow() override;
    void windowStateChanged() override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setUpTaskList();
    void setUpTabOrder();
    // The least size: what the program was drawn for, with or without the panel.
    void applyMinimumSize();
    // Shows the placeholder (empty) or the list, with the task controls off or on.
    void setListEmpty(bool empty);
    void restoreWindowState();
    void saveWindowState() const;
    void onListClicked(int row);
    void onListRightClicked(int row, const QPoint& globalPos);
    void onHotSpotClicked(int row, int spot);
    void onMenuCommand(int command, int row);
    // Opens (mode 0) or reveals (1) the path in a row's cell.
    void openCell(int row, int column, int mode);
    QString cell(int row, int column) const;

    Services m_services;
    std::unique_ptr<SingleInstanceGuard> m_guard;
    bool m_secondInstance = false;
    QString m_moduleFolder;
    QString m_interfaceFace;
    QFont m_mainFont;

    CDlg_Caption* m_caption = nullptr;
    CDlg_Option* m_option = nullptr;
    CDlg_StatusBar* m_statusBar = nullptr;
    CDlg_NoItemUI* m_placeholder = nullptr;
    CSkinListCtrl* m_list = nullptr;
    std::unique_ptr<TaskRowPainter> m_rowPainter;
    TaskContextMenu* m_contextMenu;
    std::unique_ptr<ShadowFrame> m_shadows;
    std::unique_ptr<TaskListStore> m_store;
    std::unique_ptr<TaskAdder> m_adder;
    ThumbnailLoader* m_thumbnails;
    std::unique_ptr<TaskRemoval> m_removal;

    bool m_optionPanelVisible = true;
    bool m_listEmpty = true;
    QSize m_sizeWithPanel;
    QSize m_sizeWithoutPanel;

    RunControl m_runControl;
    ConversionRun m_run;
    LoadedPreferences m_preferences;
};

} // namespace sw
