/*
 * Builds the one-line messages for failed output, all through reason, and either stores them in an
 * IoError or works them out on demand.
 */
#include "convert/FailureReason.h"

#include "foundation/PathText.h"

namespace sw {

namespace {

std::string reason(std::string_view what, std::string_view place, const std::error_code& cause)
{
    std::string text = std::string(what) + withoutTrailingSlash(place);
    // An error code of zero tests false, so no colon is left dangling.
    if (cause) {
        text += ": " + cause.message();
    }
    return text;
}

} // namespace

std::string cannotWriteTo(std::string_view place, const std::error_code& cause)
{
    return reason("cannot write to ", place, cause);
}

std::string cannotWriteWorkbookTo(std::string_view place, const std::error_code& cause)
{
    return reason("cannot write the workbook to ", place, cause);
}

IoError writeFailure(std::string_view place, IoError failed)
{
    // Replaces any earlier reason; cause and path stay as they came in.
    failed.reason = cannotWriteTo(place, failed.cause);
    return failed;
}

std::string reasonOf(const IoError& failure)
{
    return failure.reason.empty() ? cannotWriteTo(failure.path, failure.cause) : failure.reason;
}

} // namespace sw
