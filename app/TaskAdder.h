#pragma once

#include "app/PdfProber.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace sw {

class CSkinListCtrl;

// Adds PDFs to the task list as new tasks, in batches (the file dialog's selection, a drop,
// the files of a later start). Each file is checked on its own (TaskFileCheck) and, when it
// passes, becomes a row: its name, size, page count, "All Pages", the first output format,
// Ready, its path, its password and a new task id. After a batch one message box lists every
// file that was not added, each with its reason. Files offered while a batch is being added (a
// file of it may be waiting for its password) are added after it. Window thread only.
class TaskAdder {
public:
    // Refused: not added, for a reason to tell; Cancelled: the user cancelled its password.
    enum class AddResult { Added, Refused, Cancelled };

    struct Hooks {
        // The next task id.
        std::function<int()> nextTaskId;
        // A batch was added; rowsBefore rows were there before it.
        std::function<void(int rowsBefore)> batchAdded;
    };

    TaskAdder(QWidget* owner, CSkinListCtrl& list, PdfProber prober, PasswordPrompter prompter,
        Hooks hooks);

    // reason: why a refused file was not added (a sentence that follows its path).
    AddResult addOneFile(const QString& path, int position, QString& reason);
    // Offers files in order at the end of the list, tells which were not added, then finishes
    // the batch (a drop of nothing is no batch).
    void addFiles(const QStringList& paths, bool fromDrop);
    // Added like a batch, or after the batch in hand when one is being added.
    void offerFiles(const QStringList& paths);
    // The file dialog, then addFiles(). It opens where files were last chosen (Documents the
    // first time).
    void runFileDialog();
    const QString& lastFolder() const { return m_lastFolder; }
    void setLastFolder(const QString& folder) { m_lastFolder = folder; }

    // The message that lists the files not added (path and reason each); caption in caption.
    static QString notAddedMessage(const QList<QPair<QString, QString>>& refused, QString& caption);

private:
    QWidget* m_owner;
    CSkinListCtrl& m_list;
    PdfProber m_prober;
    PasswordPrompter m_prompter;
    Hooks m_hooks;
    bool m_adding = false;
    QList<QStringList> m_offered;
    QString m_lastFolder;
};

} // namespace sw
