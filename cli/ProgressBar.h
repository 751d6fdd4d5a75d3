#pragma once

// ProgressBar: one line on a terminal showing a file's conversion: its name, a bar, pages
// done of the total and pages per second, redrawn in place ("\r") and ended with a line feed.
// Only for a terminal; the caller decides whether to use one.

#include <chrono>
#include <iosfwd>
#include <string>

namespace sw {

class ProgressBar {
public:
    using Clock = std::chrono::steady_clock;

    ProgressBar(std::ostream& out, std::string name);

    // Draws the bar for done of total pages; now is when (tests pass their own times).
    void update(int done, int total, Clock::time_point now = Clock::now());
    // Ends the line if anything was drawn.
    void finish();

    // The text of one drawing, without the leading "\r": name, bar of `width` cells,
    // "done/total pages", and the rate once a page is done.
    static std::string line(
        const std::string& name, int done, int total, double seconds, int width = 24);

private:
    std::ostream& out;
    std::string name;
    Clock::time_point start;
    bool drawn = false;
    std::size_t lastLength = 0;
};

} // namespace sw
