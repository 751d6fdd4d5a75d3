/*
 * Makes a uniquely named folder, holds an owner mark on it, copies an arriving PDF into it and
 * deletes everything on destruction. make() has to succeed before spoolPdf(), which builds its
 * target from path_, and path_ is set only once the folder exists and is marked. The first make()
 * in a process also sweeps up leftovers, picked by name, type and user and then judged by
 * removeIfAbandoned().
 */
#include "cli/PrivateFolder.h"

#include "cli/Interrupts.h"
#include "foundation/FileDescriptor.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace sw {

namespace {

constexpr std::string_view kPrefix = "sheetwright-";
constexpr std::size_t kRandomPart = 6; // mkdtemp's XXXXXX
// The PDF library looks for the header in this many first bytes.
constexpr std::size_t kHeaderSearch = 1024;

std::string temporaryFolder()
{
    // An empty TMPDIR counts as unset; otherwise the paths built from it would start at the root
    // folder.
    const char* base = std::getenv("TMPDIR");
    return base != nullptr && *base != '\0' ? std::string(base) : "/tmp";
}

struct CloseListing {
    void operator()(DIR* listing) const { ::closedir(listing); }
};

} // namespace

PrivateFolder::~PrivateFolder()
{
    // path_ stays empty unless make() succeeded, so there may be nothing to remove. The mark is
    // released last, so the folder is never seen without an owner while it is still being emptied.
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        owner_.release();
    }
}

int PrivateFolder::removeAbandoned()
{
    const std::string base = temporaryFolder();
    const std::unique_ptr<DIR, CloseListing> listing(::opendir(base.c_str()));
    if (!listing) {
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        // A match has exactly 12 + 6 = 18 characters, so a longer name that merely begins with the
        // prefix is passed over.
        if (name.size() != kPrefix.size() + kRandomPart || !name.starts_with(kPrefix)) {
            continue;
        }
        const std::string folder = base + "/" + std::string(name);
        // lstat does not follow links, so a symbolic link with a matching name fails S_ISDIR and
        // is skipped.
        struct stat info { };
        // Only this user's: another user's private folder is not ours to judge.
        if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)
            || info.st_uid != ::geteuid()) {
            continue;
        }
        removed += removeIfAbandoned(folder) ? 1 : 0;
    }
    return removed;
}

void PrivateFolder::removeAbandonedOnce()
{
    static std::once_flag swept;
    std::call_once(swept, [] { removeAbandoned(); });
}

IoStatus PrivateFolder::make()
{
    removeAbandonedOnce();
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    std::string pattern = temporaryFolder() + "/" + std::string(kPrefix) + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        return IoError::fromErrno(pattern);
    }
    // path_ is not set yet, so the destructor would leave this folder behind; it is removed here.
    if (IoStatus marked = owner_.claim(pattern, false); !marked) {
        std::error_code ignored;
        std::filesystem::remove_all(pattern, ignored);
        return marked;
    }
    path_ = pattern;
    return {};
}

IoResult<std::string> PrivateFolder::spoolPdf(
    int fd, const std::string& name, std::uint64_t mostBytes, Refusal& refusal) const
{
    refusal = Refusal::none;
    const std::string target = path_ + "/" + name;
    // O_EXCL makes an existing name an error instead of overwriting it.
    FileDescriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out.isOpen()) {
        return IoError::fromErrno(target);
    }
    // The error code is left empty because no system call failed; the caller learns the cause from
    // refusal.
    const auto refuse = [&](Refusal why) -> IoResult<std::string> {
        refusal = why;
        ::unlink(target.c_str());
        return IoError {std::error_code(), "the standard input"};
    };
    std::string head; // the first bytes, until they show a header or cannot hold one
    bool headerSeen = false;
    std::uint64_t total = 0;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            if (Interrupts::requested()) {
                return refuse(Refusal::interrupted);
            }
            continue;
        }
        if (got < 0) {
            const IoError error = IoError::fromErrno("the standard input");
            ::unlink(target.c_str());
            return error;
        }
        if (got == 0) {
            break;
        }
        const auto size = static_cast<std::size_t>(got);
        if (!headerSeen) {
            // Keeping head across reads finds a header split between two of them. With 1,000 bytes
            // held, a read of 500 adds only 24.
            head.append(buffer, std::min(size, kHeaderSearch - head.size()));
            headerSeen = head.find("%PDF") != std::string::npos;
            if (!headerSeen && head.size() >= kHeaderSearch) {
                return refuse(Refusal::notPdf);
            }
        }
        total += size;
        // Checked before writing, so the file never exceeds mostBytes; exactly mostBytes is
        // accepted.
        if (total > mostBytes) {
            return refuse(Refusal::tooLarge);
        }
        if (const std::error_code cause = FileDescriptor::writeAll(out.get(), buffer, size)) {
            ::unlink(target.c_str());
            return IoError {cause, target};
        }
    }
    // Reached when the input ended, perhaps empty, before 1,024 bytes could settle the question.
    if (!headerSeen) {
        return refuse(Refusal::notPdf);
    }
    // Closed explicitly because a delayed write error may only show up here.
    if (const std::error_code closed = out.close()) {
        ::unlink(target.c_str());
        return IoError {closed, target};
    }
    return target;
}

} // namespace sw
