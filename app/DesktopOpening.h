#pragma once

#include <QString>

class QWidget;

namespace sw {

// Opening files, folders and addresses with the desktop's programs (Shell), saying so when
// the desktop cannot: a file no program opens is offered in its folder instead; a folder no
// file manager shows, and an address no program takes, are named in a message so that the
// user can go there alone. Window thread only.
namespace DesktopOpening {

// A converted file or a PDF (mode 0), or the file shown in its folder (mode 1).
void openFile(QWidget* owner, const QString& path, int mode);
// A folder (the options panel's Reveal).
void openFolder(QWidget* owner, const QString& folder);
// A web or mail address, or the manual; what names it in a message ("the user manual").
void openAddress(QWidget* owner, const QString& address, const QString& what);

} // namespace DesktopOpening

} // namespace sw
