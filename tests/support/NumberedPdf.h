#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace sw::test {

// A PDF of `pages` pages for conversion tests. Page p draws "Page p" at the top and below it
// a two-column table: "Item" / "Amount", then "p-a" / "1,234" and "p-b" / "56%". Pages
// listed in `blank` draw nothing. Helvetica, so texts are what they say.
std::filesystem::path writeNumberedPdf(
    const std::filesystem::path& path, int pages, const std::set<int>& blank = {});

} // namespace sw::test
