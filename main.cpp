// sheetwright: a subcommand runs the command line; without one the desktop window opens
// once it is linked in, and until then the usage text is printed.
#include "cli/CommandLine.h"

int main(int argc, char** argv)
{
    return sw::runCli(argc, argv);
}
