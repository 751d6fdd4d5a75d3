#include "foundation/LxLog.h"

#include "foundation/FileStream.h"
#include "foundation/UserDataFolder.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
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
        gLevelMask = 255;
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
    const std::string time = localText(now(), "%Y-%m-%d %H:%M:%S");

    std::error_code cause;
    FileStream file = FileStream::open(gPath, "a+e", cause);
    if (!file.isOpen()) {
        std::fprintf(stderr, "Open Log File Fail!: %s\n", cause.message().c_str());
        return -1;
    }
    std::fprintf(file.get(), "[%s] [%s]:", name, time.c_str());

    char message[kLogMessageLimit + 1];
    va_list args;
    va_start(args, format);
    const int formatted = std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    if (formatted > 0) {
        static_cast<void>(
            file.write(message, static_cast<std::size_t>(std::min(formatted, kLogMessageLimit))));
    }
    return file.close() ? -1 : 0;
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

} // namespace sw
