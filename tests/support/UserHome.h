#pragma once

#include "tests/support/TempDir.h"

#include <string>

namespace sw::test {

// Points HOME and XDG_DATA_HOME at a fresh temporary folder for the life of the object (and
// puts the old values back), so that the log and settings files of a test are its own.
// The user data folder is then <path>/data/Sheetwright.
class UserHome {
public:
    UserHome();
    ~UserHome();
    UserHome(const UserHome&) = delete;
    UserHome& operator=(const UserHome&) = delete;

    const TempDir& dir() const { return home; }
    // <home>/data/Sheetwright/<name>
    std::string dataFile(const std::string& name) const;

private:
    TempDir home;
    bool hadHome = false;
    bool hadXdg = false;
    std::string oldHome;
    std::string oldXdg;
};

} // namespace sw::test
