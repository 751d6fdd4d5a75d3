#pragma once

// Folder paths as texts (UTF-8 with '/'): the one place that adds or removes the '/' that
// ends a folder text used as a prefix for the names in it.

#include <string>
#include <string_view>

namespace sw {

// folder as it is when it ends with '/', else followed by one ("" gives "/").
std::string withTrailingSlash(std::string_view folder);

// folder with one trailing '/' removed; the root "/" stays as it is.
std::string withoutTrailingSlash(std::string_view folder);

} // namespace sw
