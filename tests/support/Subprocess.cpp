/*
 * Runs helper programs for tests and looks up child processes, using POSIX spawn calls and the
 * /proc file system. The functions share no state and report trouble through their return value:
 * -1, false or a shorter list.
 */
#include "tests/support/Subprocess.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

namespace sw::test {

int runProgram(const std::vector<std::string>& argv)
{
    if (argv.empty()) {
        return -1;
    }
    // The pointers lead into argv's own strings, so argv must stay unchanged until the spawn
    // returns. The null pointer added last marks the end of the list.
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    // A child killed by a signal has no exit status, so WIFEXITED sends it to -1.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

bool haveProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (!path) {
        return false;
    }
    std::string folders(path);
    size_t start = 0;
    // The <= lets an empty last element count: for "/bin:" start becomes 5, equal to the size, and
    // the candidate is the bare name, looked up in the current folder.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        const std::filesystem::path candidate
            = std::filesystem::path(folders.substr(start, end - start)) / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

std::vector<pid_t> childrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        std::string stat;
        // A process that ended since the listing gives an empty line, which has no ')' and is
        // skipped.
        std::getline(std::ifstream(entry.path() / "stat"), stat);
        const std::size_t nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos) {
            continue;
        }
        std::istringstream rest(stat.substr(nameEnd + 1));
        char state = 0;
        pid_t ppid = 0;
        if (rest >> state >> ppid && ppid == parent) {
            children.push_back(static_cast<pid_t>(std::stoi(name)));
        }
    }
    return children;
}

} // namespace sw::test
