/*
 * Returns a new text that differs from the given folder by at most one final slash; the file
 * system is not consulted.
 */
#include "foundation/PathText.h"

namespace sw {

std::string withTrailingSlash(std::string_view folder)
{
    std::string text(folder);
    if (text.empty() || text.back() != '/') {
        text += '/';
    }
    return text;
}

std::string withoutTrailingSlash(std::string_view folder)
{
    if (folder.size() > 1 && folder.back() == '/') {
        folder.remove_suffix(1);
    }
    return std::string(folder);
}

} // namespace sw
