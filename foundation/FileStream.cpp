/*
 * Ties a C stream to one object and turns stdio failures into error codes. Stdio reports through
 * errno, so open() and the static write() set it to 0 first and lastError() reads it straight
 * after the failing call. The member write() forwards to the static one, and close() gathers what
 * earlier writes left behind.
 */
#include "foundation/FileStream.h"

#include <cerrno>
#include <utility>

namespace sw {

namespace {

// errno as an error code; EIO when the C library failed without saying why.
std::error_code lastError()
{
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

} // namespace

FileStream::FileStream(std::FILE* stream)
    : stream_(stream)
{
}

FileStream::~FileStream()
{
    static_cast<void>(close());
}

FileStream::FileStream(FileStream&& other) noexcept
    : stream_(std::exchange(other.stream_, nullptr))
{
}

FileStream& FileStream::operator=(FileStream&& other) noexcept
{
    if (this != &other) {
        static_cast<void>(close());
        stream_ = std::exchange(other.stream_, nullptr);
    }
    return *this;
}

FileStream FileStream::open(const std::string& path, const char* mode, std::error_code& cause)
{
    errno = 0;
    FileStream file(std::fopen(path.c_str(), mode));
    cause = file.isOpen() ? std::error_code() : lastError();
    return file;
}

std::error_code FileStream::write(const void* bytes, std::size_t size)
{
    return write(stream_, bytes, size);
}

std::error_code FileStream::write(std::FILE* stream, const void* bytes, std::size_t size)
{
    if (stream == nullptr) {
        return std::make_error_code(std::errc::bad_file_descriptor);
    }
    errno = 0;
    // A size of 0 succeeds without touching bytes.
    if (size > 0 && std::fwrite(bytes, 1, size, stream) != size) {
        return lastError();
    }
    return {};
}

std::error_code FileStream::close()
{
    std::FILE* stream = std::exchange(stream_, nullptr);
    if (stream == nullptr) {
        return {};
    }
    // A write that failed earlier left its cause in errno; a close that fails sets its own.
    const bool failedBefore = std::ferror(stream) != 0;
    // Saved here because fclose() may overwrite errno.
    const int causeBefore = errno;
    if (std::fclose(stream) != 0) {
        return lastError();
    }
    // The stream's error flag outlasts the failed write, so a loss is reported even when fclose()
    // itself succeeds.
    if (failedBefore) {
        return {causeBefore != 0 ? causeBefore : EIO, std::generic_category()};
    }
    return {};
}

} // namespace sw
