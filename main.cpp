// sheetwright: with a subcommand the command line, without one the desktop window.
#ifdef SHEETWRIGHT_WITH_GUI
#include "app/CSheetwrightApp.h"
#endif

#include <cstdio>

int main(int argc, char** argv)
{
#ifdef SHEETWRIGHT_WITH_GUI
    if (argc <= 1) {
        sw::CSheetwrightApp app(sw::CDlg_Main::Services {});
        return app.run(argc, argv);
    }
#endif
    std::fprintf(stderr, "sheetwright: unknown command '%s'\n", argc > 1 ? argv[1] : "");
    return 2;
}
