#pragma once

// The one-line reasons a task fails with when its output cannot be written, as the task list,
// the log and the command line show them: "cannot write to /out: No space left on device".
// The place loses a trailing '/'; a failure the system gave no cause for ends after the place.

#include "foundation/IoResult.h"

#include <string>
#include <string_view>
#include <system_error>

namespace sw {

// "cannot write to <place>: <cause>"
std::string cannotWriteTo(std::string_view place, const std::error_code& cause);
// "cannot write the workbook to <place>: <cause>"
std::string cannotWriteWorkbookTo(std::string_view place, const std::error_code& cause);

// failed, worded as "cannot write to <place>: <its cause>" (the path stays the file's).
IoError writeFailure(std::string_view place, IoError failed);
// The one-line reason of a failure: its own, or "cannot write to <its path>: <its cause>".
std::string reasonOf(const IoError& failure);

} // namespace sw
