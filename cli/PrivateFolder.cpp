/*
 * Ties a temporary folder's life to one object: make() creates it and records its path, spool()
 * copies a descriptor's bytes into a file there, and the destructor removes the tree. spool()
 * needs a successful make() first, since it builds its target from the recorded path.
 */
#include "cli/PrivateFolder.h"

#include "foundation/FileDescriptor.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace sw {

PrivateFolder::~PrivateFolder()
{
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

IoStatus PrivateFolder::make()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern
        = (base != nullptr && *base != '\0' ? std::string(base) : "/tmp") + "/sheetwright-XXXXXX";
    // mkdtemp writes the chosen name over the X's in pattern, which is why pattern is the real
    // path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        return IoError::fromErrno(pattern);
    }
    path_ = pattern;
    return {};
}

IoResult<std::string> PrivateFolder::spool(int fd, const std::string& name) const
{
    const std::string target = path_ + "/" + name;
    // O_EXCL makes a second spool under the same name fail instead of overwriting the first.
    FileDescriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out.isOpen()) {
        return IoError::fromErrno(target);
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return IoError::fromErrno("the standard input");
        }
        if (got == 0) {
            break;
        }
        if (const std::error_code cause
            = FileDescriptor::writeAll(out.get(), buffer, static_cast<std::size_t>(got))) {
            return IoError {cause, target};
        }
    }
    // Closed by hand because a delayed write error may only show up here.
    if (const std::error_code closed = out.close()) {
        return IoError {closed, target};
    }
    return target;
}

} // namespace sw
