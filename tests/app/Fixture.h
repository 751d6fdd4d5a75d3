#pragma once

#include "app/CDlg_Main.h"
#include "convert/PdfError.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Shell.h"
#include "tests/support/Pixels.h"

#include <QColor>
#include <QEventLoop>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>

// Message boxes that record what they were asked to show and answer with a preset button.
// With answerAfterMs the answer takes that long, the event loop running meanwhile as under a
// real modal box.
class RecordingMessageBoxes : public sw::MessageBoxes {
public:
    struct Box {
        QString text, caption;
        Buttons buttons;
    };
    QList<Box> shown;
    int answer = IdOk;
    // What choose() answers (an index, or -1 for Cancel), and the answers each box offered.
    int choice = -1;
    QList<QStringList> offered;
    int answerAfterMs = 0;
    int show(QWidget*, const QString& text, const QString& caption, Buttons buttons) override
    {
        shown.append({text, caption, buttons});
        if (answerAfterMs > 0) {
            QEventLoop loop;
            QTimer::singleShot(answerAfterMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return answer;
    }
    int choose(QWidget* owner, const QString& text, const QString& caption,
        const QStringList& answers) override
    {
        offered << answers;
        show(owner, text, caption, OkCancel);
        return choice;
    }
};

// A file dialog and folder picker that return preset answers.
class PresetFileDialogs : public sw::FileDialogs {
public:
    QStringList selection;
    int opened = 0;
    std::optional<QString> folder;
    QStringList folderPrompts;
    QStringList startFolders; // where each dialog opened
    QStringList openFiles(QWidget*, const QString&, const QString& start) override
    {
        ++opened;
        startFolders << start;
        return selection;
    }
    std::optional<QString> pickFolder(
        QWidget*, const QString& prompt, const QString& start) override
    {
        folderPrompts << prompt;
        startFolders << start;
        return folder;
    }
};

// A shell that records requests instead of starting programs.
class RecordingShell : public sw::Shell {
public:
    QStringList calls; // "open <path>", "reveal <path>", "start <program>"
    QList<QStringList> startArguments; // of each "start"
    // What open and reveal answer: false as on a desktop without the program for it.
    bool opens = true;
    bool reveals = true;
    bool open(const QString& path) override
    {
        calls << "open " + path;
        return opens;
    }
    bool reveal(const QString& path) override
    {
        calls << "reveal " + path;
        return reveals;
    }
    bool startProcess(const QString& program, const QStringList& arguments) override
    {
        calls << "start " + program;
        startArguments << arguments;
        return true;
    }
};

// A main window set up as at start-up, shown on the offscreen screen, with the message
// boxes, file dialog and shell replaced; PDFs are probed by a stand-in that reports
// pageCount pages (or errorCode). Files are made in a temporary folder.
class MainWindowFixture {
public:
    // realEngine: PDFs are probed by the engine and the password prompt is the window's own.
    // ownPrompt: the stand-in prober, but the window's own password prompt.
    // startupFiles: as given on the command line.
    // rememberWindow: the window takes its size and folder from the settings file and keeps
    // them there when it closes (off by default, so that one test does not size the next).
    explicit MainWindowFixture(bool realEngine = false, bool ownPrompt = false,
        const QStringList& startupFiles = {}, bool rememberWindow = false);
    ~MainWindowFixture();

    sw::CDlg_Main& window() { return *m_window; }
    sw::CSkinListCtrl& list();

    // A file starting with "%PDF-1.4" padded to the given size.
    QString makePdf(const QString& name, qint64 bytes = 700);
    QString makeFile(const QString& name, const QByteArray& content);
    QString folder() const { return m_files.path(); }
    const QString& instanceKey() const { return m_instanceKey; }

    RecordingMessageBoxes boxes;
    PresetFileDialogs dialogs;
    RecordingShell shell;
    int pageCount = 7;
    sw::PdfError errorCode = sw::PdfError::errorNone;
    // What the stand-in answers for these paths, whatever the password.
    std::map<QString, sw::PdfProbeResult> answers;
    // What the stand-in answers when given a password; none: errorCode.
    std::optional<sw::PdfError> errorCodeWithPassword;
    QStringList probed;
    // Answers of the password prompt stand-in; prompted records its calls.
    sw::PasswordAnswer passwordAnswer;
    QStringList prompted;
    // What the window learns when it asks whether a compositing manager runs.
    bool composited = true;

private:
    QTemporaryDir m_files;
    QString m_instanceKey;
    std::unique_ptr<sw::CDlg_Main> m_window;
};

namespace sw {
class CDlg_decrypt;
}
// Runs steps on the password prompt once it is open and fully shown (the prompt is modal:
// the code that opened it waits in its event loop meanwhile). done tells the caller that the
// steps ran to their end.
void whenPromptShows(std::function<void(sw::CDlg_decrypt&)> steps, bool& done);
