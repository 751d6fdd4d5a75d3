/*
 * Offers file and folder choosers through one replaceable object: current() returns the installed
 * one, or the Qt one when none is installed.
 */
#include "platform/FileDialogs.h"

#include <QFileDialog>

namespace sw {

namespace {

class QtFileDialogs final : public FileDialogs {
public:
    QStringList openFiles(QWidget* owner, const QString& filter) override
    {
        QFileDialog dialog(owner);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setNameFilter(filter);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        if (dialog.exec() != QDialog::Accepted) {
            return {};
        }
        return dialog.selectedFiles();
    }

    std::optional<QString> pickFolder(QWidget* owner, const QString& prompt) override
    {
        const QString folder = QFileDialog::getExistingDirectory(owner, prompt);
        // Qt returns an empty string when the user cancels; nullopt keeps that apart from a chosen
        // folder.
        if (folder.isEmpty()) {
            return std::nullopt;
        }
        return folder;
    }
};

// Not owned or deleted here: the object must outlive its use through current(), and
// install(nullptr) brings the Qt dialogs back.
FileDialogs* installed = nullptr;

} // namespace

FileDialogs& FileDialogs::current()
{
    static QtFileDialogs real;
    return installed ? *installed : real;
}

void FileDialogs::install(FileDialogs* dialogs)
{
    installed = dialogs;
}

} // namespace sw
