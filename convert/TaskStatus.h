#pragma once

// The status of a conversion task. The task list keeps it in its Status column as a stored
// value ("Ready!", "Converting", "Success!", "Init err!": the values the cells have always
// held); what the window shows for it is taskStatusText(), the one place that words it.
// Nothing else writes or compares those texts.

#include <string>
#include <string_view>

namespace sw {

enum class TaskStatus {
    Ready, // waiting to be converted (also after a run was stopped)
    Converting, // the worker is on it
    Done, // converted: File_dst holds the output
    Failed, // did not open, or its output could not be written
};

// The Status cell's stored value.
std::string_view taskStatusCell(TaskStatus status);
// The status a Status cell holds; spaces around it and letter case do not count. A text that
// is none of the stored values reads as Ready.
TaskStatus taskStatusOf(std::string_view cell);
// What the window shows for a status.
std::string taskStatusText(TaskStatus status);

} // namespace sw
