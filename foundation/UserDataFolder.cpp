/*
 * Builds the folder text from the environment first and the user database second, accepting only
 * values that start with '/'. Trailing slashes are dropped before the program's own part is added,
 * so the parts join with single slashes.
 */
#include "foundation/UserDataFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace sw {

namespace {

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when the system states no limit; the fixed size then serves.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr
        && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        // pw_dir points into buffer, so the text is copied into the returned string before buffer
        // goes away.
        return found->pw_dir;
    }
    return {};
}

void dropTrailingSlashes(std::string& path)
{
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
}

} // namespace

std::string userDataFolder()
{
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        base = homeFolder();
        if (base.empty()) {
            return {};
        }
        dropTrailingSlashes(base);
        base += "/.local/share";
    }
    dropTrailingSlashes(base);
    // For the root the base becomes empty, which gives "/Sheetwright" instead of "//Sheetwright".
    if (base == "/") {
        base.clear();
    }
    return base + "/Sheetwright";
}

} // namespace sw
