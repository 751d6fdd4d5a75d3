/*
 * Checks from a table that folder paths gain or lose a trailing slash.
 */
#include "foundation/PathText.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

// The root keeps its slash, as removing it would leave an empty path. An empty folder gains one
// and so becomes the root.
TEST(PathText, AddsOrRemovesOneTrailingSlashAndKeepsTheRoot)
{
    const struct {
        const char* folder;
        const char* with;
        const char* without;
    } cases[] = {
        {"/out", "/out/", "/out"},
        {"/out/", "/out/", "/out"},
        {"/out//", "/out//", "/out/"}, // one slash at a time
        {"/", "/", "/"},
        {"out", "out/", "out"},
        {"", "/", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withTrailingSlash(c.folder), c.with) << '"' << c.folder << '"';
        EXPECT_EQ(withoutTrailingSlash(c.folder), c.without) << '"' << c.folder << '"';
    }
}

} // namespace
} // namespace sw
