#include "convert/TaskStatus.h"

#include <array>
#include <cctype>

namespace sw {

namespace {

struct StatusWords {
    TaskStatus status;
    std::string_view cell;
    std::string_view shown;
};

constexpr std::array<StatusWords, 6> statuses {{
    {TaskStatus::Ready, "Ready!", "Ready"},
    {TaskStatus::Converting, "Converting", "Converting"},
    {TaskStatus::Done, "Success!", "Done"},
    {TaskStatus::Failed, "Init err!", "Failed"},
    {TaskStatus::Cancelled, "Cancelled", "Cancelled"},
    {TaskStatus::Skipped, "Skipped", "Skipped"},
}};

const StatusWords& wordsOf(TaskStatus status)
{
    for (const StatusWords& words : statuses) {
        if (words.status == status) {
            return words;
        }
    }
    return statuses.front();
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i]))
            != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::string_view taskStatusCell(TaskStatus status)
{
    return wordsOf(status).cell;
}

TaskStatus taskStatusOf(std::string_view cell)
{
    const std::string_view text = trimmed(cell);
    for (const StatusWords& words : statuses) {
        if (sameIgnoringCase(text, words.cell)) {
            return words.status;
        }
    }
    return TaskStatus::Ready;
}

std::string taskStatusText(TaskStatus status, std::string_view indicator, std::string_view reason)
{
    std::string text(wordsOf(status).shown);
    const std::string_view progress = trimmed(indicator);
    if (status == TaskStatus::Converting && !progress.empty()) {
        text.append(" ").append(progress);
    }
    const std::string_view why = trimmed(reason);
    if ((status == TaskStatus::Failed || status == TaskStatus::Skipped
            || status == TaskStatus::Done)
        && !why.empty()) {
        text.append(": ").append(why);
    }
    return text;
}

} // namespace sw
