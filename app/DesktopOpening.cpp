/*
 * Hands paths and addresses to the current Shell and uses its yes-or-no answer to decide whether
 * the user must be told. Only a file that fails to open gets a second try, through its folder; the
 * other failures end in a message naming the place.
 */
#include "app/DesktopOpening.h"

#include "platform/MessageBoxes.h"
#include "platform/Shell.h"

#include <QFileInfo>

namespace sw {

namespace {

void cannotShowFolder(QWidget* owner, const QString& path)
{
    messageBox(owner,
        QStringLiteral("The folder cannot be shown: no file manager is set up on this "
                       "computer.\nThe file is at\n%1")
            .arg(path),
        QStringLiteral("Cannot Show the Folder"));
}

} // namespace

// Mode 1 shows the file in its folder, and any other value opens it. A path that is empty or all
// blanks is ignored without a message.
void DesktopOpening::openFile(QWidget* owner, const QString& path, int mode)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    if (mode == 1) {
        if (!Shell::current().reveal(trimmed)) {
            cannotShowFolder(owner, trimmed);
        }
        return;
    }
    if (Shell::current().open(trimmed)) {
        return;
    }
    const int answer = chooseBox(owner,
        QStringLiteral("No program is set up on this computer to open \u201C%1\u201D.\n\nShow "
                       "it in its folder instead?")
            .arg(QFileInfo(trimmed).fileName()),
        QStringLiteral("Cannot Open the File"), {QStringLiteral("Show in Folder")});
    // 0 is the first and only button given to chooseBox(); any other answer ends the matter
    // without a further message.
    if (answer == 0 && !Shell::current().reveal(trimmed)) {
        cannotShowFolder(owner, trimmed);
    }
}

void DesktopOpening::openFolder(QWidget* owner, const QString& folder)
{
    if (!Shell::current().open(folder)) {
        messageBox(owner,
            QStringLiteral("The folder cannot be shown: no file manager is set up on this "
                           "computer.\nIt is\n%1")
                .arg(folder),
            QStringLiteral("Cannot Show the Folder"));
    }
}

// Both texts go in through one arg() call, so a "%2" inside what stays as it is and is not
// replaced by the address.
void DesktopOpening::openAddress(QWidget* owner, const QString& address, const QString& what)
{
    if (!Shell::current().open(address)) {
        messageBox(owner,
            QStringLiteral("No program is set up on this computer to open %1.\nIt is at\n%2")
                .arg(what, address),
            QStringLiteral("Cannot Open"));
    }
}

} // namespace sw
