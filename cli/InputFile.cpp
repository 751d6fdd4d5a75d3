/*
 * Classifies a path by its file status alone, without opening it.
 */
#include "cli/InputFile.h"

#include <filesystem>
#include <system_error>

namespace sw {

std::string inputFileProblem(const std::string& path)
{
    std::error_code ec;
    // Follows symbolic links, so a dangling link is reported as "no such file"; the error code
    // overload reports failure without throwing.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        return "no such file";
    }
    if (std::filesystem::is_directory(status)) {
        return "is a folder, not a PDF file";
    }
    if (!std::filesystem::is_regular_file(status)) {
        return "not a regular file";
    }
    return {};
}

} // namespace sw
