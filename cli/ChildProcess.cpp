#include "cli/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the child
// inherits the environment.
extern char** environ;

namespace sw {

namespace {

// A pipe whose two ends are closed on exec; the ends a child gets become its own through
// dup2, which clears the flag there.
struct Pipe {
    // Index 0 is the read end and index 1 the write end, as pipe2 returns them.
    FileDescriptor ends[2];

    // pipe2 sets the close-on-exec flag as it creates the ends, so no program started in between
    // can inherit them. On failure errno is left for the caller's message.
    bool open()
    {
        int fds[2] = {-1, -1};
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return false;
        }
        ends[0] = FileDescriptor(fds[0]);
        ends[1] = FileDescriptor(fds[1]);
        return true;
    }
    int fd(int end) const { return ends[end].get(); }
    FileDescriptor take(int end) { return std::move(ends[end]); }
};

// Adds the flag to those already set. drain relies on it: on a blocking pipe, its last read would
// wait for the child instead of returning.
void makeNonBlocking(const FileDescriptor& fd)
{
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) | O_NONBLOCK);
}

// Reads everything waiting on fd into text; closes fd at its end or on an error.
void drain(FileDescriptor& fd, std::string& text)
{
    char buffer[8192];
    while (fd.isOpen()) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            // A signal interrupted the read before any data came, so it is tried again.
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            // The pipe is empty but the child may still write, so fd stays open for the next poll.
            return;
        } else {
            fd.close();
        }
    }
}

} // namespace

ChildProcess::~ChildProcess()
{
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        // Without reaping, the killed child would remain as a zombie. SIGKILL cannot be caught or
        // ignored, so the child cannot hold up this wait by handling it.
        wait();
    }
}

std::string ChildProcess::start(const std::vector<std::string>& argv, const std::string& input)
{
    if (argv.empty() || pid > 0) {
        return "nothing to start";
    }
    Pipe outPipe;
    Pipe errPipe;
    Pipe inPipe;
    if (!outPipe.open() || !errPipe.open() || (!input.empty() && !inPipe.open())) {
        return std::string("cannot make a pipe: ") + std::strerror(errno);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, inPipe.fd(0), STDIN_FILENO);
    }
    posix_spawn_file_actions_adddup2(&actions, outPipe.fd(1), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe.fd(1), STDERR_FILENO);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        pid = -1;
        return "cannot start " + argv[0] + ": " + std::strerror(spawned);
    }
    if (!input.empty()) {
        // Far below a pipe's capacity (a password), so the write does not wait for the child.
        FileDescriptor inEnd = inPipe.take(1);
        const ssize_t written = ::write(inEnd.get(), input.data(), input.size());
        (void)written; // a child that could not read it reports the missing password itself
    }
    outFd = outPipe.take(0);
    errFd = errPipe.take(0);
    makeNonBlocking(outFd);
    makeNonBlocking(errFd);
    return {};
}

std::string ChildProcess::startCopy(const std::function<int()>& body)
{
    if (pid > 0) {
        return "nothing to start";
    }
    Pipe outPipe;
    Pipe errPipe;
    if (!outPipe.open() || !errPipe.open()) {
        return std::string("cannot make a pipe: ") + std::strerror(errno);
    }
    const pid_t parent = ::getpid();
    pid = ::fork();
    if (pid < 0) {
        pid = -1;
        return std::string("cannot start a process: ") + std::strerror(errno);
    }
    if (pid == 0) {
        // A copy must not outlive this process, however it ends (kill -9 included): the
        // kernel sends it SIGTERM then, which it handles as an interrupt. A parent that died
        // before this line is caught by the second test.
        if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent) {
            ::_exit(1);
        }
        const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        const bool ready = nothing >= 0 && ::dup2(nothing, STDIN_FILENO) >= 0
            && ::dup2(outPipe.fd(1), STDOUT_FILENO) >= 0
            && ::dup2(errPipe.fd(1), STDERR_FILENO) >= 0;
        ::_exit(ready ? body() : 1);
    }
    outFd = outPipe.take(0);
    errFd = errPipe.take(0);
    makeNonBlocking(outFd);
    makeNonBlocking(errFd);
    return {};
}

void ChildProcess::addPollFds(std::vector<pollfd>& fds) const
{
    for (const FileDescriptor* fd : {&outFd, &errFd}) {
        if (fd->isOpen()) {
            fds.push_back(pollfd {fd->get(), POLLIN, 0});
        }
    }
}

void ChildProcess::readAvailable()
{
    drain(outFd, out);
    drain(errFd, err);
}

// Blocks without reading the pipes, so a child with more output than a pipe holds would never
// finish; call it once outputEnded() is true or after a kill.
int ChildProcess::wait()
{
    if (pid <= 0) {
        return -1;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            status = -1;
            break;
        }
    }
    // Reset even when waitpid failed, so that no later signal goes to a process that has since
    // been given the same number.
    pid = -1;
    return status;
}

void ChildProcess::signal(int number) const
{
    // The guard matters because kill with -1 addresses every process this one may signal.
    if (pid > 0) {
        ::kill(pid, number);
    }
}

} // namespace sw
