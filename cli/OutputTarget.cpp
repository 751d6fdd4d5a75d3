#include "cli/OutputTarget.h"

#include "convert/OutputNames.h"
#include "foundation/FileDescriptor.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace sw {

namespace {

bool isStreamNode(mode_t mode)
{
    return S_ISCHR(mode) || S_ISFIFO(mode);
}

// What the name is on disk, following a link only to see whether it ends at a stream.
enum class Found { nothing, replaceable, stream, folder, blockDevice, socket };

Found look(const std::string& name)
{
    struct stat link { };
    if (::lstat(name.c_str(), &link) != 0) {
        return Found::nothing; // missing, or its folder cannot be reached: the write says why
    }
    struct stat target = link;
    if (S_ISLNK(link.st_mode) && ::stat(name.c_str(), &target) != 0) {
        return Found::replaceable; // a dangling link: replaced as a link
    }
    if (isStreamNode(target.st_mode)) {
        return Found::stream;
    }
    if (S_ISDIR(target.st_mode)) {
        return Found::folder;
    }
    if (S_ISLNK(link.st_mode) || S_ISREG(link.st_mode)) {
        return Found::replaceable;
    }
    return S_ISBLK(link.st_mode) ? Found::blockDevice : Found::socket;
}

std::string absolute(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

} // namespace

std::string OutputTarget::decide(const std::string& name, bool force)
{
    name_ = name;
    force_ = force;
    if (name == "-") {
        kind_ = Kind::standardOutput;
        return {};
    }
    kind_ = Kind::file;
    switch (look(name)) {
    case Found::nothing:
        return {};
    case Found::replaceable:
        return force ? std::string() : name + " exists (use --force to replace it)";
    case Found::stream:
        kind_ = Kind::stream;
        return {};
    case Found::folder:
        return name + " is a folder";
    case Found::blockDevice:
        return name + " is a block device; give the name of a file, a character device or a pipe";
    case Found::socket:
        return name + " is a socket; give the name of a file, a character device or a pipe";
    }
    return {};
}

std::string OutputTarget::copyInto(const std::string& path, int fd, const std::string& where) const
{
    FileDescriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.isOpen()) {
        return "cannot read the finished output " + path + ": " + std::strerror(errno);
    }
    char buffer[1 << 16];
    while (true) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return "cannot read the finished output " + path + ": " + std::strerror(errno);
        }
        if (got == 0) {
            return {};
        }
        const std::error_code cause
            = FileDescriptor::writeAll(fd, buffer, static_cast<std::size_t>(got));
        if (cause == std::errc::broken_pipe) {
            return "the reader of " + where + " stopped before the whole output was written";
        }
        if (cause) {
            return "cannot write the output to " + where + ": " + cause.message();
        }
    }
}

std::string OutputTarget::place(std::string& path, std::ostream& out, int standardOutput) const
{
    if (kind_ == Kind::standardOutput && standardOutput < 0) {
        std::ifstream in(path, std::ios::binary);
        std::error_code sizeError;
        if (std::filesystem::file_size(path, sizeError) > 0) { // inserting nothing fails
            out << in.rdbuf();
        }
        out.flush();
        return in && out ? std::string() : "cannot write the output to the standard output";
    }
    if (kind_ == Kind::standardOutput) {
        out.flush(); // nothing is written there before the output, but keep the order
        return copyInto(path, standardOutput, "the standard output");
    }
    if (kind_ == Kind::stream) {
        // No O_CREAT: what is not there any more is not made as a file. A FIFO waits here
        // for its reader (an interrupt ends the wait).
        FileDescriptor stream(::open(name_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
        if (!stream.isOpen()) {
            return "cannot write the output to " + name_ + ": " + std::strerror(errno);
        }
        struct stat opened { };
        if (::fstat(stream.get(), &opened) != 0 || !isStreamNode(opened.st_mode)) {
            return name_ + " is no longer a device or a pipe; nothing was written into it";
        }
        return copyInto(path, stream.get(), name_);
    }

    // A name: what is there now must still be what was decided on, so that a device put in
    // its place meanwhile is never replaced.
    const Found now = look(name_);
    if (now == Found::replaceable && !force_) {
        return name_ + " exists (use --force to replace it); the output stays at " + path;
    }
    if (now != Found::nothing && now != Found::replaceable) {
        return name_ + " is no longer a file; the output stays at " + path;
    }
    const std::string target = absolute(name_);
    int error = 0;
    if (force_) {
        error = std::rename(path.c_str(), target.c_str()) == 0 ? 0 : errno;
    } else {
        error = renameNoReplace(path, target).value();
    }
    if (error == EEXIST) {
        return name_ + " exists (use --force to replace it); the output stays at " + path;
    }
    if (error != 0) {
        return "cannot write " + name_ + ": " + std::strerror(error) + "; the output stays at "
            + path;
    }
    path = target;
    return {};
}

} // namespace sw
