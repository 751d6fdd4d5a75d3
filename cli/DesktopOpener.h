#pragma once

#include <string>

namespace sw {

// Opens path with the desktop's program for its type (xdg-open, found on PATH), the path one
// argument of it and never read by a shell, and waits for the opener. "" when it opened the
// file, else why not in one line: "no xdg-open to open it with (the package xdg-utils has
// it)", "xdg-open could not open it (exit status 3)".
std::string openWithDesktop(const std::string& path);

} // namespace sw
