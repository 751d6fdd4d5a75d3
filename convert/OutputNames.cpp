/*
 * Builds output names from folder, base name, time stamp and extension, and moves finished files
 * to them. A name is first chosen by looking for a free one, which is only a forecast. The move
 * then tries the rename itself and goes to the next number when the name turns out to be taken.
 * Both walk the same series from numberedName, up to the same limit.
 */
#include "convert/OutputNames.h"

#include "convert/WorkFolders.h"
#include "foundation/PathText.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sw {

namespace {

// Plenty for outputs made within one second; past it a move fails rather than replace.
constexpr int kMostNumbers = 10000;
// What the largest counter adds to a name: "_9999".
constexpr std::size_t kCounterRoom = 5;

// Uses lstat, so a symbolic link whose target is gone still takes its name. Errors other than "no
// such entry" count as taken too, since they do not show that the name is free.
bool taken(const std::string& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// Errors that can mean the file system lacks the operation, so that the next way is worth trying;
// any other error is final.
bool unsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP
        || error == EPERM;
}

} // namespace

std::error_code renameNoReplace(const std::string& from, const std::string& to)
{
    // Reads errno, so it has to run before another call can change it.
    const auto lastError = [] { return std::error_code(errno, std::generic_category()); };
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    if (!unsupported(errno)) {
        return lastError();
    }
    // The file system cannot rename without replacing: a hard link cannot replace either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return {};
    }
    if (!unsupported(errno)) {
        return lastError();
    }
    // Nor can it link (some removable-media file systems): check, then rename.
    if (taken(to)) {
        return std::make_error_code(std::errc::file_exists);
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : lastError();
}

std::string timeStamp(std::time_t when)
{
    std::tm parts {};
    if (localtime_r(&when, &parts) == nullptr) {
        return "_00000000000000";
    }
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "_%Y%m%d%H%M%S", &parts);
    return std::string(text, length);
}

std::string outputName(const std::string& folder, const std::string& sourcePath,
    std::string_view extension, std::time_t when)
{
    const std::string prefix = withTrailingSlash(folder);
    const std::string stamp = timeStamp(when);
    std::string base = baseName(sourcePath);
    // Gives -1 when there is no fixed limit or it cannot be told; NAME_MAX stands in then.
    const long longest = ::pathconf(prefix.c_str(), _PC_NAME_MAX);
    // With ".xlsx" this is 15 + 5 + 5 = 25 bytes, so a limit of 255 leaves 230 for the base name.
    const std::size_t fixed = stamp.size() + extension.size() + kCounterRoom;
    const std::size_t room = static_cast<std::size_t>(longest > 0 ? longest : NAME_MAX);
    if (base.size() + fixed > room) {
        std::size_t keep = room > fixed ? room - fixed : 0;
        // base[keep] is the first byte cut off. While it is a continuation byte the cut would
        // split a character, so the cut moves back to that character's first byte.
        while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) {
            --keep; // not inside a character's UTF-8 bytes
        }
        base.resize(keep);
    }
    return prefix + base + stamp + std::string(extension);
}

std::string workbookName(
    const std::string& outputPrefix, const std::string& sourcePath, std::time_t when)
{
    return firstFreeName(outputName(outputPrefix, sourcePath, ".xlsx", when));
}

std::string csvName(
    const std::string& outputFolder, const std::string& sourcePath, std::time_t when)
{
    const std::string folder = outputFolder.empty() ? sourceFolder(sourcePath) : outputFolder;
    return firstFreeName(outputName(folder, sourcePath, ".csv", when));
}

std::string numberedName(const std::string& path, int n)
{
    return n <= 0 ? path : markedName(path, "_" + std::to_string(n));
}

std::string markedName(const std::string& path, std::string_view mark)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = path.rfind('.');
    // A dot in a folder name ("/out.d/report") or at the start of the file name is not an
    // extension; the mark then goes at the end.
    if (dot == std::string::npos || dot <= nameStart) {
        dot = path.size(); // no extension
    }
    return path.substr(0, dot).append(mark).append(path.substr(dot));
}

std::string firstFreeName(const std::string& path)
{
    for (int n = 0; n < kMostNumbers; ++n) {
        std::string candidate = numberedName(path, n);
        if (!taken(candidate)) {
            return candidate;
        }
    }
    // With every number taken the plain path comes back, so the result alone does not prove a name
    // free.
    return path;
}

IoResult<std::string> moveWithoutReplacing(const std::string& from, const std::string& wanted)
{
    for (int n = 0; n < kMostNumbers; ++n) {
        std::string candidate = numberedName(wanted, n);
        const std::error_code error = renameNoReplace(from, candidate);
        if (!error) {
            return candidate;
        }
        // Only a taken name is worth another number; any other failure ends the search and names
        // the candidate it met.
        if (error != std::errc::file_exists) {
            return IoError {error, candidate};
        }
    }
    return IoError {std::make_error_code(std::errc::file_exists), wanted};
}

} // namespace sw
