/*
 * Gathers output in a fixed array and writes it to the descriptor when the array fills, on a
 * flush, or when the stream is destroyed.
 */
#include "cli/DescriptorStream.h"

#include "foundation/FileDescriptor.h"

namespace sw {

DescriptorStream::Buffer::Buffer(int descriptor)
    : fd(descriptor)
{
    setp(bytes.data(), bytes.data() + bytes.size());
}

bool DescriptorStream::Buffer::drain()
{
    if (FileDescriptor::writeAll(fd, pbase(), static_cast<std::size_t>(pptr() - pbase()))) {
        return false;
    }
    // A failed write skips this reset, so its bytes stay pending.
    setp(bytes.data(), bytes.data() + bytes.size());
    return true;
}

DescriptorStream::Buffer::int_type DescriptorStream::Buffer::overflow(int_type c)
{
    if (!drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int DescriptorStream::Buffer::sync()
{
    return drain() ? 0 : -1;
}

DescriptorStream::DescriptorStream(int fd)
    : std::ostream(nullptr)
    , buffer(fd)
{
    // The base is constructed before buffer exists, so it starts with null; attaching here also
    // clears the badbit that null set.
    rdbuf(&buffer);
}

DescriptorStream::~DescriptorStream()
{
    flush();
}

} // namespace sw
