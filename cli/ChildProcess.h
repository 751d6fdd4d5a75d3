#pragma once

// ChildProcess: a program started with its arguments (no shell in between), or a copy of
// this process running a function (fork), whose standard output and error are read through
// pipes and kept, and whose standard input is a few bytes given at the start (then end of
// file) or /dev/null. The owner polls the pipes, reads what
// arrived and reaps the child once both pipes are closed. A child still running when the
// object goes is killed and reaped, so none is left behind. Not copyable.

#include "foundation/FileDescriptor.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

struct pollfd;

namespace sw {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] (a path) with argv; input is what its standard input reads. "" on
    // success, else why it could not start.
    std::string start(const std::vector<std::string>& argv, const std::string& input);

    // Forks this process; the copy runs body with its standard output and error on the pipes
    // and /dev/null as its standard input, and ends with body's result as its exit status,
    // running no destructors of the process. The copy gets SIGTERM when this process ends,
    // however it ends, so that it never works on without it. Only from a process with one thread;
    // flush every stream first, or the copy writes its content again. "" on success, else why not.
    std::string startCopy(const std::function<int()>& body);

    // Appends a pollfd for each pipe still open.
    void addPollFds(std::vector<pollfd>& fds) const;
    // Reads what is waiting on the open pipes without blocking; a pipe at its end closes.
    void readAvailable();
    // Both pipes are at their end: the child has exited or is about to.
    bool outputEnded() const { return !outFd.isOpen() && !errFd.isOpen(); }
    // Waits for the child to end and returns its wait status (see waitpid); -1 when it was
    // never started.
    int wait();
    // Sends a signal to the child while it runs.
    void signal(int number) const;

    bool running() const { return pid > 0; }
    pid_t processId() const { return pid; }
    const std::string& output() const { return out; }
    const std::string& errors() const { return err; }
    // What arrived so far, handed over and forgotten here (a child that runs many tasks).
    std::string takeOutput() { return std::exchange(out, {}); }
    std::string takeErrors() { return std::exchange(err, {}); }

private:
    pid_t pid = -1;
    FileDescriptor outFd;
    FileDescriptor errFd;
    std::string out;
    std::string err;
};

} // namespace sw
