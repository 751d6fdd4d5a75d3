// sheetwright: a subcommand runs the command line; without one the desktop window opens
// (in builds with the window; otherwise the usage text is printed).
#include "cli/CommandLine.h"

#ifdef SHEETWRIGHT_WITH_GUI
#include "app/CSheetwrightApp.h"
#endif

int main(int argc, char** argv)
{
#ifdef SHEETWRIGHT_WITH_GUI
    if (argc <= 1) {
        sw::CSheetwrightApp app(sw::CDlg_Main::Services {});
        return app.run(argc, argv);
    }
#endif
    return sw::runCli(argc, argv);
}
