#pragma once

#include "cli/ConvertCommand.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace sw {

// Exit codes of the command line.
enum ExitCode {
    exitOk = 0,
    exitFailure = 1, // the command was understood but could not be carried out
    exitUsage = 2, // the command line itself is wrong: unknown command or option, missing
                   // operand, invalid page range
    exitPagesUnread = 3, // every file converted, but pages that have only images were left
                         // empty (OCR off)
};

// The command line: `sheetwright SUBCOMMAND ...`. Prints results on out and one-line
// errors on err; returns an ExitCode.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same with what `convert` may do beyond its streams (progress bars, password prompt,
// opening files).
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
    const ConvertCommand::Terminal& terminal);

// The same with the process's arguments (argv[0] is the program) and standard streams.
int runCli(int argc, char** argv);

} // namespace sw
