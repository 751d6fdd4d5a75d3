/*
 * Forks a child that restricts one folder, runs the body there and sends one tagged text back
 * through a pipe, from which the parent builds the outcome. The child tries a private tmpfs first
 * and falls back to a process limit or a permission change when that fails. Namespaces and limits
 * vanish with the child, but a permission change is on the real folder, so the parent undoes it
 * after waiting. The texts put in `how` are also the keys that errorText compares, so both places
 * must change together.
 */
#include "tests/support/SmallFolder.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sw::test {

namespace {

// The kernel takes an ID mapping in a single write, so a short write counts as failure and is not
// continued.
bool writeText(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

// In the child: a private mount of a tmpfs on folder. "" on success, else why not.
std::string mountTmpfs(const std::string& folder, SmallFolder::Kind kind, std::size_t bytes)
{
    // Read before unshare: inside a new user namespace without a mapping, both calls would return
    // the overflow ID instead of the real one.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0) {
            return std::string("unshare: ") + std::strerror(errno);
        }
    } else {
        // Both flags go in one call because the kernel makes the user namespace first, which gives
        // an ordinary user the right to make the mount namespace.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return std::string("unshare: ") + std::strerror(errno);
        }
        // Stay who we are inside the new user namespace.
        if (!writeText("/proc/self/setgroups", "deny")
            || !writeText(
                "/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1")
            || !writeText(
                "/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
            return "cannot map the user into the new namespace";
        }
    }
    // Where / is a shared mount, the tmpfs would otherwise propagate back to the namespace this
    // one was copied from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return std::string("private mounts: ") + std::strerror(errno);
    }
    // With bytes = 65536 the options read "size=65536,mode=0755".
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    const unsigned long flags = kind == SmallFolder::Kind::ReadOnly ? MS_RDONLY : 0;
    if (::mount("tmpfs", folder.c_str(), "tmpfs", flags, options.c_str()) != 0) {
        return std::string("mount: ") + std::strerror(errno);
    }
    return {};
}

// In the child: the fallbacks. "" on success (how says which), else why not.
std::string restrictWithoutMount(
    const std::string& folder, SmallFolder::Kind kind, std::size_t bytes, std::string& how)
{
    // Unlike the size of a tmpfs, which its files share, this limit counts each file by itself and
    // holds for files in any folder.
    if (kind == SmallFolder::Kind::Full) {
        std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead of killing us
        const rlimit limit {static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return std::string("setrlimit: ") + std::strerror(errno);
        }
        how = "file size limit";
        return {};
    }
    if (::geteuid() == 0) {
        return "root writes into any folder, and no namespace could be made";
    }
    // Reading and entering the folder stay possible. This changes the real folder, so run() sets
    // the mode to 0755 afterwards.
    if (::chmod(folder.c_str(), 0555) != 0) {
        return std::string("chmod: ") + std::strerror(errno);
    }
    how = "no write permission";
    return {};
}

// A pipe may accept only part of a long text, so each round continues at `done`. Any error other
// than an interruption ends the sending.
void sendAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

SmallFolder::Outcome SmallFolder::run(const std::string& folder, Kind kind, std::size_t bytes,
    const std::function<std::string()>& body)
{
    Outcome outcome;
    int channel[2];
    // Close-on-exec keeps a program started by body from inheriting the write end, which would
    // delay the parent's end of file.
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        outcome.why = std::string("pipe: ") + std::strerror(errno);
        return outcome;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        outcome.why = std::string("fork: ") + std::strerror(errno);
        ::close(channel[0]);
        ::close(channel[1]);
        return outcome;
    }
    if (child == 0) {
        ::close(channel[0]);
        // Holds for the mount; restrictWithoutMount overwrites it when a fallback succeeds. If
        // both ways fail, the two reasons are joined with "; ".
        std::string how = "tmpfs";
        std::string problem = mountTmpfs(folder, kind, bytes);
        if (!problem.empty()) {
            const std::string fallback = restrictWithoutMount(folder, kind, bytes, how);
            if (!fallback.empty()) {
                problem += "; " + fallback;
            } else {
                problem.clear();
            }
        }
        // One letter says what follows: R(an) how, a line feed and the report, or S(kipped)
        // and why.
        sendAll(channel[1], problem.empty() ? "R" + how + "\n" + body() : "S" + problem);
        ::close(channel[1]);
        ::_exit(0);
    }
    ::close(channel[1]);
    // Read to the end before waiting: a report larger than the pipe's buffer blocks the child
    // until someone reads it, so waiting first could hang both. End of file comes only because the
    // parent has closed its own write end.
    std::string received;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        received.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (kind == Kind::ReadOnly) {
        ::chmod(folder.c_str(), 0755); // the fallback's change, if any, is on the real folder
    }

    // The child's own path ends with status 0, so anything else means it was cut short. That
    // counts as ran, with the cause as the report, and `how` stays empty.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        outcome.ran = true;
        outcome.report = WIFSIGNALED(status)
            ? "the child died from signal " + std::to_string(WTERMSIG(status))
            : "the child ended with status " + std::to_string(WEXITSTATUS(status));
        return outcome;
    }
    if (received.empty() || received[0] != 'R') {
        outcome.why = received.empty() ? "the child said nothing" : received.substr(1);
        return outcome;
    }
    // "Rtmpfs\nfull" has its line feed at 6, so `how` is the 5 characters from 1 and the report
    // starts at 7. Later line feeds belong to the report.
    const std::size_t lineEnd = received.find('\n');
    outcome.ran = true;
    outcome.how = received.substr(1, lineEnd - 1);
    outcome.report = received.substr(lineEnd + 1);
    return outcome;
}

// Any `how` other than the two fallbacks is taken as the tmpfs, where the kind decides the error.
std::string SmallFolder::errorText(const std::string& how, Kind kind)
{
    if (how == "file size limit") {
        return std::strerror(EFBIG);
    }
    if (how == "no write permission") {
        return std::strerror(EACCES);
    }
    return std::strerror(kind == Kind::Full ? ENOSPC : EROFS);
}

} // namespace sw::test
