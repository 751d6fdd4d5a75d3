/*
 * Settles whether tracing is on and carries each line to its output. Trace and error texts both
 * end in emit(), which chooses between the installed sink and stderr for each line, so a sink can
 * be changed between lines. The switch is read lazily: state_ is -1 until the first query or
 * setEnabled() replaces it.
 */
#include "foundation/LxTrace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sw {

namespace {

std::atomic<LxTrace::Sink> gSink {nullptr};
std::atomic<void*> gSinkContext {nullptr};

void emit(const char* text, std::size_t length) noexcept
{
    LxTrace::Sink sink = gSink.load(std::memory_order_acquire);
    if (sink != nullptr) {
        sink(gSinkContext.load(std::memory_order_acquire), text, length);
        return;
    }
    std::fwrite(text, 1, length, stderr);
}

} // namespace

int LxTrace::readEnvironment() noexcept
{
    const char* value = std::getenv("SHEETWRIGHT_TRACE");
    const int state = (value != nullptr && std::strcmp(value, "1") == 0) ? 1 : 0;
    // On failure the exchange loads the value already stored into expected, so the caller gets the
    // state that won, not the one computed here.
    int expected = -1;
    // A concurrent setEnabled() wins over the environment.
    if (!state_.compare_exchange_strong(expected, state, std::memory_order_relaxed)) {
        return expected;
    }
    return state;
}

void LxTrace::setEnabled(bool on) noexcept
{
    state_.store(on ? 1 : 0, std::memory_order_relaxed);
}

void LxTrace::setSink(Sink sink, void* context) noexcept
{
    // The context goes first, so that a writer whose acquire load sees the new sink also sees the
    // context stored before it.
    gSinkContext.store(context, std::memory_order_release);
    gSink.store(sink, std::memory_order_release);
}

void LxTrace::write(const char* text) noexcept
{
    emit(text, std::strlen(text));
}

void LxTrace::formatLine(const char* format, ...) noexcept
{
    if (!enabled()) {
        return;
    }
    char small[512];
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args; formatting a second time needs its own copy.
    va_list again;
    va_copy(again, args);
    const int needed = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (needed < 0) {
        va_end(again);
        return;
    }
    // The count leaves out the final NUL: 511 bytes still fit in small, while 512 need a block of
    // 513.
    if (static_cast<std::size_t>(needed) < sizeof small) {
        emit(small, static_cast<std::size_t>(needed));
    } else {
        char* large = static_cast<char*>(std::malloc(static_cast<std::size_t>(needed) + 1));
        if (large != nullptr) {
            std::vsnprintf(large, static_cast<std::size_t>(needed) + 1, format, again);
            emit(large, static_cast<std::size_t>(needed));
            std::free(large);
        }
    }
    va_end(again);
}

void LxTrace::error(const char* text) noexcept
{
    write(text);
}

void LxTrace::fatal(const char* text) noexcept
{
    write(text);
    // _Exit() does not flush stdio buffers, so pending output would be lost without this.
    std::fflush(nullptr);
    std::_Exit(1);
}

} // namespace sw
