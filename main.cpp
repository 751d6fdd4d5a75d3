// sheetwright: a subcommand runs the command line; without one the desktop window opens,
// with the PDFs given as arguments in its list (in builds with the window; otherwise the
// usage text is printed).
#include "cli/CommandLine.h"

#ifdef SHEETWRIGHT_WITH_GUI
#include "app/CSheetwrightApp.h"
#endif

int main(int argc, char** argv)
{
#ifdef SHEETWRIGHT_WITH_GUI
    if (const auto files = sw::CSheetwrightApp::filesToOpen(argc, argv)) {
        sw::CDlg_Main::Services services;
        services.startupFiles = *files;
        sw::CSheetwrightApp app(std::move(services));
        return app.run(argc, argv);
    }
#endif
    return sw::runCli(argc, argv);
}
