/*
 * Saves two environment variables, points them into a temporary folder, and restores them on
 * destruction. The environment belongs to the whole process, so objects with overlapping lives
 * must end in reverse order.
 */
#include "tests/support/UserHome.h"

#include <cstdlib>

namespace sw::test {

namespace {

// False means unset, which differs from set but empty; restoreVariable needs that difference.
bool saveVariable(const char* name, std::string& value)
{
    const char* current = std::getenv(name);
    if (current == nullptr) {
        return false;
    }
    value = current;
    return true;
}

void restoreVariable(const char* name, bool had, const std::string& value)
{
    if (had) {
        setenv(name, value.c_str(), 1);
    } else {
        unsetenv(name);
    }
}

} // namespace

UserHome::UserHome()
{
    hadHome = saveVariable("HOME", oldHome);
    hadXdg = saveVariable("XDG_DATA_HOME", oldXdg);
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
}

// The variables are restored before the member `home` is destroyed and its folder removed.
UserHome::~UserHome()
{
    restoreVariable("HOME", hadHome, oldHome);
    restoreVariable("XDG_DATA_HOME", hadXdg, oldXdg);
}

std::string UserHome::dataFile(const std::string& name) const
{
    return home / ("data/Sheetwright/" + name);
}

} // namespace sw::test
