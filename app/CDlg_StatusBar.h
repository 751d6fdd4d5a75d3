#pragma once

#include "platform/ChildDialog.h"

#include <QString>

#include <atomic>

class QTimer;

namespace sw {

class CDlg_Main;
class ImageButton;

// The bar along the bottom of the main window: Add Files, Remove, Clean All, Convert and the
// options-panel switch. It keeps the values the window shares with a conversion run (the
// idle flag, the stop and exit requests, the run's output folder) and the task id counter.
class CDlg_StatusBar : public ChildDialog {
    Q_OBJECT
public:
    static constexpr int templateHeight = 49;

    explicit CDlg_StatusBar(CDlg_Main* mainWindow);

    // Whether the window may close now. During a run it asks the user; on OK it requests
    // the exit and closes the window again once the run is idle. Returns false then too.
    bool exitQuery();
    void enableTaskButtons(bool enabled);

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
    QTimer* m_exitWatcher = nullptr;
    int m_taskIdCounter = 0;
};

} // namespace sw
