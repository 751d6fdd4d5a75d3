#pragma once

// DescriptorStream: an output stream onto a file descriptor it does not own (a child
// process's standard output or error), kept in a buffer until flush() or a full buffer. A
// failed write sets the stream's badbit.

#include <array>
#include <ostream>
#include <streambuf>

namespace sw {

class DescriptorStream : public std::ostream {
public:
    explicit DescriptorStream(int fd);
    ~DescriptorStream() override;
    DescriptorStream(const DescriptorStream&) = delete;
    DescriptorStream& operator=(const DescriptorStream&) = delete;

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(int fd);

    protected:
        int_type overflow(int_type c) override;
        int sync() override;

    private:
        bool drain();

        int fd;
        std::array<char, 4096> bytes {};
    };

    Buffer buffer;
};

} // namespace sw
