#pragma once

// LxTrace: the debug channel of the object foundation and the writers.
//
// Trace lines are fixed texts (their time text is part of the constant). The channel is off
// unless the environment variable SHEETWRIGHT_TRACE is "1" when it is first consulted: a
// converted page makes tens of thousands of lines, which would dominate the conversion time
// and bury real errors. When off, a trace costs one relaxed load and a branch; callers that
// format (formatLine) should test enabled() first so nothing is formatted.
//
// Errors (error(), fatal()) are always written, whether tracing is on or not.
//
// Output goes to the standard error stream, or to a sink installed with setSink() (tests use
// that to capture the lines). setSink() and setEnabled() are meant for start-up and tests:
// they are not synchronised with threads that write at the same moment.

#include <atomic>
#include <cstddef>

namespace sw {

class LxTrace {
public:
    // Receives every written line (trace or error); text is not NUL-terminated.
    using Sink = void (*)(void* context, const char* text, std::size_t length);

    static bool enabled() noexcept
    {
        int state = state_.load(std::memory_order_relaxed);
        if (state < 0) {
            state = readEnvironment();
        }
        return state != 0;
    }

    // Switches tracing on or off for the rest of the process (overrides the environment).
    static void setEnabled(bool on) noexcept;

    // Installs a sink for all lines; a null sink restores the standard error stream.
    static void setSink(Sink sink, void* context) noexcept;

    // Writes one fixed trace line when tracing is on.
    static void line(const char* text) noexcept
    {
        if (enabled()) {
            write(text);
        }
    }

    // Formats and writes one trace line when tracing is on.
    static void formatLine(const char* format, ...) noexcept __attribute__((format(printf, 1, 2)));

    // Writes an error line, always.
    static void error(const char* text) noexcept;

    // Writes an error line, always, and ends the process with status 1. Used where the
    // foundation cannot go on (storage of absurd size).
    [[noreturn]] static void fatal(const char* text) noexcept;

private:
    static int readEnvironment() noexcept;
    static void write(const char* text) noexcept;

    static inline std::atomic<int> state_ {-1}; // -1: environment not read yet
};

} // namespace sw
