// Writes the generated inputs of bench/run-bench.sh into a folder:
//
//   statement-300.pdf   300 pages of a dense statement table (100 rows of 20 strings and a
//                       heading: about 2,000 strings a page)
//   statement-1.pdf     the first page of it alone: the memory baseline of one page
//   strings-20000.pdf   one page holding 20,000 short strings (200 rows of 100)
//
// and the dense pages that show whether a step of the analysis grows with the square of the
// strings of a page:
//
//   spot-100000.pdf     100,000 short words all drawn at one spot
//   stacked-100000.pdf  100,000 short words in one column, each 0.01 pt below the last
//   random-50000.pdf    50,000 short words at random places of a letter-sized page: more
//                       than a sheet's grid holds, laid out one line a cell
//   random-200000.pdf   200,000 of them
//
//     sw_bench_make_pdfs FOLDER
//     sw_bench_make_pdfs --dense spot|stacked|random COUNT FILE.pdf
//
// Same bytes on every run. Text is Helvetica, drawn one string per BT ... ET as most report
// producers do, so every string is its own text item.

#include "tests/support/DensePage.h"
#include "tests/support/PdfBuilder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using sw::test::PdfBuilder;

// A number with two decimals and thousands grouped by commas: 1,234.56.
std::string amount(long cents)
{
    std::string whole = std::to_string(cents / 100);
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) {
        whole.insert(static_cast<std::size_t>(i), ",");
    }
    const long rest = cents % 100;
    return whole + (rest < 10 ? ".0" : ".") + std::to_string(rest);
}

std::string text(double x, double y, const char* font, double size, const std::string& what)
{
    char head[96];
    std::snprintf(head, sizeof head, "BT /%s %.1f Tf %.2f %.2f Td ", font, size, x, y);
    return head + PdfBuilder::literal(what) + " Tj ET\n";
}

// One statement page: a heading line, then 100 transaction rows of 20 columns (date,
// reference, description, quantities, amounts, balance, per cent).
std::string statementPage(int page)
{
    constexpr double kLeft = 24;
    constexpr double kTop = 1180;
    constexpr double kRowPitch = 11.4;
    std::string content = text(kLeft, kTop, "F2", 10,
        "Account statement 0042-7781, page " + std::to_string(page) + " of 300");
    unsigned long seed = 2166136261UL ^ static_cast<unsigned long>(page);
    const auto next = [&seed] {
        seed = seed * 1103515245UL + 12345UL;
        return (seed >> 8) & 0xFFFFFF;
    };
    for (int row = 0; row < 100; ++row) {
        const double y = kTop - 24 - row * kRowPitch;
        const int day = (page * 100 + row) % 28 + 1;
        const int month = (page / 3) % 12 + 1;
        char date[16];
        std::snprintf(date, sizeof date, "%02d/%02d/2024", day, month);
        std::string cells[20];
        cells[0] = date;
        cells[1] = "TX" + std::to_string(page * 1000 + row);
        cells[2] = row % 7 == 0 ? "Card payment" : row % 5 == 0 ? "Transfer in" : "Direct debit";
        cells[3] = std::to_string(next() % 90 + 10);
        for (int c = 4; c < 18; ++c) {
            cells[c] = amount(static_cast<long>(next() % 50000000));
        }
        cells[18] = "$" + amount(static_cast<long>(next() % 900000000));
        cells[19] = std::to_string(next() % 100) + "." + std::to_string(next() % 10) + "%";
        double x = kLeft;
        for (int c = 0; c < 20; ++c) {
            content += text(x, y, "F1", 6.5, cells[c]);
            x += c == 2 ? 70 : 46;
        }
    }
    return content;
}

// 200 rows of 100 strings of one to three characters each.
std::string stringsPage()
{
    std::string content;
    content.reserve(20000 * 48);
    for (int row = 0; row < 200; ++row) {
        const double y = 2180 - row * 10.8;
        for (int column = 0; column < 100; ++column) {
            const int n = row * 100 + column;
            std::string what;
            switch (n % 4) {
            case 0:
                what = std::to_string(n % 1000);
                break;
            case 1:
                what = std::string(1, static_cast<char>('A' + n % 26));
                break;
            case 2:
                what = std::to_string(n % 10) + "%";
                break;
            default:
                what = std::string(1, static_cast<char>('a' + n % 26)) + "x";
                break;
            }
            content += text(20 + column * 14.5, y, "F1", 5, what);
        }
    }
    return content;
}

PdfBuilder withFonts()
{
    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    pdf.addStandardFont("F2", "Helvetica-Bold");
    return pdf;
}

bool write(const PdfBuilder& pdf, const std::filesystem::path& path)
{
    if (!pdf.writeTo(path)) {
        std::fprintf(stderr, "sw_bench_make_pdfs: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

} // namespace

bool writeDense(const std::string& kind, unsigned count, const std::filesystem::path& path)
{
    if (!sw::test::writeDensePdf(kind, count, path)) {
        std::fprintf(stderr, "sw_bench_make_pdfs: cannot write a dense page of kind %s to %s\n",
            kind.c_str(), path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--dense") {
        const long count = std::strtol(argv[3], nullptr, 10);
        if (count <= 0) {
            std::fprintf(stderr, "sw_bench_make_pdfs: COUNT must be a positive number\n");
            return 2;
        }
        return writeDense(argv[2], static_cast<unsigned>(count), argv[4]) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr,
            "usage: sw_bench_make_pdfs FOLDER\n"
            "       sw_bench_make_pdfs --dense spot|stacked|random COUNT FILE.pdf\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);

    PdfBuilder statement = withFonts();
    PdfBuilder firstPage = withFonts();
    for (int page = 1; page <= 300; ++page) {
        PdfBuilder::Page one;
        one.mediaBox = "[0 0 1000 1200]";
        one.content = statementPage(page);
        if (page == 1) {
            firstPage.addPage(one);
        }
        statement.addPage(std::move(one));
    }
    PdfBuilder strings = withFonts();
    PdfBuilder::Page dense;
    dense.mediaBox = "[0 0 1500 2200]";
    dense.content = stringsPage();
    strings.addPage(std::move(dense));

    const bool ok = write(statement, folder / "statement-300.pdf")
        && write(firstPage, folder / "statement-1.pdf")
        && write(strings, folder / "strings-20000.pdf")
        && writeDense("spot", 100000, folder / "spot-100000.pdf")
        && writeDense("stacked", 100000, folder / "stacked-100000.pdf")
        && writeDense("random", 50000, folder / "random-50000.pdf")
        && writeDense("random", 200000, folder / "random-200000.pdf");
    return ok ? 0 : 1;
}
