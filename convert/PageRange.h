#pragma once

#include <string>
#include <vector>

namespace sw {

inline constexpr int pageRangeValid = 0;
inline constexpr int pageRangeInvalid = 3;

// Turns a page range text (UTF-8) into the ascending list of distinct pages it selects, for
// a document of pageCount pages. "All Pages" (exactly) selects every page; otherwise the
// text is numbers separated by commas, each a page or, once any '-' appears, a span a-b.
// Returns pageRangeValid and fills pages, or pageRangeInvalid with pages emptied. Work and
// memory grow with the text and the page count, never with the numbers typed.
int parsePageRange(const std::string& text, int pageCount, std::vector<int>& pages);

} // namespace sw
