#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sw {

// Whether a start with these arguments (argv[0] is the program) is for the desktop window
// rather than the command line: no arguments at all, or only PDFs for its task list (files
// that exist or names ending in ".pdf"; no option, no subcommand). Returns the files as
// given, or nothing when the command line should read the arguments.
std::optional<std::vector<std::string>> windowStartFiles(int argc, char** argv);

} // namespace sw
