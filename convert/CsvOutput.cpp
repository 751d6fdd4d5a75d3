#include "convert/CsvOutput.h"

#include "foundation/FileDescriptor.h"
#include "foundation/Utf8.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace sw {

namespace {

constexpr char kByteOrderMark[] = {'\xFF', '\xFE'};

// Opens path for appending: a new file is created exclusively (so exactly one writer puts
// the byte order mark in), an existing one is appended to. created says which happened.
FileDescriptor openForAppend(const std::string& path, bool& created)
{
    const int flags = O_WRONLY | O_APPEND | O_CLOEXEC;
    FileDescriptor fd(::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666));
    if (fd.isOpen()) {
        created = true;
        return fd;
    }
    if (errno != EEXIST) {
        return fd;
    }
    created = false;
    return FileDescriptor(::open(path.c_str(), flags));
}

bool writeAll(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Appends bytes (after the byte order mark when this call creates the file) as a whole or
// not at all: a write that fails part way cuts the file back to its old length, and a file
// this call created is removed again.
bool appendBytes(const std::string& path, const std::string& bytes, bool* createdFile)
{
    bool created = false;
    FileDescriptor fd = openForAppend(path, created);
    if (!fd.isOpen()) {
        return false;
    }
    struct stat before { };
    const off_t oldLength = !created && ::fstat(fd.get(), &before) == 0 ? before.st_size : 0;
    std::string out;
    if (created) {
        out.append(kByteOrderMark, sizeof kByteOrderMark);
    }
    out += bytes;
    const bool written = writeAll(fd.get(), out.data(), out.size());
    const int writeError = errno;
    const std::error_code closeError = fd.close();
    if (!written || closeError) {
        const int error = written ? closeError.value() : writeError;
        if (created) {
            ::unlink(path.c_str());
        } else {
            // Best effort: the write's own error is what the caller reports.
            [[maybe_unused]] const int cut = ::truncate(path.c_str(), oldLength);
        }
        errno = error;
        return false;
    }
    if (createdFile != nullptr) {
        *createdFile = created;
    }
    return true;
}

} // namespace

bool appendCsvPage(const std::string& path, const std::u16string& text, bool* created)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return appendBytes(path, bytes, created);
}

bool ensureCsvFile(const std::string& path)
{
    return appendBytes(path, std::string(), nullptr);
}

std::u16string utf16FromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = utf8::sequenceLength(text, i);
        if (length == 0) {
            out.push_back(static_cast<char16_t>(lead)); // Latin-1
            ++i;
            continue;
        }
        static constexpr unsigned char leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
        char32_t code = lead & leadBits[length];
        for (std::size_t k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

} // namespace sw
