/*
 * Redraws one line by returning to its start and writing over it. update() measures the time since
 * construction, has line() build the text and remembers its length for the next drawing; finish()
 * ends the line.
 */
#include "cli/ProgressBar.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace sw {

ProgressBar::ProgressBar(std::ostream& output, std::string fileName)
    : out(output)
    , name(std::move(fileName))
    , start(Clock::now())
{
}

std::string ProgressBar::line(
    const std::string& name, int done, int total, double seconds, int width)
{
    // 5 of 10 pages at width 24 fill 5 * 24 / 10 = 12 cells. The clamp keeps width - filled from
    // going negative when done exceeds total.
    const int filled = total > 0 ? std::clamp(done * width / total, 0, width) : 0;
    std::string text = name + " [" + std::string(static_cast<std::size_t>(filled), '#')
        + std::string(static_cast<std::size_t>(width - filled), '.') + "] " + std::to_string(done)
        + "/" + std::to_string(total) + " pages";
    if (done > 0 && seconds > 0) {
        char rate[32];
        std::snprintf(rate, sizeof rate, ", %.1f pages/s", done / seconds);
        text += rate;
    }
    return text;
}

void ProgressBar::update(int done, int total, Clock::time_point now)
{
    const double seconds = std::chrono::duration<double>(now - start).count();
    const std::string text = line(name, done, total, seconds);
    out << '\r' << text;
    // Blanks cover what a longer previous text left behind: 37 characters after 40 add 3 spaces.
    if (text.size() < lastLength) {
        out << std::string(lastLength - text.size(), ' ');
    }
    out.flush();
    lastLength = text.size();
    drawn = true;
}

void ProgressBar::finish()
{
    if (drawn) {
        out << '\n';
        out.flush();
        drawn = false;
    }
}

} // namespace sw
