#pragma once

// Captures what the foundation's debug channel writes (trace and error lines) for one test,
// switching tracing on or off for that time. Also cleans the shared pool before and after.

#include <string>
#include <vector>

namespace sw::test {

class TraceRecorder {
public:
    explicit TraceRecorder(bool tracing = true);
    ~TraceRecorder();
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    // Every line written so far, each with its line feed.
    std::vector<std::string> lines() const;
    const std::string& text() const { return text_; }
    // Lines written since the last clear() that equal line.
    int count(const std::string& line) const;
    void clear() { text_.clear(); }

private:
    static void receive(void* context, const char* text, std::size_t length);
    std::string text_;
};

// The trace lines, with their fixed prefixes, as the foundation writes them.
inline std::string objectLine(const char* what)
{
    return std::string("14:05:06 [VuZazorarero] ") + what + "\n";
}
inline std::string arrayLine(const char* what)
{
    return std::string("14:05:07 [VuZazorarero] ") + what + "\n";
}

} // namespace sw::test
