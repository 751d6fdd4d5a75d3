#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace sw {

struct CapturedString;

// `sheetwright dump-text [-p RANGE] [--password-file FILE] FILE.pdf`: prints every
// capture record of the selected pages, one JSON object a line. Every failure is one line
// on err and an exit code (see ExitCode); nothing is printed for a file it cannot open.
class DumpTextCommand {
public:
    int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // The --help text, and the options alone as it lists them.
    static std::string usage();
    static const char* optionList();

    // The JSON line of one record.
    static std::string jsonLine(int page, const CapturedString& record);

private:
    int fail(std::ostream& err, int code, const std::string& message);
};

} // namespace sw
