// Capture speed and memory: builds a table-like PDF of many pages, then opens it and
// captures every page the way a conversion does, printing pages and strings per second and
// the resident memory after the first pages and at the end (it must not grow with pages).
//
//     build/sw_bench_capture [pages]
#include "bench/ResidentMemory.h"
#include "convert/PdfDocument.h"
#include "convert/TextOutputDev.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using sw::bench::residentKiB;

int main(int argc, char** argv)
{
    const int pageCount = argc > 1 ? std::atoi(argv[1]) : 2000;
    constexpr int rows = 50;
    constexpr int columns = 6;

    sw::test::PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    pdf.addStandardFont("F2", "Helvetica-Bold");
    for (int p = 1; p <= pageCount; ++p) {
        std::string content = "BT /F2 10 Tf 40 760 Td (Statement page " + std::to_string(p)
            + ") Tj ET BT /F1 8 Tf 14 TL 40 740 Td ";
        for (int r = 0; r < rows; ++r) {
            content += "[";
            for (int c = 0; c < columns; ++c) {
                content += "(" + std::to_string(p * 1000 + r * 10 + c) + ".50) -4000 ";
            }
            content += "] TJ T* ";
        }
        pdf.addPage(content + "ET");
    }
    sw::test::TempDir dir;
    const auto path = dir.file("bench.pdf");
    if (!pdf.writeTo(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    sw::PdfDocument doc(path.string(), "");
    if (!doc.isOk()) {
        std::fprintf(stderr, "cannot open the generated PDF (error %d)\n",
            static_cast<int>(doc.errorCode()));
        return 1;
    }
    sw::TextOutputDev device;
    long records = 0;
    long earlyKiB = 0;
    for (int p = 1; p <= doc.pageCount(); ++p) {
        doc.displayPage(p, device);
        records += static_cast<long>(device.capturedStrings().size());
        device.clearCaptures();
        if (p == 100) {
            earlyKiB = residentKiB();
        }
    }
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("pages            %d\n", doc.pageCount());
    std::printf("strings          %ld\n", records);
    std::printf("seconds          %.3f\n", seconds);
    std::printf("pages/second     %.0f\n", doc.pageCount() / seconds);
    std::printf("strings/second   %.0f\n", records / seconds);
    std::printf("RSS after 100    %ld KiB\n", earlyKiB);
    std::printf("RSS at the end   %ld KiB\n", residentKiB());
    return 0;
}
