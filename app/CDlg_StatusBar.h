#pragma once

#include "platform/ChildDialog.h"

#include <QString>

#include <atomic>

class QTimer;

namespace sw {

class CDlg_Main;
class ImageButton;

// The bar along the bottom of the main window: Add Files, Remove, Clean All, Convert, the
// options-panel switch and the link to the product page. It keeps the values the window shares with
// a conversion run (the idle flag, the stop and exit requests, the run's output folder), the task
// id counter and what the password prompt hands over for the file being added.
class CDlg_StatusBar : public ChildDialog {
    Q_OBJECT
public:
    static constexpr int templateHeight = 49;

    explicit CDlg_StatusBar(CDlg_Main* mainWindow);

    // Whether the window may close now. During a run it asks the user; on OK it requests
    // the exit and closes the window again once the run is idle. Returns false then too.
    bool exitQuery();
    void enableTaskButtons(bool enabled);

    // The password prompt for a file being added: empties the handed-over password and page
    // count, runs the prompt and, when the user confirms, keeps what it gives. Returns
    // whether the user confirmed.
    bool runPasswordPrompt(const QString& path, const QString& fileName, const QString& sizeText);
    const QString& promptPassword() const { return m_promptPassword; }
    const QString& promptPageCount() const { return m_promptPageCount; }
    // Overwrites and empties the handed-over password once the task holds it.
    void forgetPromptPassword();

    // Gives the next task id: the counter is raised first, so the first id is 1.
    int nextTaskId() { return ++m_taskIdCounter; }
    int taskIdCounter() const { return m_taskIdCounter; }

    std::atomic<int> idle {1};
    std::atomic<int> stopRequested {0};
    std::atomic<int> exitRequested {0};
    QString runOutputFolder;

    ImageButton* addFilesButton() const { return m_addFiles; }
    ImageButton* removeButton() const { return m_remove; }
    ImageButton* cleanAllButton() const { return m_cleanAll; }
    ImageButton* convertButton() const { return m_convert; }
    ImageButton* optionPanelButton() const { return m_optionPanel; }
    ImageButton* linkButton() const { return m_link; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onRemove();
    void onCleanAll();
    void onOptionPanel();

    CDlg_Main* m_main;
    ImageButton* m_addFiles;
    ImageButton* m_remove;
    ImageButton* m_cleanAll;
    ImageButton* m_convert;
    ImageButton* m_optionPanel;
    ImageButton* m_link;
    QTimer* m_exitWatcher = nullptr;
    int m_taskIdCounter = 0;
    QString m_promptPassword;
    QString m_promptPageCount;
};

} // namespace sw
