#include "convert/CsvOutput.h"

#include "foundation/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace sw {

namespace {

constexpr char kByteOrderMark[] = {'\xFF', '\xFE'};

// Opens path for appending: a new file is created exclusively (so exactly one writer puts
// the byte order mark in), an existing one is appended to. created says which happened;
// cause says why neither did.
FileDescriptor openForAppend(const std::string& path, bool& created, std::error_code& cause)
{
    const int flags = O_WRONLY | O_APPEND | O_CLOEXEC;
    FileDescriptor fd(::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666));
    created = fd.isOpen();
    if (!fd.isOpen() && errno == EEXIST) {
        fd = FileDescriptor(::open(path.c_str(), flags));
    }
    if (!fd.isOpen()) {
        cause = std::error_code(errno, std::generic_category());
    }
    return fd;
}

// Appends bytes (after the byte order mark when this call creates the file) as a whole or
// not at all: a write that fails part way cuts the file back to its old length, and a file
// this call created is removed again.
IoStatus appendBytes(const std::string& path, const std::string& bytes, bool* createdFile)
{
    bool created = false;
    std::error_code cause;
    FileDescriptor fd = openForAppend(path, created, cause);
    if (!fd.isOpen()) {
        return IoError {cause, path};
    }
    struct stat before { };
    const off_t oldLength = !created && ::fstat(fd.get(), &before) == 0 ? before.st_size : 0;
    std::string out;
    if (created) {
        out.append(kByteOrderMark, sizeof kByteOrderMark);
    }
    out += bytes;
    cause = FileDescriptor::writeAll(fd.get(), out.data(), out.size());
    const std::error_code closeCause = fd.close();
    if (!cause) {
        cause = closeCause;
    }
    if (cause) {
        if (created) {
            ::unlink(path.c_str());
        } else {
            // Best effort: the write's own cause is what the caller reports.
            [[maybe_unused]] const int cut = ::truncate(path.c_str(), oldLength);
        }
        return IoError {cause, path};
    }
    if (createdFile != nullptr) {
        *createdFile = created;
    }
    return {};
}

} // namespace

IoStatus appendCsvPage(const std::string& path, const std::u16string& text, bool* created)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return appendBytes(path, bytes, created);
}

IoStatus ensureCsvFile(const std::string& path)
{
    return appendBytes(path, std::string(), nullptr);
}

} // namespace sw
