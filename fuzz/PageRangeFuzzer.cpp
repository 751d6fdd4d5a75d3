// The page range parser on any text and page count. Besides crashes and undefined
// behaviour, it checks what every caller relies on: a valid range lists distinct pages in
// ascending order, all within the document; an invalid one lists nothing.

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
    std::vector<int> pages {7, 7}; // whatever the caller had before
    const sw::PageRangeResult result = sw::parsePageRange(text, pageCount, pages);
    if (result == sw::PageRangeResult::valid) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (pages[i] < 1 || pages[i] > pageCount || (i > 0 && pages[i] <= pages[i - 1])) {
                std::abort();
            }
        }
    } else if (result != sw::PageRangeResult::invalid || !pages.empty()) {
        std::abort();
    }
    return 0;
}
