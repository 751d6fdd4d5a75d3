#pragma once

#include <QString>

namespace sw {

// The folders the program keeps its files in. Paths use '/' and carry no trailing '/'
// unless a function says so.
class SpecialFolders {
public:
    // The per-user local application data folder: $XDG_DATA_HOME when it is an absolute
    // path, else $HOME/.local/share.
    static QString localAppData();
    // The user's documents folder (the XDG documents folder, else $HOME/Documents).
    static QString documents();
    // The folder of the running executable, ending in '/'.
    static QString moduleFolder();
};

} // namespace sw
