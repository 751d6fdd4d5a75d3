/*
 * Captures what LxTrace writes during a test and splits it into lines for comparison. The
 * constructor and destructor also empty the shared pool, so that no test sees another's objects.
 */
#include "TraceRecorder.h"

#include "foundation/LxGarbager.h"
#include "foundation/LxTrace.h"

#include <gtest/gtest.h>

namespace sw::test {

namespace {
// The shared pool is destroyed once all tests ran, so the leak checker sees nothing.
class PoolEnvironment : public ::testing::Environment {
public:
    void TearDown() override { LxGarbager::destroyShared(); }
};
// Registered during static initialization, before the tests run; GoogleTest owns and deletes the
// object.
[[maybe_unused]] auto* const gPoolEnvironment
    = ::testing::AddGlobalTestEnvironment(new PoolEnvironment);
} // namespace

TraceRecorder::TraceRecorder(bool tracing)
{
    // Leftovers are released silently before the sink is set, so their lines never enter this
    // recording.
    LxTrace::setEnabled(false);
    cleanPool();
    LxTrace::setSink(&TraceRecorder::receive, this);
    LxTrace::setEnabled(tracing);
}

TraceRecorder::~TraceRecorder()
{
    LxTrace::setEnabled(false);
    cleanPool();
    // The sink holds a pointer to this recorder and must be unset before it is gone.
    LxTrace::setSink(nullptr, nullptr);
}

void TraceRecorder::receive(void* context, const char* text, std::size_t length)
{
    static_cast<TraceRecorder*>(context)->text_.append(text, length);
}

std::vector<std::string> TraceRecorder::lines() const
{
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text_.size()) {
        std::size_t end = text_.find('\n', start);
        // A line keeps its newline, and an unfinished last line counts too: "a\nb" gives "a\n" and
        // "b".
        end = end == std::string::npos ? text_.size() : end + 1;
        result.push_back(text_.substr(start, end - start));
        start = end;
    }
    return result;
}

int TraceRecorder::count(const std::string& line) const
{
    int found = 0;
    for (const std::string& each : lines()) {
        found += each == line ? 1 : 0;
    }
    return found;
}

} // namespace sw::test
