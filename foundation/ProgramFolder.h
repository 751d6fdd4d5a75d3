#pragma once

#include <filesystem>
#include <system_error>

namespace sw {

// The folder of the running executable, the real file behind any symbolic link (the
// program's Res/ and CMAP/ folders and its window program sit there). Empty, with ec set,
// when the system does not say.
std::filesystem::path programFolder(std::error_code& ec);

} // namespace sw
