// Conversion job speed and memory: builds a table-like PDF of many pages (50 rows of six
// amounts each), converts every page into a workbook and into a CSV file the way the worker
// does, and prints pages per second and the resident memory after the first pages and at
// the end (it must not grow with the page count: everything of a page goes before the next).
//
//     build/sw_bench_job [pages]
#include "bench/ResidentMemory.h"
#include "convert/ConversionJob.h"
#include "convert/FailureReason.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>

using sw::bench::residentKiB;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    const int pageCount = argc > 1 ? std::atoi(argv[1]) : 500;
    sw::test::PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    pdf.addStandardFont("F2", "Helvetica-Bold");
    for (int p = 1; p <= pageCount; ++p) {
        std::string content
            = "BT /F2 12 Tf 40 760 Td (Statement page " + std::to_string(p) + ") Tj ET\n";
        for (int r = 0; r < 50; ++r) {
            const int y = 730 - r * 13;
            for (int c = 0; c < 6; ++c) {
                content += "BT /F1 8 Tf " + std::to_string(40 + c * 90) + " " + std::to_string(y)
                    + " Td (" + std::to_string(p) + "," + std::to_string(100 + r * 10 + c)
                    + ".50) Tj ET\n";
            }
        }
        pdf.addPage(content);
    }
    sw::test::TempDir dir;
    const std::string path = dir / "bench.pdf";
    if (!pdf.writeTo(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }

    for (const bool workbook : {true, false}) {
        const auto start = Clock::now();
        long earlyKiB = 0;
        std::string output;
        {
            sw::ConversionJob job;
            std::vector<int> pages(static_cast<std::size_t>(pageCount));
            std::iota(pages.begin(), pages.end(), 1);
            sw::IoStatus started = job.open(path, "");
            if (started) {
                started = job.begin({workbook ? sw::OutputFormat::Workbook : sw::OutputFormat::Csv,
                    pages, dir.path().string(), sw::ThousandsMode::Automatic});
            }
            if (!started) {
                std::fprintf(stderr, "cannot start: %s\n", sw::reasonOf(started.error()).c_str());
                return 1;
            }
            for (int p = 1; p <= pageCount; ++p) {
                if (const sw::IoStatus converted = job.convertPage(p, p); !converted) {
                    std::fprintf(
                        stderr, "page %d: %s\n", p, sw::reasonOf(converted.error()).c_str());
                    return 1;
                }
                if (p == 20) {
                    earlyKiB = residentKiB();
                }
            }
            const sw::IoResult<std::string> finished = job.finish();
            output = finished ? finished.value() : std::string();
        }
        const double seconds = secondsSince(start);
        std::error_code ec;
        std::printf("%-8s %d pages (300 cells each) in %.2f s: %.1f pages/s; "
                    "resident memory %ld KiB after 20 pages, %ld KiB at the end; output %.1f MB\n",
            workbook ? "xlsx" : "csv", pageCount, seconds, pageCount / seconds, earlyKiB,
            residentKiB(), static_cast<double>(std::filesystem::file_size(output, ec)) / 1e6);
    }
    return 0;
}
