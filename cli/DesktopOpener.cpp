/*
 * Starts xdg-open as a child process with its output discarded, waits for it, and turns a failed
 * start or a nonzero exit status into one line of text.
 */
#include "cli/DesktopOpener.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace sw {

std::string openWithDesktop(const std::string& path)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The opener starts with the signals this process ignores (a closed pipe) as they were.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t reset;
    sigemptyset(&reset);
    sigaddset(&reset, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &reset);
    // The signal set stored above takes effect only with this flag; without it the child would
    // inherit an ignored SIGPIPE.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    std::string program = "xdg-open";
    std::string argument = path;
    // argv wants writable char pointers, so both strings are local copies that must live until the
    // spawn call returns.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "xdg-open", &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    if (spawned == ENOENT) {
        return "no xdg-open to open it with (the package xdg-utils has it)";
    }
    if (spawned != 0) {
        return std::string("cannot start xdg-open: ") + std::strerror(spawned);
    }
    int status = 0;
    // A signal handler can cut the wait short with EINTR; waiting again still collects the child.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return {}; // it ran; nothing more can be learnt
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        return "xdg-open could not open it (exit status " + std::to_string(WEXITSTATUS(status))
            + ")";
    }
    return {};
}

} // namespace sw
