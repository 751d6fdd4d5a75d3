#pragma once

// `sheetwright convert [options] FILE.pdf...`: converts each PDF into an .xlsx workbook (one
// worksheet per page) or a UTF-16 tab-separated .csv file, through the same worker the
// window uses. Each file is its own run, so one bad file does not stop the others. Written
// paths go to out, one a line; each failure is one line on err; a progress bar per file goes
// to err when it is a terminal. Returns exitOk when every file converted, exitFailure when
// any failed, exitUsage for a wrong command line (see ExitCode).

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace sw {

class ConvertCommand {
public:
    // What the command may do beyond its streams; runCli fills this in from the process.
    struct Terminal {
        // err is a terminal: draw progress bars on it.
        bool progressBars = false;
        // Asks for a password without echo; empty when there is no terminal to ask on.
        std::function<bool(const std::string& prompt, std::string& password)> askPassword;
        // Opens a written file with its program; empty: nothing happens for --open.
        std::function<void(const std::string& path)> openFile;
    };

    ConvertCommand() = default;
    explicit ConvertCommand(Terminal user)
        : terminal(std::move(user))
    {
    }

    int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // The option summary printed by --help.
    static const char* usage();

    // Ctrl-C and termination: the conversion in progress stops after its current page,
    // cleans up and the batch ends. Installs the handlers for the process.
    static void handleInterrupts();

private:
    Terminal terminal;
};

} // namespace sw
