/*
 * Sets up one scratch folder per process when folder() is first called and steers the environment
 * into it; the function-local static runs the destructor at normal exit, so abort() leaves the
 * folder behind.
 */
#include "fuzz/FuzzEnvironment.h"

#include "convert/WorkFolders.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace sw::fuzz {

FuzzEnvironment::FuzzEnvironment()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern
        = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/sheetwright-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("sheetwright fuzz: cannot make a temporary folder");
        std::abort();
    }
    // mkdtemp has overwritten the six X's in the buffer, so pattern now holds the real name.
    path = pattern;
    const std::string data = path + "/data";
    ::mkdir(data.c_str(), 0700);
    ::setenv("HOME", path.c_str(), 1);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
}

FuzzEnvironment::~FuzzEnvironment()
{
    removeTree(path);
}

FuzzEnvironment& FuzzEnvironment::instance()
{
    static FuzzEnvironment environment;
    return environment;
}

const std::string& FuzzEnvironment::folder()
{
    return instance().path;
}

} // namespace sw::fuzz
