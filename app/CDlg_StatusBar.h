#pragma once

#include "app/PdfProber.h"
#include "platform/ChildDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <thread>

class QTimer;

namespace sw {

class CDlg_Main;
class ImageButton;

// The bar along the bottom of the main window: Add Files, Remove, Clean All, Convert (Cancel
// while a run goes), the options-panel switch and the link to the product page. Convert starts
// the conversion worker on a thread of its own with the main window's run; the bar keeps that
// thread, the task id counter and what the password prompt hands over for the file being
// added. The run's flags live in the main window's RunControl.
class CDlg_StatusBar : public ChildDialog {
    Q_OBJECT
public:
    static constexpr int templateHeight = 49;

    explicit CDlg_StatusBar(CDlg_Main* mainWindow);

    // Whether the window may close now. During a run it asks the user what becomes of the
    // file being converted (discarded, its pages done kept in a file named for them, or
    // finished first), requests the exit and closes the window again once the run is idle,
    // after saying where kept pages went. Returns false then too; Cancel keeps the run going.
    bool exitQuery();
    // The question it asks, about subject ("\u201Creport.pdf\u201D").
    static QString exitQuestion(const QString& subject);
    // How many times, since the user confirmed the exit, the window has looked whether the
    // run is idle (tests wait on it instead of on the clock).
    int exitChecks() const { return m_exitChecks; }
    void enableTaskButtons(bool enabled);

    // The password prompt for a file being added: empties the handed-over password and page
    // count, runs the prompt and, when the user confirms, keeps what it gives. Returns
    // whether the user confirmed.
    bool runPasswordPrompt(const QString& path, const QString& fileName, const QString& sizeText);
    // The prompt as the window's password prompter: what it gave, handed over and forgotten.
    PasswordAnswer askPassword(
        const QString& path, const QString& fileName, const QString& sizeText);
    const QString& promptPassword() const { return m_promptPassword; }
    const QString& promptPageCount() const { return m_promptPageCount; }
    // Overwrites and empties the handed-over password once the task holds it.
    void forgetPromptPassword();

    // Gives the next task id: the counter is raised first, so the first id is 1.
    int nextTaskId() { return ++m_taskIdCounter; }
    int taskIdCounter() const { return m_taskIdCounter; }

    // Convert / Cancel: starts a run when none goes, else asks it to stop. A run converts the
    // tasks that are not converted yet; when all are, the selected ones again, and with none
    // selected the user is asked whether to convert them all again.
    void onConvert();
    // A task that ran (finished, failed, cancelled or skipped) is ready again, and a run starts
    // (with the other tasks that wait).
    void convertAgain(int row);
    // After a run: lists the tasks it did not convert (failed or skipped), each with why.
    void reportRun();
    // Puts the idle (false) or the cancel (true) pictures on the Convert button.
    void showCancelPictures(bool cancel);
    bool isShowingCancel() const { return m_showingCancel; }
    // For the window's end: asks a run that still goes to stop as if the user left, and waits
    // for its thread (handling the window's events meanwhile, as the worker needs them).
    void finishRun();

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
    // The tasks the next run covers; false when there is nothing the user wants converted.
    bool chooseTasks();
    void onRemove();
    void onCleanAll();
    void onOptionPanel();
    // After an exit that kept the pages done: says where they are (or why there are none).
    void tellKeptPages();

    CDlg_Main* m_main;
    ImageButton* m_addFiles;
    ImageButton* m_remove;
    ImageButton* m_cleanAll;
    ImageButton* m_convert;
    ImageButton* m_optionPanel;
    ImageButton* m_link;
    QTimer* m_exitWatcher = nullptr;
    QString m_exitTaskId; // the task being converted when the user chose to quit
    int m_exitChecks = 0;
    std::thread m_worker;
    bool m_showingCancel = false;
    int m_taskIdCounter = 0;
    QString m_promptPassword;
    QString m_promptPageCount;
    // The task ids the run in hand covers.
    QStringList m_covered;
};

} // namespace sw
