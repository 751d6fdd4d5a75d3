/*
 * Tests a path by file type, then by read permission, then by content, and returns the first
 * reason against it.
 */
#include "cli/InputFile.h"

#include "convert/PdfProbe.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace sw {

std::string inputFileProblem(const std::string& path)
{
    std::error_code ec;
    // The overload with an error code does not throw. Symbolic links are followed, so a link to a
    // folder is reported as a folder.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        return "no such file";
    }
    if (std::filesystem::is_directory(status)) {
        return "is a folder, not a PDF file";
    }
    if (std::filesystem::is_fifo(status)) {
        // /dev/stdin when the shell pipes into the command, or a named pipe.
        return "is a pipe, not a regular file (give - to read the PDF from the standard input)";
    }
    if (std::filesystem::is_character_file(status) || std::filesystem::is_block_file(status)) {
        return "is a device, not a regular file";
    }
    if (!std::filesystem::is_regular_file(status)) {
        return "not a regular file";
    }
    return {};
}

std::string pdfInputProblem(const std::string& path)
{
    // The type comes first because the later steps assume a regular file.
    if (std::string problem = inputFileProblem(path); !problem.empty()) {
        return problem;
    }
    if (::access(path.c_str(), R_OK) != 0) {
        // errno must be read right after access(), before another call can change it.
        return std::string("cannot read the file: ") + std::strerror(errno);
    }
    return notPdfReason(path);
}

} // namespace sw
