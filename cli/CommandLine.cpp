/*
 * Turns the process's arguments into one command and its exit code. The argc/argv form collects
 * the arguments, decides what a conversion may do with the terminal, starts the log where one is
 * needed and calls the stream form, which picks the command by the first argument. Commands write
 * only to the two streams they are given, so the same dispatch works without a terminal. Signal
 * handling and the log must be set up before the dispatch, and the standard output is flushed and
 * checked after it.
 */
#include "cli/CommandLine.h"

#include "cli/ConvertCommand.h"
#include "cli/ConvertOptions.h"
#include "cli/DesktopOpener.h"
#include "cli/DumpTextCommand.h"
#include "cli/Interrupts.h"
#include "cli/PasswordInput.h"
#include "convert/PageWorker.h"
#include "foundation/LxLog.h"

#include <charconv>
#include <csignal>
#include <iostream>
#include <unistd.h>

namespace sw {

namespace {

// The usage of every command: their options under a heading each.
std::string usageText()
{
    // Each command supplies its own option list, so a new option is described there and not here.
    return std::string(
               "usage: sheetwright convert [options] FILE.pdf...\n"
               "       sheetwright convert [options] - < FILE.pdf\n"
               "       sheetwright dump-text [options] FILE.pdf\n"
               "       sheetwright [FILE.pdf...]\n"
               "       sheetwright --version\n"
               "\n"
               "  convert     turn PDFs into .xlsx workbooks (one worksheet per page), .csv files\n"
               "              or the cells as JSON Lines (one JSON object per cell and line)\n"
               "  dump-text   print every string the selected pages draw, one JSON object a line\n"
               "              (page, text, font, bold, italic, colour, sizes, x, y, width, "
               "height,\n"
               "              top, bottom; points from the page's top-left corner)\n"
               "  FILE.pdf    without a command: the desktop window, with these files in its list\n"
               "\n"
               "Options of convert:\n")
        + ConvertOptions::optionList()
        + "\n"
          "Options of dump-text:\n"
        + DumpTextCommand::optionList()
        + "\n"
          "exit status: 0 success, 1 a file could not be converted or read (missing, not a\n"
          "PDF, damaged, password needed or wrong, output not written, interrupted), 2 wrong\n"
          "command line or page range\n";
}

} // namespace

// Compares the first argument with each command in turn and hands the rest to the one that
// matches. Help that was asked for goes to out with success; the same text goes to err with
// exitUsage when the command line is wrong.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
    const ConvertCommand::Terminal& terminal)
{
    if (args.empty()) {
        err << usageText();
        return exitUsage;
    }
    const std::string& command = args[0];
    if (command == "page-worker") {
        // Not for users: a process a conversion starts for some of a document's pages, with
        // its channel as descriptor 3 and that conversion's process id as the argument.
        int parent = 0;
        // Exactly one argument must follow the command. ec is set when it does not begin with a
        // number or the number does not fit an int.
        if (args.size() != 2
            || std::from_chars(args[1].data(), args[1].data() + args[1].size(), parent).ec
                != std::errc()) {
            err << "sheetwright: page-worker is started by a conversion, not by hand\n";
            return exitUsage;
        }
        return runPageWorker(3, parent);
    }
    if (command == "--help" || command == "-h" || command == "help") {
        out << usageText();
        return exitOk;
    }
    if (command == "--version") {
        out << "sheetwright " << SHEETWRIGHT_VERSION << '\n';
        return exitOk;
    }
    // The commands get their own arguments only, without the command's name.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "convert") {
        return ConvertCommand(terminal).run(rest, out, err);
    }
    if (command == "dump-text") {
        return DumpTextCommand().run(rest, out, err);
    }
    err << "sheetwright: unknown command '" << command << "'\n" << usageText();
    return exitUsage;
}

// Passes a value-initialised Terminal, so convert does no more than the defaults of that type
// allow.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    return runCli(args, out, err, ConvertCommand::Terminal {});
}

int runCli(int argc, char** argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    // Has to come before any use of the standard streams. From here cout keeps its own buffer,
    // which is why it is flushed explicitly at the end.
    std::ios::sync_with_stdio(false);
    ConvertCommand::Terminal terminal;
    const bool converting = !args.empty() && args[0] == "convert";
    const bool pageWorker = !args.empty() && args[0] == "page-worker";
    if (converting) {
        // Bars are drawn on the error stream, so that is the one tested: they still show when the
        // standard output goes to a file.
        terminal.progressBars = ::isatty(STDERR_FILENO) == 1;
        // With a PDF piped into the standard input there is nobody to ask there. askPassword then
        // stays unset, and a locked file is reported instead.
        if (::isatty(STDIN_FILENO) == 1) {
            terminal.askPassword = &PasswordInput::askTerminal;
        }
        terminal.openFile = &openWithDesktop;
        terminal.childProcesses = true;
        terminal.pageWorkerProgram = defaultPageWorkers().program;
        terminal.standardOutput = STDOUT_FILENO;
        // Installed before the dispatch, so a signal is handled from the first file on.
        Interrupts::install();
        // A reader of the standard output that stops early (`| head`) makes a write fail
        // instead of ending the process, so that its private folders are removed.
        ::signal(SIGPIPE, SIG_IGN);
        startLog(); // the conversions write the same log as the window
    }
    if (pageWorker) {
        startLog();
    }
    const int code = runCli(args, std::cout, std::cerr, terminal);
    // The same two commands that started the log stop it, after their work has ended.
    if (converting || pageWorker) {
        stopLog();
    }
    // A full disk or a closed reader may show only when the buffer is written, so the stream is
    // tested after the flush. Such a failure replaces the command's own code, even a success.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "sheetwright: cannot write the output\n";
        return exitFailure;
    }
    return code;
}

} // namespace sw
