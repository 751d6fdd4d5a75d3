/*
 * Decides whether a window could open by trying to connect to the local socket of the X server or
 * Wayland compositor that the environment points to. The platform setting selects which of them
 * are tried, and one usable entry is enough. Variables are read through the lookup passed in, so
 * the same logic runs on this process's environment or on another set of values.
 */
#include "cli/DisplayCheck.h"

#include "foundation/FileDescriptor.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <vector>

namespace sw {

namespace {

// Connects to a local socket; a name starting with '@' is in the abstract namespace.
bool answers(const std::string& name)
{
    sockaddr_un address {};
    // The strict bound leaves at least one zero byte after the name, because address starts
    // zeroed.
    if (name.empty() || name.size() >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.data(), name.size());
    socklen_t length = sizeof address;
    if (name[0] == '@') {
        address.sun_path[0] = '\0';
        // An abstract name is every byte the length covers, with no terminator, so passing the
        // full structure size would name a different socket, padded with zeros.
        length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
    }
    const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    return socket.isOpen()
        && ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), length) == 0;
}

std::string value(const EnvironmentLookup& environment, const char* name)
{
    const char* text = environment(name);
    return text != nullptr ? text : "";
}

bool xServerAnswers(const EnvironmentLookup& environment)
{
    const std::string display = value(environment, "DISPLAY");
    std::string local;
    if (display.rfind(':', 0) == 0) {
        local = display.substr(1);
    } else if (display.rfind("unix:", 0) == 0) {
        local = display.substr(5);
    } else {
        return !display.empty(); // another machine's (or a socket path's): Qt will see
    }
    // Drops the screen number: ":1.0" leaves "1.0" in local and "1" here, so the socket tried is
    // /tmp/.X11-unix/X1. Without a dot the whole text stays.
    const std::string number = local.substr(0, local.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const std::string socket = "/tmp/.X11-unix/X" + number;
    return answers("@" + socket) || answers(socket);
}

// With named true, an unset or empty WAYLAND_DISPLAY counts as no compositor; with false, the name
// falls back to wayland-0.
bool waylandAnswers(const EnvironmentLookup& environment, bool named)
{
    std::string display = value(environment, "WAYLAND_DISPLAY");
    if (display.empty()) {
        if (named) {
            return false;
        }
        display = "wayland-0";
    }
    if (display[0] != '/') {
        const std::string runtime = value(environment, "XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return false;
        }
        display = runtime + "/" + display;
    }
    return answers(display);
}

// The platform names QT_QPA_PLATFORM lists ("xcb", "wayland;xcb", "offscreen:size=...").
std::vector<std::string> platforms(const std::string& setting)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // For "wayland;xcb" the entries start at 0 and 8; start then becomes 12, past the size of 11,
    // and the loop ends. The <= keeps the empty entry after a trailing ';'.
    while (start <= setting.size()) {
        const std::size_t end = std::min(setting.find(';', start), setting.size());
        const std::string entry = setting.substr(start, end - start);
        names.push_back(entry.substr(0, entry.find(':')));
        start = end + 1;
    }
    return names;
}

} // namespace

std::string windowDisplayProblem(const EnvironmentLookup& environment)
{
    const std::string setting = value(environment, "QT_QPA_PLATFORM");
    bool reachable = false;
    if (setting.empty()) {
        // Qt's own choice: an X server, or a Wayland compositor named in the environment.
        reachable = xServerAnswers(environment) || waylandAnswers(environment, true);
    } else {
        // Empty entries match no branch, so a setting of ";" alone ends as unreachable.
        for (const std::string& platform : platforms(setting)) {
            if (platform == "xcb") {
                // Once one entry is reachable, the short circuit spares later ones a connection
                // attempt.
                reachable = reachable || xServerAnswers(environment);
            } else if (platform.rfind("wayland", 0) == 0) {
                reachable = reachable || waylandAnswers(environment, false);
            } else if (!platform.empty()) {
                reachable = true; // offscreen, minimal, vnc, eglfs, ...: no display needed
            }
        }
    }
    if (reachable) {
        return {};
    }
    return "sheetwright: the window needs a display, and none is reachable here (DISPLAY, "
           "WAYLAND_DISPLAY); sheetwright convert works without one";
}

} // namespace sw

namespace sw {

std::string windowDisplayProblem()
{
    return windowDisplayProblem([](const char* name) -> const char* { return std::getenv(name); });
}

} // namespace sw
