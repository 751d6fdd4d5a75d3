#pragma once

// Page ranges: the text a task carries to say which pages it converts, read into the
// ascending list of distinct pages it selects.
//
// "All Pages" (exactly) selects every page. Any other text is a list of items separated by
// commas, each a page ("7") or a span from a first to a later last page ("3-5"); spaces may
// stand around commas and dashes and at both ends. Pages count from 1. The list comes out
// sorted whatever order was typed ("12,3" gives 3, 12), repeats once ("1,1-3" gives 1, 2, 3).
//
// Everything else is refused with a reason, one short phrase a person reads after the range
// ("nothing between two commas", "this 20-page document has no page 25"):
//   malformed, whatever the document:  an empty text or item ("1,,2", "1,", ",1"), a character
//                                      other than digits, commas, dashes and spaces, a page 0,
//                                      a span without its first or last page ("-2", "2-"),
//                                      more than one dash ("1-2-3"), a span that does not end
//                                      after it starts ("5-3", "5-5"), two numbers with only a
//                                      space between them ("1 2")
//   not in this document:              a page beyond its page count, or a document without
//                                      pages
// A command line checks the text once with pageRangeProblem() before it reads any file; the
// window shows selectPages()'s reason beside the box. Work and memory grow with the text and
// the page count, never with the numbers typed ("1-2000000000" lists nothing).

#include <string>
#include <string_view>
#include <vector>

namespace sw {

// Whether a page range text selects pages.
enum class PageRangeResult { valid, invalid };

// What a page range text selects in one document, or why it selects nothing.
struct PageSelection {
    std::vector<int> pages; // ascending and distinct; empty when refused
    std::string reason; // "" when the text is valid for the document
    bool malformed = false; // refused whatever the document (see above)

    bool valid() const { return reason.empty(); }
};

// Reads text (UTF-8) for a document of pageCount pages.
PageSelection selectPages(std::string_view text, int pageCount);

// Why text can never be a page range, whatever the document; "" when it is well formed (it
// may still name pages a document does not have).
std::string pageRangeProblem(std::string_view text);

// selectPages() for callers that need only the outcome: fills pages (emptied when invalid).
PageRangeResult parsePageRange(const std::string& text, int pageCount, std::vector<int>& pages);

// The shortest page range text that selects pages (ascending and distinct): runs of two or
// more as spans ("1-1423", "1-3,5,9-12"); "" for none.
std::string pageRangeText(const std::vector<int>& pages);

} // namespace sw
