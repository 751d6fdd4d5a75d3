#pragma once

// The per-user folder where Sheetwright keeps its log file and its settings file:
// $XDG_DATA_HOME/Sheetwright, or ~/.local/share/Sheetwright when XDG_DATA_HOME is unset,
// empty or not an absolute path (such values are ignored, as the XDG base-directory rules
// say). The home folder is $HOME, else the account's entry in the user database.
//
// Returns the folder without a trailing '/', or "" when no home folder can be found. The
// folder is not created here.

#include <string>

namespace sw {

std::string userDataFolder();

} // namespace sw
