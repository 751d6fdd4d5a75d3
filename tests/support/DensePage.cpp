/*
 * Generates a crowded page's content stream and saves it as a one-page PDF. writeDensePdf gets the
 * stream from densePageContent, which places denseWord(i) for each index. An empty stream stands
 * for an unknown kind; a count of 0 gives one too, and in both cases nothing is written.
 */
#include "tests/support/DensePage.h"

#include "tests/support/PdfBuilder.h"

#include <cstdio>

namespace sw::test {

std::string denseWord(unsigned i)
{
    // Equal words drawn close together would be taken for fake-bold copies of one word.
    const std::string number = std::to_string(i);
    // The shape follows i modulo 4: 4 gives "4", 5 gives "w5", 6 gives "6.5" and 7 gives "Qty7".
    switch (i % 4) {
    case 0:
        return number;
    case 1:
        return "w" + number;
    case 2:
        return number + ".5";
    default:
        return "Qty" + number;
    }
}

std::string densePageContent(const std::string& kind, unsigned count)
{
    std::string content;
    content.reserve(static_cast<std::size_t>(count) * 48);
    unsigned long seed = 2166136261UL;
    const auto next = [&seed] {
        // Unsigned overflow wraps, and the bits 8 to 31 returned depend only on the low 32 bits,
        // so a 32-bit and a 64-bit unsigned long give the same places.
        seed = seed * 1103515245UL + 12345UL;
        return (seed >> 8) & 0xFFFFFF;
    };
    for (unsigned i = 0; i < count; ++i) {
        double x = 0;
        double y = 0;
        if (kind == "spot") {
            x = 300;
            y = 400;
        } else if (kind == "stacked") {
            x = 100;
            y = 1950 - i * 0.01;
        } else if (kind == "random") {
            // x runs from 20 to 589.99 and y from 20 to 769.99, so each word starts inside the 612
            // x 792 page.
            x = 20 + static_cast<double>(next() % 57000) / 100;
            y = 20 + static_cast<double>(next() % 75000) / 100;
        } else {
            return {};
        }
        char head[64];
        // Two decimals are just enough to keep the 0.01 steps of "stacked" apart.
        std::snprintf(head, sizeof head, "BT /F1 8.0 Tf %.2f %.2f Td ", x, y);
        content += head + PdfBuilder::literal(denseWord(i)) + " Tj ET\n";
    }
    return content;
}

bool writeDensePdf(const std::string& kind, unsigned count, const std::filesystem::path& path)
{
    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    pdf.addStandardFont("F2", "Helvetica-Bold");
    PdfBuilder::Page page;
    page.mediaBox = kind == "random" ? "[0 0 612 792]" : "[0 0 2000 2000]";
    page.content = densePageContent(kind, count);
    if (page.content.empty()) {
        return false;
    }
    pdf.addPage(std::move(page));
    return pdf.writeTo(path);
}

} // namespace sw::test
