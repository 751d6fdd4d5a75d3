#pragma once

#include <QSize>
#include <QString>

class QScreen;

namespace sw {

// What the window remembers from one run to the next: its size (when not maximised), whether
// it was maximised, the output folder and the folder files were last added from. Kept as the
// elements WindowWidth, WindowHeight, WindowMaximized, OutputFolder and AddFolder of the
// settings file (convert/SettingsFile), beside the
// preferences, whose elements it leaves as they are. A missing or unreadable file reads as
// nothing remembered; a file that cannot be written is left as it was. Window thread only.
struct WindowState {
    QSize size; // invalid when not known
    bool maximised = false;
    QString outputFolder; // empty when not known
    QString addFolder; // where files were last added from; empty when not known

    // The size to start with: the kept one, cut to the room of the screen (when known; a
    // size kept on a larger screen), never below least.
    QSize startSize(const QScreen* screen, const QSize& least) const;

    static WindowState load(const QString& file);
    // Returns whether the file was written.
    static bool save(const QString& file, const WindowState& state);
};

} // namespace sw
