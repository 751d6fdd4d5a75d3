#pragma once

// FileStream: owns one C stream (std::FILE*) and closes it when it goes. It moves and is never
// copied, so a stream is closed exactly once.
//
// open() says why a file could not be opened; close() closes at once and says whether that
// and every write before it worked (a stream's buffered bytes reach the file only then). The
// destructor closes quietly.

#include <cstdio>
#include <string>
#include <system_error>

namespace sw {

class FileStream {
public:
    FileStream() = default;
    // Takes over stream (may be null).
    explicit FileStream(std::FILE* stream);
    ~FileStream();
    FileStream(FileStream&& other) noexcept;
    FileStream& operator=(FileStream&& other) noexcept;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Opens path with the std::fopen mode; when that fails the stream holds nothing and cause
    // says why.
    static FileStream open(const std::string& path, const char* mode, std::error_code& cause);

    std::FILE* get() const { return stream_; }
    bool isOpen() const { return stream_ != nullptr; }
    // Writes all of bytes; the cause when a write failed.
    std::error_code write(const void* bytes, std::size_t size);
    // The same for a stream this does not own (the standard output).
    static std::error_code write(std::FILE* stream, const void* bytes, std::size_t size);
    // Closes now; the cause when a write or the close failed (nothing when none was open).
    std::error_code close();

private:
    std::FILE* stream_ = nullptr;
};

} // namespace sw
