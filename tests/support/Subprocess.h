#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace sw::test {

// Runs a program found on PATH with these arguments (no shell in between), its output
// discarded, and waits for it. Returns its exit status, or -1 when it could not run or
// died from a signal.
int runProgram(const std::vector<std::string>& argv);

// Whether a program of this name is on PATH.
bool haveProgram(const std::string& name);

// The processes whose parent is parent, as /proc lists them now.
std::vector<pid_t> childrenOf(pid_t parent);

} // namespace sw::test
