/*
 * Accepts the arguments as a file list only if each one passes every test; the first that does not
 * sends the whole start to the command line. An empty list is still an answer, distinct from
 * nullopt.
 */
#include "cli/WindowStart.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace sw {

namespace {

bool endsWithPdf(const std::string& name)
{
    static const std::string extension = ".pdf";
    if (name.size() < extension.size()) {
        return false;
    }
    // Compares from the end backwards, so "A.PDF" matches. The cast is needed because tolower is
    // undefined for negative char values.
    return std::equal(extension.rbegin(), extension.rend(), name.rbegin(),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace

std::optional<std::vector<std::string>> windowStartFiles(int argc, char** argv)
{
    static const char* const subcommands[] = {"convert", "dump-text", "help"};
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.empty() || argument.front() == '-') {
            return std::nullopt;
        }
        for (const char* subcommand : subcommands) {
            if (argument == subcommand) {
                return std::nullopt;
            }
        }
        std::error_code ec;
        // Subcommands were ruled out above, so a file named "convert" does not get here. With ec
        // the test reports failure as false instead of throwing.
        if (!std::filesystem::is_regular_file(argument, ec) && !endsWithPdf(argument)) {
            return std::nullopt;
        }
        files.push_back(argument);
    }
    return files;
}

} // namespace sw
