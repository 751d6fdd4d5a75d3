#pragma once

// Whether the desktop window can start here: Qt ends the process with an abort when its
// platform finds no display, so the start checks first and says it in one line instead.

#include <functional>
#include <string>

namespace sw {

// Looks up an environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// "" when the window's platform can start: QT_QPA_PLATFORM names one that needs no display
// (offscreen, minimal, vnc, ...), or the X server of DISPLAY or the Wayland compositor of
// WAYLAND_DISPLAY that Qt would use answers on its local socket (a display on another
// machine, "host:0", is taken as reachable). Otherwise the one-line message to print.
std::string windowDisplayProblem(const EnvironmentLookup& environment);
// The same for this process's environment.
std::string windowDisplayProblem();

} // namespace sw
