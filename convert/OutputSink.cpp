/*
 * Holds what the sinks share: the default of no warning, the wording of a page's losses, and the
 * error for a partial finish without pages.
 */
#include "convert/OutputSink.h"

#include "layout/LxExcelPage.h"

namespace sw {

const std::string& OutputSink::pageWarning() const
{
    // Static because the caller gets a reference, which must outlive this call.
    static const std::string none;
    return none;
}

std::string pageLossWarning(int pageNumber, const LxExcelPage& page, int cutCells)
{
    std::string warning;
    const auto add
        = [&warning](const std::string& what) { warning += (warning.empty() ? "" : "; ") + what; };
    if (page.laidOutLineByLine) {
        add("its text does not fit a sheet's grid (16,384 columns, 1,048,576 rows, 32,767 "
            "characters a cell), so each line of it is a cell of its own, in reading order");
    }
    if (page.itemsBeyondSheet > 0) {
        add("text beyond the sheet's last column (16,384) or row (1,048,576) is joined into it");
    }
    if (cutCells > 0) {
        add(std::to_string(cutCells) + (cutCells == 1 ? " cell is" : " cells are")
            + " cut at 32,767 characters, the most a cell holds");
    }
    // The page number goes in front only when something was lost: page 3 with two cut cells gives
    // "page 3: 2 cells are cut at ...".
    return warning.empty() ? warning : "page " + std::to_string(pageNumber) + ": " + warning;
}

IoError noPageConverted()
{
    return IoError::because("no page was converted");
}

} // namespace sw
