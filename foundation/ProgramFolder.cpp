/*
 * Finds the executable's folder through the link that Linux keeps at /proc/self/exe.
 */
#include "foundation/ProgramFolder.h"

namespace sw {

std::filesystem::path programFolder(std::error_code& ec)
{
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

} // namespace sw
