#pragma once

// Where the command line gets a PDF password: never from its own arguments (other users
// can read a process's arguments), but from a file named on the command line, from the
// environment variable SHEETWRIGHT_PASSWORD, or from the terminal without echo. A password
// is never printed or logged.

#include <cstddef>
#include <string>

namespace sw {

class PasswordInput {
public:
    // Longest first line a password file may have.
    static constexpr std::size_t kMostPasswordBytes = 4096;

    // The first line of file (a final CR LF or LF is not part of it). False with a one-line
    // reason when it cannot be read or its first line is longer than kMostPasswordBytes.
    static bool readFile(const std::string& file, std::string& password, std::string& error);

    // SHEETWRIGHT_PASSWORD, if set (even when empty).
    static bool fromEnvironment(std::string& password);

    // Writes prompt to the controlling terminal and reads one line from it with echo off.
    // False when there is no terminal or the input ended.
    static bool askTerminal(const std::string& prompt, std::string& password);
};

} // namespace sw
