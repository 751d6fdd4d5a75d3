/*
 * Generates a PDF whose texts carry their page number, so a test can tell from converted output
 * which pages it came from.
 */
#include "tests/support/NumberedPdf.h"

#include "tests/support/PdfBuilder.h"

#include <stdexcept>

namespace sw::test {

std::filesystem::path writeNumberedPdf(
    const std::filesystem::path& path, int pages, const std::set<int>& blank)
{
    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    for (int p = 1; p <= pages; ++p) {
        // Numbers in the set count from 1, and a blank page still uses up its number.
        if (blank.count(p)) {
            pdf.addPage("");
            continue;
        }
        const std::string n = std::to_string(p);
        // Each BT resets the text position, so every Td is measured from the page origin: columns
        // at x 72 and 300, rows 20 apart.
        pdf.addPage("BT /F1 14 Tf 72 720 Td (Page " + n + ") Tj ET\n"
            + "BT /F1 10 Tf 72 680 Td (Item) Tj ET BT /F1 10 Tf 300 680 Td (Amount) Tj ET\n"
            + "BT /F1 10 Tf 72 660 Td (" + n + "-a) Tj ET BT /F1 10 Tf 300 660 Td (1,234) Tj ET\n"
            + "BT /F1 10 Tf 72 640 Td (" + n + "-b) Tj ET BT /F1 10 Tf 300 640 Td (56%) Tj ET\n");
    }
    if (!pdf.writeTo(path)) {
        throw std::runtime_error("cannot write " + path.string());
    }
    return path;
}

} // namespace sw::test
