#pragma once

#include <string>

namespace sw::fuzz {

// The process-wide surroundings of a fuzz target: a private temporary folder that HOME and
// XDG_DATA_HOME point at (so the log and the settings of the program under test never touch
// the user's), removed when the process ends normally. Made on first use.
class FuzzEnvironment {
public:
    // The folder, with no trailing '/'.
    static const std::string& folder();

private:
    FuzzEnvironment();
    ~FuzzEnvironment();
    static FuzzEnvironment& instance();

    std::string path;
};

} // namespace sw::fuzz
