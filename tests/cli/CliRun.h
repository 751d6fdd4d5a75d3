#pragma once

// Runs the command line in the test's process and keeps what it printed.

#include "cli/CommandLine.h"

#include <sstream>
#include <string>
#include <vector>

namespace sw::test {

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

inline CliRun runCommandLine(
    const std::vector<std::string>& args, const ConvertCommand::Terminal& terminal = {})
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = runCli(args, out, err, terminal);
    return CliRun {code, out.str(), err.str()};
}

// `sheetwright convert ARGS...`
inline CliRun convert(std::vector<std::string> args, const ConvertCommand::Terminal& terminal = {})
{
    args.insert(args.begin(), "convert");
    return runCommandLine(args, terminal);
}

} // namespace sw::test
