#pragma once

// FileDescriptor: owns one open file descriptor and closes it when it goes. It moves and is
// never copied, so a descriptor is closed exactly once.
//
// close() closes at once and says whether that worked: a failed close can be the first sign
// that written data did not reach the disk. The destructor closes quietly.

#include <cstddef>
#include <system_error>

namespace sw {

class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes over fd; a negative fd holds nothing.
    explicit FileDescriptor(int fd);
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // Closes now; the cause when the close failed (nothing when none was open).
    std::error_code close();
    // Gives the descriptor to the caller (who then closes it) and holds nothing.
    [[nodiscard]] int release();

    // Writes all of bytes to fd, again after an interruption or a partial write; the cause
    // when a write fails (a write that takes nothing counts as an I/O error).
    static std::error_code writeAll(int fd, const void* bytes, std::size_t size);

private:
    int fd_ = -1;
};

} // namespace sw
