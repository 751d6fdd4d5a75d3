#pragma once

#include <string>
#include <vector>

namespace sw {

// Whether a page range text selects pages.
enum class PageRangeResult { valid, invalid };

// Turns a page range text (UTF-8) into the ascending list of distinct pages it selects, for
// a document of pageCount pages. "All Pages" (exactly) selects every page; otherwise the
// text is numbers separated by commas, each a page or, once any '-' appears, a span a-b.
// Returns valid and fills pages, or invalid with pages emptied. Work and memory grow with the
// text and the page count, never with the numbers typed.
PageRangeResult parsePageRange(const std::string& text, int pageCount, std::vector<int>& pages);

} // namespace sw
