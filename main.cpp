// sheetwright: a subcommand runs the command line; without one the desktop window opens,
// with the PDFs given as arguments in its list (in builds with the window; otherwise the
// usage text is printed).
//
// Builds with the window make two programs from this file: `sheetwright-window`, with both
// the window and the command line, and `sheetwright`, with the command line alone, which
// hands a start for the window to the window program beside it. The command line then
// loads no Qt library: their loading was most of the time a small conversion took.
#include "cli/CommandLine.h"
#include "cli/DisplayCheck.h"

#include <cstdio>
#include <string>

#ifdef SHEETWRIGHT_WITH_GUI
#include "app/CSheetwrightApp.h"
#endif

#ifdef SHEETWRIGHT_WINDOW_PROGRAM
#include "cli/WindowStart.h"
#include "foundation/ProgramFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// Replaces this process with the window program that sits beside the executable (the same
// process, so whoever started it can still wait for it or end it). Returns only on failure.
int startWindowProgram(char** argv)
{
    std::error_code ec;
    const std::filesystem::path folder = sw::programFolder(ec);
    if (ec) {
        std::fprintf(
            stderr, "sheetwright: cannot find the window program: %s\n", ec.message().c_str());
        return 1;
    }
    const std::filesystem::path window = folder / SHEETWRIGHT_WINDOW_PROGRAM;
    execv(window.c_str(), argv);
    std::fprintf(
        stderr, "sheetwright: cannot start %s: %s\n", window.c_str(), std::strerror(errno));
    return 1;
}

} // namespace
#endif

int main(int argc, char** argv)
{
#ifdef SHEETWRIGHT_WITH_GUI
    if (const auto files = sw::CSheetwrightApp::filesToOpen(argc, argv)) {
        if (const std::string problem = sw::windowDisplayProblem(); !problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return 1; // rather than Qt's abort
        }
        sw::CDlg_Main::Services services;
        services.startupFiles = *files;
        sw::CSheetwrightApp app(std::move(services));
        return app.run(argc, argv);
    }
#elif defined(SHEETWRIGHT_WINDOW_PROGRAM)
    if (sw::windowStartFiles(argc, argv)) {
        if (const std::string problem = sw::windowDisplayProblem(); !problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return 1; // rather than the window program's abort
        }
        return startWindowProgram(argv);
    }
#endif
    return sw::runCli(argc, argv);
}
