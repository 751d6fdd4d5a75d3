// The window's start without a display: one line and exit 1, never Qt's abort.

#include "tests/support/TempDir.h"

#include "cli/DisplayCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sw;
using sw::test::TempDir;

namespace {

// A listening local socket ('@' first: in the abstract namespace), closed with the object.
class Listener {
public:
    // The name is copied byte for byte, so it has to fit in sun_path. A failed step does not
    // throw; it leaves ok_ false, and a test asserts ok() before it relies on the socket.
    explicit Listener(const std::string& name)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.data(), name.size());
        socklen_t length = sizeof address;
        // In the abstract namespace the first byte is zero and the length decides where the name
        // ends, so trailing zero bytes would belong to the name. "@/tmp/.X11-unix/X45000"
        // therefore counts as exactly 22 bytes after the family field.
        if (name[0] == '@') {
            address.sun_path[0] = '\0';
            length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
        }
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Nothing here accepts connections: a client's connect completes from the queue, and the
        // backlog leaves room for several cases in turn.
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0
            && ::listen(fd_, 4) == 0;
    }
    ~Listener() { ::close(fd_); }
    // A copy would close the same descriptor a second time.
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    bool ok() const { return ok_; }

private:
    int fd_ = -1;
    bool ok_ = false;
};

} // namespace

TEST(DisplayCheck, TheWindowStartsOnlyWhereItsPlatformFindsADisplay)
{
    TempDir runtime;
    // An X display number no server here uses; its socket is made in the abstract namespace.
    const std::string liveX = ":" + std::to_string(40000 + ::getpid() % 20000);
    // The number without its colon completes the socket's name: ":45000" is served at X45000.
    const Listener xServer("@/tmp/.X11-unix/X" + liveX.substr(1));
    const Listener compositor(runtime / "wayland-7");
    ASSERT_TRUE(xServer.ok());
    ASSERT_TRUE(compositor.ok());
    // Live numbers end at 59999 and dead ones start at 60001, so the two cannot meet. Process
    // 12345 gets :52345 and :60346.
    const std::string deadX = ":" + std::to_string(60001 + ::getpid() % 4000);

    using Environment = std::map<std::string, std::string>;
    // QT_QPA_PLATFORM decides which display counts: "xcb" fails in spite of a live compositor,
    // "wayland" in spite of a live X server, and "wayland;xcb" starts because its second entry
    // finds one. "otherhost:0" counts as a display although the test sets up nothing under that
    // name.
    const struct {
        const char* name;
        Environment environment;
        bool starts;
    } cases[] = {
        {"nothing set", {}, false},
        {"a live X server", {{"DISPLAY", liveX}}, true},
        {"a live X server, screen 0", {{"DISPLAY", "unix" + liveX + ".0"}}, true},
        {"an X display nobody answers", {{"DISPLAY", deadX}}, false},
        {"a display that is no display", {{"DISPLAY", ":x"}}, false},
        {"another machine's display", {{"DISPLAY", "otherhost:0"}}, true},
        {"a live compositor",
            {{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", runtime.path()}}, true},
        {"a compositor by its path", {{"WAYLAND_DISPLAY", runtime / "wayland-7"}}, true},
        {"a compositor nobody answers",
            {{"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", runtime.path()}}, false},
        {"offscreen needs none", {{"QT_QPA_PLATFORM", "offscreen"}}, true},
        {"minimal with options", {{"QT_QPA_PLATFORM", "minimal:enable_fonts"}}, true},
        {"xcb without a server",
            {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", runtime / "wayland-7"}}, false},
        {"wayland then xcb", {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", liveX}}, true},
        {"wayland only, no compositor", {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", liveX}},
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lookup answers like getenv, with null for an unset variable, so the process's own
        // environment stays out of the cases. The pointers lead into c.environment, which outlives
        // the call.
        const std::string problem = windowDisplayProblem([&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found != c.environment.end() ? found->second.c_str() : nullptr;
        });
        EXPECT_EQ(problem.empty(), c.starts) << problem;
        if (!c.starts) {
            EXPECT_EQ(problem.find('\n'), std::string::npos);
            EXPECT_NE(problem.find("sheetwright convert works without one"), std::string::npos);
        }
    }
}

TEST(DisplayCheck, TheProgramSaysSoAndEndsWithStatusOne)
{
    const std::filesystem::path program = SHEETWRIGHT_PROGRAM;
    if (!std::filesystem::exists(program.parent_path() / "sheetwright-window")) {
        GTEST_SKIP() << "built without the window";
    }
    TempDir dir;
    const std::string errors = dir / "stderr.txt";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // QT_QPA_PLATFORM goes too, since a test run set to "offscreen" would let the window
        // start.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            unsetenv(name);
        }
        // An empty folder as home and runtime folder keeps the user's files and any running
        // compositor out of reach.
        setenv("HOME", dir.path().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
        // Statuses 99 and 98 keep a failed setup apart from the program's own 1, and _exit ends
        // the child without running the test process's exit handlers.
        if (freopen(errors.c_str(), "w", stderr) == nullptr) {
            _exit(99);
        }
        execl(program.c_str(), "sheetwright", static_cast<char*>(nullptr));
        _exit(98);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An abort would show up here as a signal instead of an exit status.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::FILE* file = std::fopen(errors.c_str(), "r");
    ASSERT_NE(file, nullptr);
    char text[512] = {};
    const std::size_t length = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    const std::string printed(text, length);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("the window needs a display"), std::string::npos) << printed;
}
