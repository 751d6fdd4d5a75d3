#pragma once

// `sheetwright convert [options] FILE.pdf...`: converts each PDF into an .xlsx workbook (one
// worksheet per page) or a UTF-16 tab-separated .csv file, through the same worker the
// window uses. Each file is its own run, so one bad file does not stop the others; with
// --jobs N (default: the number of cores) N files convert at once, each in a child process.
// Written paths go to out, one a line; each failure is one line on err; both in the order
// the files were given. A file "-" is the PDF on the standard input (spooled into a private
// folder first, named stdin.pdf); --output - writes the output itself on out instead of its
// path. A progress bar per file goes to err when it is a terminal. Returns
// exitOk when every file converted, exitFailure when any failed, exitUsage for a wrong
// command line (see ExitCode).

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace sw {

struct ConvertOptions;
class PrivateFolder;

class ConvertCommand {
public:
    // What the command may do beyond its streams; runCli fills this in from the process.
    struct Terminal {
        // err is a terminal: draw progress bars on it.
        bool progressBars = false;
        // Asks for a password without echo; empty when there is no terminal to ask on.
        std::function<bool(const std::string& prompt, std::string& password)> askPassword;
        // Opens a written file with its program: "" or why it could not; empty: nothing
        // happens for --open.
        std::function<std::string(const std::string& path)> openFile;
        // Files may convert at once in child processes (copies of this process); false: they
        // convert one after another in this process, whatever --jobs says.
        bool childProcesses = false;
        // Where `convert -` reads its PDF from.
        int standardInput = 0;
        // Where -o - writes the output; negative: into the command's out stream.
        int standardOutput = -1;
        // The program that serves page workers (`sheetwright page-worker`): with
        // childProcesses, a single file's pages are split over up to --jobs of them.
        std::string pageWorkerProgram;
    };

    ConvertCommand() = default;
    explicit ConvertCommand(Terminal user)
        : terminal(std::move(user))
    {
    }

    int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // The number of cores this process may run on: the default of --jobs.
    static int coreCount();

private:
    // Copies the PDF on the standard input into spool; "" (path is the copy) or the reason.
    std::string spoolStandardInput(
        const ConvertOptions& options, PrivateFolder& spool, std::string& path) const;

    Terminal terminal;
};

} // namespace sw
