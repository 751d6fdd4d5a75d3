#pragma once

// The status of a conversion task. The task list keeps it in its Status column as a stored
// value ("Ready!", "Converting", "Success!", "Init err!": the values the cells have always
// held; "Cancelled" and "Skipped" for the states added since), and why a task failed or was
// skipped in its Reason column. What the window shows is taskStatusText(), the one place that
// words a status. Nothing else writes or compares those texts.

#include <string>
#include <string_view>

namespace sw {

enum class TaskStatus {
    Ready, // waiting to be converted
    Converting, // the worker is on it; the Indicator cell holds its progress
    Done, // converted: File_dst holds the output (Reason: pages left empty, if any)
    Failed, // did not open, or its output could not be written (Reason says why)
    Cancelled, // the run was stopped while it converted: no output
    Skipped, // the run passed it by, as it could not be converted (Reason says why)
};

// The Status cell's stored value.
std::string_view taskStatusCell(TaskStatus status);
// The status a Status cell holds; spaces around it and letter case do not count. A text that
// is none of the stored values reads as Ready.
TaskStatus taskStatusOf(std::string_view cell);
// What the window shows for a status: "Ready", "Converting 33%" (the Indicator cell's
// progress), "Done" ("Done: <reason>" for a task converted with pages it could not read:
// scans left empty), "Failed: <reason>", "Cancelled", "Skipped: <reason>" (the word alone
// without a reason).
std::string taskStatusText(
    TaskStatus status, std::string_view indicator = {}, std::string_view reason = {});

} // namespace sw
