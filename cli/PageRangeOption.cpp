/*
 * Wraps the page range checks in command-line wording, one for the text alone and one against a
 * page count.
 */
#include "cli/PageRangeOption.h"

#include "convert/PageRange.h"

namespace sw {

std::string pageRangeOptionProblem(const std::string& text)
{
    const std::string problem = pageRangeProblem(text);
    if (problem.empty()) {
        return {};
    }
    return "'" + text + "' is not a page range: " + problem
        + " (\"All Pages\", or pages and spans such as 1,3-5)";
}

std::string pagesOfDocument(const std::string& text, int pageCount, std::vector<int>& pages)
{
    PageSelection selection = selectPages(text, pageCount);
    // Replaces what the caller had in pages, even when the selection is not valid.
    pages = std::move(selection.pages);
    return selection.valid() ? std::string() : "page range " + text + ": " + selection.reason;
}

} // namespace sw
