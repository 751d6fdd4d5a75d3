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

} // namespace sw
