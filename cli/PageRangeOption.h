#pragma once

// The --pages (-p) option of `convert` and `dump-text`: one rule for both. A text that can
// never be a page range is a wrong command line (exit status 2), refused before any file is
// read; a range the document does not have fails that document.

#include <string>
#include <vector>

namespace sw {

// "" when text is a well-formed page range, else the usage error: "'1,,2' is not a page
// range: nothing between two commas (\"All Pages\", or pages and spans such as 1,3-5)".
std::string pageRangeOptionProblem(const std::string& text);

// Why a document cannot be read with the range text: "page range 18-25: this 20-page
// document has no page 25"; "" when it can, with pages filled.
std::string pagesOfDocument(const std::string& text, int pageCount, std::vector<int>& pages);

} // namespace sw
