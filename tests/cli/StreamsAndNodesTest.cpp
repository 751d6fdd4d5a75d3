// Outputs that are not plain files (devices, pipes, links, the standard output) and the
// standard input as a PDF's source, through the real program: nothing is replaced that is not
// a file, nothing of a run stays in the temporary folder however it ends, and what is not a
// PDF is refused as it arrives. Device nodes are private ones made with mknod in the test's
// folder (as root only), never the system's.

#include "tests/support/FileBytes.h"
#include "tests/support/NumberedPdf.h"
#include "tests/support/TempDir.h"
#include "tests/support/UserHome.h"

#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace sw;
using namespace sw::test;
namespace fs = std::filesystem;

namespace {

struct Ran {
    int status = -1; // exit status, or 128 + the signal that ended it
    std::string err;
};

// Runs the program with these arguments; its standard input and output are the descriptors
// given (-1: /dev/null), its standard error is kept. Waits for its end.
Ran runProgram(const std::vector<std::string>& args, const TempDir& dir, int in = -1, int out = -1)
{
    static int number = 0;
    const std::string errFile = dir / ("stderr" + std::to_string(number++));
    std::vector<std::string> all = {SHEETWRIGHT_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in >= 0) {
        posix_spawn_file_actions_adddup2(&actions, in, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    if (out >= 0) {
        posix_spawn_file_actions_adddup2(&actions, out, 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t pid = -1;
    Ran ran;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    ran.err = readFile(errFile);
    return ran;
}

mode_t typeOf(const std::string& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// A private device node like /dev/null (1, 3) or /dev/full (1, 7); false where this process
// may not make one.
bool makeDevice(const std::string& path, mode_t type, unsigned minor)
{
    return ::mknod(path.c_str(), type | 0666, makedev(1, minor)) == 0;
}

class StreamsAndNodes : public ::testing::Test {
protected:
    StreamsAndNodes()
    {
        unsetenv("SHEETWRIGHT_PASSWORD");
        fs::create_directories(dir / "tmp");
        setenv("TMPDIR", (dir / "tmp").c_str(), 1);
        pdf = writeNumberedPdf(dir.file("a.pdf"), 2).string();
    }
    ~StreamsAndNodes() override { unsetenv("TMPDIR"); }

    // Whatever the runs left in the temporary folder.
    std::vector<std::string> leftInTemporaryFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir / "tmp")) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    UserHome home;
    TempDir dir;
    std::string pdf;
};

} // namespace

TEST_F(StreamsAndNodes, ForceReplacesFilesAndLinksButWritesIntoDevicesAndPipes)
{
    ASSERT_EQ(runProgram({"convert", "-f", "json", "-o", dir / "expected.jsonl", pdf}, dir).status,
        exitOk);
    const std::string expected = readFile(dir / "expected.jsonl");

    // A named pipe, and a link to it: the reader gets the output, the pipe stays a pipe.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink(dir / "pipe", dir.file("to-pipe"));
    for (const std::string name : {"pipe", "to-pipe"}) {
        SCOPED_TRACE(name);
        // A writer that never writes, held until the run is over: the reader neither waits for
        // the program to open the pipe nor ends before it wrote.
        const int held = ::open((dir / "pipe").c_str(), O_RDWR);
        std::future<std::string> read
            = std::async(std::launch::async, [&] { return readFile(dir / "pipe"); });
        const Ran ran
            = runProgram({"convert", "-f", "json", "--force", "-o", dir / name, pdf}, dir);
        ::close(held);
        EXPECT_EQ(ran.status, exitOk) << ran.err;
        EXPECT_EQ(read.get(), expected);
        EXPECT_EQ(typeOf(dir / "pipe"), S_IFIFO);
    }
    EXPECT_EQ(typeOf(dir / "to-pipe"), S_IFLNK);

    // A link to a file in another folder is replaced as a link; the file it named stays.
    fs::create_directories(dir / "elsewhere");
    const std::string mine = dir.write("elsewhere/mine.jsonl", "precious").string();
    fs::create_symlink(mine, dir.file("link.jsonl"));
    const Ran linked = runProgram({"convert", "--force", "-o", dir / "link.jsonl", pdf}, dir);
    EXPECT_EQ(linked.status, exitOk) << linked.err;
    EXPECT_EQ(typeOf(dir / "link.jsonl"), S_IFREG);
    EXPECT_EQ(readFile(dir / "link.jsonl"), expected);
    EXPECT_EQ(readFile(mine), "precious");

    // A socket is refused with the reason; it stays.
    const std::string socketPath = dir / "socket";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const Ran refused
        = runProgram({"convert", "-f", "json", "--force", "-o", socketPath, pdf}, dir);
    ::close(listener);
    EXPECT_EQ(refused.status, exitFailure);
    EXPECT_EQ(refused.err,
        "sheetwright convert: " + pdf + ": " + socketPath
            + " is a socket; give the name of a file, a character device or a pipe\n");
    EXPECT_EQ(typeOf(socketPath), S_IFSOCK);

    // Device nodes (as root): a character device is written into, never replaced; a block
    // device is refused.
    if (!makeDevice(dir / "null", S_IFCHR, 3) || !makeDevice(dir / "block", S_IFBLK, 3)) {
        GTEST_SKIP() << "no device node can be made here (not root)";
    }
    const Ran intoNull
        = runProgram({"convert", "-f", "json", "--force", "-o", dir / "null", pdf}, dir);
    EXPECT_EQ(typeOf(dir / "null"), S_IFCHR) << "the device was replaced";
    // Where the folder forbids devices, opening it fails; either way it stays a device.
    if (intoNull.status != exitOk) {
        EXPECT_NE(
            intoNull.err.find(": cannot write the output to " + (dir / "null")), std::string::npos)
            << intoNull.err;
    }
    const Ran intoBlock
        = runProgram({"convert", "-f", "json", "--force", "-o", dir / "block", pdf}, dir);
    EXPECT_EQ(intoBlock.status, exitFailure);
    EXPECT_NE(intoBlock.err.find(" is a block device; "), std::string::npos) << intoBlock.err;
    EXPECT_EQ(typeOf(dir / "block"), S_IFBLK);
    EXPECT_TRUE(leftInTemporaryFolder().empty());
}

TEST_F(StreamsAndNodes, AStandardOutputThatFailsSaysWhyOnceAndLeavesNothing)
{
    // A reader that stops at once (`| head -c 100` that has what it wanted).
    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    const Ran closed = runProgram({"convert", "-f", "xlsx", "-o", "-", pdf}, dir, -1, ends[1]);
    ::close(ends[1]);
    EXPECT_EQ(closed.status, exitFailure) << "ended by the closed pipe";
    EXPECT_EQ(closed.err,
        "sheetwright convert: " + pdf
            + ": the reader of the standard output stopped before the whole output was "
              "written\n");
    EXPECT_TRUE(leftInTemporaryFolder().empty());

    // A full disk behind the standard output (a private /dev/full, as root).
    if (!makeDevice(dir / "full", S_IFCHR, 7)) {
        GTEST_SKIP() << "no device node can be made here (not root)";
    }
    const int full = ::open((dir / "full").c_str(), O_WRONLY);
    if (full < 0) {
        GTEST_SKIP() << "the test folder does not allow devices";
    }
    const Ran onFull = runProgram({"convert", "-f", "csv", "-o", "-", pdf}, dir, -1, full);
    ::close(full);
    EXPECT_EQ(onFull.status, exitFailure);
    EXPECT_EQ(onFull.err,
        "sheetwright convert: " + pdf
            + ": cannot write the output to the standard output: No space left on device\n");
    EXPECT_TRUE(leftInTemporaryFolder().empty());
}

TEST_F(StreamsAndNodes, TheStandardInputIsCheckedAsItArrivesAndCapped)
{
    // Zeros as from /dev/zero (64 MiB at most, so that a regression cannot fill the disk):
    // refused after the first kilobyte, so the writer meets a closed pipe long before its end.
    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(ends), 0);
    ::signal(SIGPIPE, SIG_IGN);
    std::future<bool> cutOff = std::async(std::launch::async, [write = ends[1]] {
        const std::string zeros(1 << 16, '\0');
        bool refused = false;
        for (int block = 0; block < 1024 && !refused; ++block) {
            refused = ::write(write, zeros.data(), zeros.size()) < 0;
        }
        ::close(write);
        return refused;
    });
    const Ran zeros = runProgram({"convert", "-f", "json", "-o", "-", "-"}, dir, ends[0]);
    ::close(ends[0]);
    EXPECT_TRUE(cutOff.get()) << "all of it was read";
    EXPECT_EQ(zeros.status, exitFailure);
    EXPECT_EQ(zeros.err, "sheetwright convert: -: not a PDF file\n");

    // A PDF larger than the limit set; the same PDF within it converts.
    const int in = ::open(pdf.c_str(), O_RDONLY);
    const Ran capped
        = runProgram({"convert", "-f", "json", "-o", "-", "--stdin-limit", "1K", "-"}, dir, in);
    ::close(in);
    EXPECT_EQ(capped.status, exitFailure);
    EXPECT_EQ(capped.err,
        "sheetwright convert: -: the standard input holds more than 1 KiB (--stdin-limit); "
        "give a larger limit, or the PDF's file name instead of -\n");
    const int again = ::open(pdf.c_str(), O_RDONLY);
    const Ran within
        = runProgram({"convert", "-f", "json", "-o", "-", "--stdin-limit", "1M", "-"}, dir, again);
    ::close(again);
    EXPECT_EQ(within.status, exitOk) << within.err;
    EXPECT_TRUE(leftInTemporaryFolder().empty());
}

TEST_F(StreamsAndNodes, APrivateFolderOfARunThatDiedIsRemovedByTheNext)
{
    // What a run killed with SIGKILL leaves: its private folder with the spooled PDF and an
    // owner mark nobody holds. Another user's folder, and one without a mark, stay.
    const fs::path dead = dir.path() / "tmp" / "sheetwright-Ab12Cd";
    fs::create_directories(dead);
    std::ofstream(dead / ".sheetwright-owner") << "pid 999999 started 1 parent 0\n";
    std::ofstream(dead / "stdin.pdf") << "%PDF-1.7 the rest of a big file";
    const fs::path unmarked = dir.path() / "tmp" / "sheetwright-Xy34Zw";
    fs::create_directories(unmarked);
    std::ofstream(unmarked / "notes.txt") << "mine";

    // Any conversion removes it, also one that needs no private folder itself.
    const Ran ran = runProgram({"convert", "-d", dir / "out", pdf}, dir);
    EXPECT_EQ(ran.status, exitOk) << ran.err;
    EXPECT_EQ(leftInTemporaryFolder(), std::vector<std::string> {"sheetwright-Xy34Zw"});
}
