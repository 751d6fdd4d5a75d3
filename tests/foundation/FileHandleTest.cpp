/*
 * Checks that FileStream and FileDescriptor own what they open: failures reach the caller as error
 * codes, a close happens once, and a move hands the ownership over.
 */
#include "foundation/FileDescriptor.h"
#include "foundation/FileStream.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace sw {
namespace {

TEST(FileStream, SaysWhyAFileDoesNotOpenAndWhenBufferedBytesAreLostAtTheClose)
{
    const test::TempDir dir;
    std::error_code cause;
    const FileStream missing = FileStream::open(dir.file("no/such/file").string(), "rb", cause);
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(cause, std::errc::no_such_file_or_directory);

    // A full device takes the bytes into the stream's buffer; only the close finds out.
    FileStream full = FileStream::open("/dev/full", "wb", cause);
    ASSERT_TRUE(full.isOpen()) << cause.message();
    // False means no error here: the four bytes fit into the buffer, so the device has not refused
    // them yet.
    EXPECT_FALSE(full.write("lost", 4));
    EXPECT_EQ(full.close(), std::errc::no_space_on_device);
    EXPECT_FALSE(full.isOpen());
    EXPECT_FALSE(full.close()) << "closing twice closes nothing";
}

TEST(FileDescriptor, ClosesOnceWhoeverHoldsIt)
{
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        FileDescriptor first(fd);
        FileDescriptor second = std::move(first);
        EXPECT_FALSE(first.isOpen());
        EXPECT_EQ(second.get(), fd);
    }
    // Cleared so that EBADF can come from this fcntl alone. Nothing may open a file between the
    // block's end and this check, because the system would hand out the same number again.
    errno = 0;
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "the descriptor was closed when its holder went";
    EXPECT_EQ(errno, EBADF);
}

} // namespace
} // namespace sw
