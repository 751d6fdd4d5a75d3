#pragma once

// The one-line reasons a task fails with when its output cannot be written, as the task list,
// the log and the command line show them: "cannot write to /out: No space left on device".
// The place loses a trailing '/'; a failure the system gave no cause for ends after the place.

#include <string>
#include <string_view>
#include <system_error>

namespace sw {

// "cannot write to <place>: <cause>"
std::string cannotWriteTo(std::string_view place, const std::error_code& cause);
// "cannot write the workbook to <place>: <cause>"
std::string cannotWriteWorkbookTo(std::string_view place, const std::error_code& cause);

} // namespace sw
