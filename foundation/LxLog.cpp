#include "foundation/LxLog.h"

#include "foundation/FileDescriptor.h"
#include "foundation/UserDataFolder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace sw {

namespace {

std::recursive_mutex gLock;
std::string gPath;
unsigned gLevelMask = 0;
std::atomic<LogClock> gClock {nullptr};
std::atomic<std::uint64_t> gSizeLimit {kLogSizeLimit};
bool gFailureReported = false;

std::time_t now()
{
    LogClock clock = gClock.load();
    return clock != nullptr ? clock() : std::time(nullptr);
}

std::string localText(std::time_t when, const char* format)
{
    std::tm parts {};
    if (localtime_r(&when, &parts) == nullptr) {
        return {};
    }
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, length);
}

// When the file came into being: its birth time where the file system keeps one,
// otherwise its last status change.
bool creationTime(const std::string& path, std::time_t& when)
{
    struct statx info { };
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_CTIME, &info) != 0) {
        return false;
    }
    when = (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime.tv_sec : info.stx_ctime.tv_sec;
    return true;
}

FileDescriptor openForAppend()
{
    return FileDescriptor(
        ::open(gPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644));
}

// Before an entry that would take the file past its size limit, the file becomes the older
// file (replacing the one before) and a new one begins; returns the file to write to.
FileDescriptor rotateWhenFull(FileDescriptor file, std::size_t entrySize)
{
    struct stat info { };
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0
        || static_cast<std::uint64_t>(info.st_size) + entrySize <= gSizeLimit.load()) {
        return file;
    }
    file.close();
    // Another process may have rotated it just now: then the renamed file is its new one,
    // which is small, and at worst one older file's worth of entries is lost.
    ::rename(gPath.c_str(), (gPath + kOlderLogSuffix).c_str());
    return openForAppend();
}

// An unusable log path is said once, not for every entry of every page.
void reportFailureOnce(const std::error_code& cause)
{
    if (!gFailureReported) {
        gFailureReported = true;
        std::fprintf(stderr, "sheetwright: cannot write the log %s: %s (nothing more is logged)\n",
            gPath.c_str(), cause.message().c_str());
    }
}

} // namespace

const char* logLevelName(unsigned level)
{
    switch (level) {
    case kLogInfo:
        return "M_INF";
    case kLogDebug:
        return "M_DEBUG";
    case kLogError:
        return "M_ERROR";
    default:
        return nullptr;
    }
}

int startLog()
{
    const std::string folder = userDataFolder();
    const std::string path = folder.empty() ? std::string() : folder + "/SHEETWRIGHT.log";
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        std::time_t created = 0;
        if (creationTime(path, created)
            && localText(created, "%Y%m%d") != localText(now(), "%Y%m%d")) {
            ::unlink(path.c_str());
        }
    }
    {
        std::lock_guard<std::recursive_mutex> hold(gLock);
        gPath = path;
        const char* wanted = std::getenv("SHEETWRIGHT_LOG");
        const bool debug = wanted != nullptr && std::string(wanted) == "debug";
        gLevelMask = debug ? 255u : (kLogInfo | kLogError);
        gFailureReported = false;
    }
    return logMessage(kLogInfo, kLogHello);
}

int logMessage(unsigned level, const char* format, ...)
{
    std::lock_guard<std::recursive_mutex> hold(gLock);
    const char* name = logLevelName(level);
    if (name == nullptr || (gLevelMask & level) != level || format == nullptr) {
        return -1;
    }
    std::string entry
        = "[" + std::string(name) + "] [" + localText(now(), "%Y-%m-%d %H:%M:%S") + "]:";
    char message[kLogMessageLimit + 1];
    va_list args;
    va_start(args, format);
    const int formatted = std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    if (formatted > 0) {
        entry.append(message, static_cast<std::size_t>(std::min(formatted, kLogMessageLimit)));
    }
    if (entry.back() != '\n') {
        entry.push_back('\n'); // so that no entry runs into the next
    }

    // One write on a file opened for appending: entries of processes logging at once (the
    // children of convert -j) stay whole.
    FileDescriptor file = openForAppend();
    std::error_code cause;
    if (file.isOpen()) {
        file = rotateWhenFull(std::move(file), entry.size());
    }
    if (!file.isOpen()) {
        cause = std::error_code(errno, std::generic_category());
    } else if (::write(file.get(), entry.data(), entry.size())
        != static_cast<ssize_t>(entry.size())) {
        cause = std::error_code(errno != 0 ? errno : ENOSPC, std::generic_category());
    }
    if (!cause) {
        cause = file.close();
    }
    if (cause) {
        reportFailureOnce(cause);
        return -1;
    }
    return 0;
}

void stopLog()
{
    std::lock_guard<std::recursive_mutex> hold(gLock);
    gLevelMask = 0;
}

std::string logPath()
{
    std::lock_guard<std::recursive_mutex> hold(gLock);
    return gPath;
}

void setLogClock(LogClock clock)
{
    gClock.store(clock);
}

void setLogSizeLimit(std::uint64_t bytes)
{
    gSizeLimit.store(bytes != 0 ? bytes : kLogSizeLimit);
}

} // namespace sw
