/*
 * Puts Qt's own file and folder dialogs behind the FileDialogs interface. Callers go through
 * current(), which looks at the installed pointer on each call, so a replacement takes effect from
 * the next call.
 */
#include "platform/FileDialogs.h"

#include <QFileDialog>

namespace sw {

namespace {

class QtFileDialogs final : public FileDialogs {
public:
    QStringList openFiles(QWidget* owner, const QString& filter, const QString& folder) override
    {
        QFileDialog dialog(owner, QString(), folder);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setNameFilter(filter);
        // A name typed without a suffix gets this one, so "report" is returned as "report.pdf".
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        if (dialog.exec() != QDialog::Accepted) {
            return {};
        }
        return dialog.selectedFiles();
    }

    std::optional<QString> pickFolder(
        QWidget* owner, const QString& prompt, const QString& folder) override
    {
        const QString chosen = QFileDialog::getExistingDirectory(owner, prompt, folder);
        // Qt reports a cancelled picker as an empty string.
        if (chosen.isEmpty()) {
            return std::nullopt;
        }
        return chosen;
    }
};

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
