#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace sw {

// The multi-select file-open dialog and the folder picker, the desktop's own where it has
// them. Both open at the folder given. The program asks current(); tests install their own
// answers.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // Returns the chosen files in the dialog's order; empty when cancelled.
    // filter uses Qt's form, for example "PDF Files (*.pdf)".
    virtual QStringList openFiles(QWidget* owner, const QString& filter, const QString& folder) = 0;
    // Returns the chosen folder, or nothing when cancelled.
    virtual std::optional<QString> pickFolder(
        QWidget* owner, const QString& prompt, const QString& folder)
        = 0;

    static FileDialogs& current();
    // Replaces the real dialogs (not owned); nullptr puts them back.
    static void install(FileDialogs* dialogs);
};

} // namespace sw
