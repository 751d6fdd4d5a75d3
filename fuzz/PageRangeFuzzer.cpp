// The page range parser on any text and page count. Besides crashes and undefined
// behaviour, it checks what every caller relies on: a valid range lists distinct pages in
// ascending order, all within the document; an invalid one lists nothing and says why; a
// text refused whatever the document is refused the same way before any document is known.

#include "convert/PageRange.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) {
        return 0;
    }
    // Two bytes of page count (documents of up to 65,535 pages), the rest is the text.
    const int pageCount = data[0] | data[1] << 8;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    const sw::PageSelection selection = sw::selectPages(text, pageCount);
    const std::string problem = sw::pageRangeProblem(text);
    if (selection.valid()) {
        const std::vector<int>& pages = selection.pages;
        if (pages.empty() || !problem.empty() || selection.malformed) {
            std::abort();
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (pages[i] < 1 || pages[i] > pageCount || (i > 0 && pages[i] <= pages[i - 1])) {
                std::abort();
            }
        }
    } else if (!selection.pages.empty() || selection.malformed != !problem.empty()
        || (selection.malformed && problem != selection.reason)) {
        std::abort();
    }
    return 0;
}
