#include "cli/CommandLine.h"

#include "cli/DumpTextCommand.h"

#include <iostream>

namespace sw {

namespace {

const char* const usageText
    = "usage: sheetwright dump-text FILE.pdf [--pages RANGE] [--password-file FILE]\n"
      "\n"
      "  dump-text   print every string the selected pages draw, one JSON object a line\n"
      "              (page, text, font, bold, italic, colour, sizes, x, y, width, height,\n"
      "              top, bottom; points from the page's top-left corner)\n"
      "\n"
      "  --pages RANGE          pages to read: \"All Pages\" (the default) or numbers and\n"
      "                         spans such as 1,3-5\n"
      "  --password-file FILE   read the PDF's password from the first line of FILE\n"
      "\n"
      "exit status: 0 success, 1 the file could not be read (missing, not a PDF,\n"
      "damaged, password needed or wrong), 2 wrong command line or page range\n";

} // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << usageText;
        return exitUsage;
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << usageText;
        return exitOk;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "dump-text")
        return DumpTextCommand().run(rest, out, err);
    err << "sheetwright: unknown command '" << command << "'\n" << usageText;
    return exitUsage;
}

int runCli(int argc, char** argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    std::ios::sync_with_stdio(false);
    const int code = runCli(args, std::cout, std::cerr);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "sheetwright: cannot write the output\n";
        return exitFailure;
    }
    return code;
}

} // namespace sw
