/*
 * Each of the three readers works alone and returns true only once password holds an answer, which
 * may be an empty one. The file reader gives its reason in error; the other two return a bare
 * false. They share no state, so the order in which sources are tried rests with the caller.
 */
#include "cli/PasswordInput.h"

#include "foundation/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace sw {

bool PasswordInput::readFile(const std::string& file, std::string& password, std::string& error)
{
    FileDescriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.isOpen()) {
        error = "cannot read the password file " + file + ": " + std::strerror(errno);
        return false;
    }
    // Only the first line counts, and a password is short: a file such as /dev/zero, or a
    // pipe that never ends, is refused after kMostPasswordBytes instead of read forever.
    std::string text;
    char chunk[512];
    // A read adds at most 512 bytes, so text stops growing at 4096 + 512 = 4608 bytes at the
    // latest.
    while (text.find('\n') == std::string::npos && text.size() <= kMostPasswordBytes) {
        const ssize_t n = ::read(in.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = "cannot read the password file " + file + ": " + std::strerror(errno);
            return false;
        }
        if (n == 0) {
            break;
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
    // Without a line feed, find gives npos, the largest value, and min picks the text's size: a
    // file lacking a final line feed still yields its whole content.
    const std::size_t end = std::min(text.find('\n'), text.size());
    if (end > kMostPasswordBytes) {
        error = "the password file " + file + " does not hold a password: its first line is "
            + "longer than " + std::to_string(kMostPasswordBytes) + " bytes";
        std::fill(text.begin(), text.end(), '\0');
        return false;
    }
    password.assign(text, 0, end);
    std::fill(text.begin(), text.end(), '\0');
    if (!password.empty() && password.back() == '\r') {
        password.pop_back();
    }
    return true;
}

bool PasswordInput::fromEnvironment(std::string& password)
{
    const char* value = std::getenv("SHEETWRIGHT_PASSWORD");
    if (value == nullptr) {
        return false;
    }
    password = value;
    return true;
}

bool PasswordInput::askTerminal(const std::string& prompt, std::string& password)
{
    // Opened by name, so the question reaches the user even when standard input and output are
    // redirected.
    const FileDescriptor terminal(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!terminal.isOpen()) {
        return false;
    }
    const int tty = terminal.get();
    termios saved {};
    const bool canHide = ::tcgetattr(tty, &saved) == 0;
    if (canHide) {
        termios hidden = saved;
        // ECHONL goes too, as it would echo the line feed even with ECHO off; ICANON leaves line
        // editing such as backspace to the terminal.
        hidden.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
        hidden.c_lflag |= ICANON;
        ::tcsetattr(tty, TCSAFLUSH, &hidden);
    }
    bool ok = ::write(tty, prompt.data(), prompt.size()) >= 0;
    password.clear();
    bool ended = false;
    while (ok) {
        char c = 0;
        const ssize_t n = ::read(tty, &c, 1);
        if (n < 0 && errno == EINTR) {
            ended = true; // interrupted (Ctrl-C): no password
            break;
        }
        if (n <= 0) {
            // Input that ends after some characters still counts as a password; with none it
            // counts as no answer. Enter alone gives an empty password and true.
            ended = password.empty();
            break;
        }
        if (c == '\n' || c == '\r') {
            break;
        }
        password.push_back(c);
    }
    if (canHide) {
        ::tcsetattr(tty, TCSAFLUSH, &saved);
    }
    // The user's Enter was not echoed, so the cursor is moved on here, even after a failure.
    ok = ::write(tty, "\n", 1) >= 0 && ok;
    if (!ok || ended) {
        password.clear();
        return false;
    }
    return true;
}

} // namespace sw
