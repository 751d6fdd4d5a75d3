/*
 * Ties an open descriptor to one object and writes whole buffers to a raw one. Moves, close() and
 * release() swap the member for -1, so a descriptor handed on or closed is not closed again by the
 * destructor.
 */
#include "foundation/FileDescriptor.h"

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace sw {

FileDescriptor::FileDescriptor(int fd)
    : fd_(fd < 0 ? -1 : fd)
{
}

FileDescriptor::~FileDescriptor()
{
    static_cast<void>(close());
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(other.release())
{
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        static_cast<void>(close());
        fd_ = other.release();
    }
    return *this;
}

std::error_code FileDescriptor::close()
{
    // Cleared before the system call, so a close that fails is not repeated on a number the system
    // may have reused.
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) != 0) {
        return {errno, std::generic_category()};
    }
    return {};
}

int FileDescriptor::release()
{
    return std::exchange(fd_, -1);
}

std::error_code FileDescriptor::writeAll(int fd, const void* bytes, std::size_t size)
{
    const auto* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = ::write(fd, next, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return {errno, std::generic_category()};
        }
        if (written == 0) {
            return std::make_error_code(std::errc::io_error);
        }
        // After a partial write the loop goes on: with size 10 and 4 bytes taken, 6 remain.
        next += written;
        size -= static_cast<std::size_t>(written);
    }
    return {};
}

} // namespace sw
