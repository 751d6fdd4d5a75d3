// Figures for a whole workbook past the analysis: grid building, shared strings, worksheets,
// style sheet, package parts and the zip container, for generated table pages and for every
// page of real PDFs. Prints the time per stage, the container's size and the peak memory.
//
//   build/bench_workbook [pages] [file.pdf]...
//
// Generated: `pages` pages (default 200) of 60 lines by 8 columns, a third of them numbers.

#include "convert/PdfDocument.h"
#include "convert/TextItemFactory.h"
#include "foundation/LxArray.h"
#include "foundation/LxGarbager.h"
#include "foundation/LxRef.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "layout/Lx_TextInfo.h"
#include "layout/PageAnalysis.h"
#include "xlsx/LxExcelPackage.h"
#include "xlsx/LxExcelSharedStrings.h"
#include "xlsx/LxExcelStyleWriter.h"
#include "xlsx/LxExcelWorksheetWriter.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace sw;
using Clock = std::chrono::steady_clock;

namespace {

namespace fs = std::filesystem;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Linux gives ru_maxrss in KiB, and it is the highest value since the process started. It never
// falls between runs, so a later PDF prints at least the peak of the generated pages before it.
long peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Fills a page's items; false when the page has none.
using PageFiller = std::function<bool(int pageIndex, LxArray* items)>;

void generatedPage(LxArray* items)
{
    for (int line = 0; line < 60; ++line) {
        for (int column = 0; column < 8; ++column) {
            auto* item = new Lx_TextInfo();
            const bool number = column % 3 == 2;
            item->setText(number ? std::to_string(line * 1000 + column * 7) + ".25"
                                 : "cell " + std::to_string(line) + "/" + std::to_string(column));
            item->setFontName("Helvetica");
            item->x = 30.0 + column * 70.0;
            item->y = 40.0 + line * 12.0;
            item->width = 50.0;
            item->height = 10.0;
            item->displayFontSize = 9.0;
            items->addObject(item);
            // Gives up the reference that came with new; from here the item lives through the
            // array.
            item->release();
        }
    }
}

// Takes one document through the stages and adds each stage's time to its own total. A failed
// write does not stop the run: the first failure is kept and reported after packing.
void run(const std::string& name, int pages, const PageFiller& fill)
{
    // The process id keeps benchmarks that run at the same time out of each other's folder.
    const fs::path out
        = fs::temp_directory_path() / ("sheetwright-bench-" + std::to_string(::getpid()));
    const std::string package = (out / "package").string() + "/";
    fs::create_directories(package);
    double prepare = 0.0;
    double analysis = 0.0;
    double writing = 0.0;
    double packing = 0.0;
    long items = 0;

    auto start = Clock::now();
    auto manager = LxRef<LxExcelManager>::adopt(new LxExcelManager());
    auto strings = LxRef<LxExcelSharedStrings>::adopt(new LxExcelSharedStrings());
    IoStatus written = LxExcelPackage::preparePackage(*strings, pages, package);
    written.keepFirstFailure(strings->begin());
    prepare += secondsSince(start);

    // Page numbers start at 1, both for the sheet and for the filler.
    for (int i = 1; i <= pages; ++i) {
        auto page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
        page->setUp(package, manager.get());
        page->setSheetNumber(i);
        // Runs while no timer counts, so generating items or reading text from a PDF is in none of
        // the printed times.
        const bool hasText = fill(i, page->allRunText());
        items += page->allRunText()->count();
        start = Clock::now();
        if (hasText) {
            PageAnalysis::buildSheet(*page);
        }
        analysis += secondsSince(start);
        start = Clock::now();
        if (hasText) {
            strings->appendPage(page->stringItems());
            written.keepFirstFailure(LxExcelWorksheetWriter::writeWorksheet(*page));
        } else {
            written.keepFirstFailure(LxExcelWorksheetWriter::writeEmptyWorksheet(*page));
        }
        // Freeing the page and emptying the pool come before the time is taken, so their cost
        // counts as parts. The page is gone before the next one is made.
        page.reset();
        cleanPool();
        writing += secondsSince(start);
    }
    start = Clock::now();
    // The shared strings can end only after the last appendPage. The style sheet also waits for
    // the loop, because every page was set up with the same manager.
    written.keepFirstFailure(strings->end());
    written.keepFirstFailure(LxExcelStyleWriter::writeStyleSheet(*manager->styleSheet(), package));
    writing += secondsSince(start);

    start = Clock::now();
    const IoResult<std::string> packed = LxExcelPackage::packWorkbook(package, out.string(), {});
    if (!written || !packed) {
        // A failure from the parts wins over one from packing, as it came first.
        const IoError& error = written ? packed.error() : written.error();
        std::fprintf(
            stderr, "cannot write %s%s\n", error.path.c_str(), error.causeSuffix().c_str());
    }
    const std::string workbook = packed ? packed.value() : std::string();
    packing += secondsSince(start);
    // An empty path means packing failed. file_size would throw for it, so the size is then given
    // as 0.
    const auto size = workbook.empty() ? 0 : fs::file_size(workbook);
    std::printf("%-40s %4d pages %7ld items  prepare %6.1f ms  analysis %7.1f ms  "
                "parts %7.1f ms  zip %7.1f ms  %8.1f KiB  peak %ld KiB\n",
        name.c_str(), pages, items, prepare * 1e3, analysis * 1e3, writing * 1e3, packing * 1e3,
        static_cast<double>(size) / 1024.0, peakKilobytes());
    std::error_code error;
    // The error_code form does not throw, so a folder that cannot be removed does not end the
    // benchmark. It runs after the size has been read.
    fs::remove_all(out, error);
}

} // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is not a number, and max turns that into one page.
    const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    run("generated 60x8 table pages", pages, [](int, LxArray* items) {
        generatedPage(items);
        return true;
    });
    // Files start at the second argument, so a page count has to come before the first one.
    for (int a = 2; a < argc; ++a) {
        PdfDocument document(argv[a], "");
        if (!document.isOk()) {
            std::fprintf(stderr, "cannot open %s\n", argv[a]);
            continue;
        }
        // The lambda keeps a reference to document, which holds because run returns before this
        // iteration ends.
        run(fs::path(argv[a]).filename().string(), document.pageCount(),
            [&document](int number, LxArray* items) {
                std::vector<CapturedString> records;
                document.captureText(number, records);
                TextItemFactory::appendTextItems(records, items);
                // False for a page with no text sends run down the empty worksheet path, with no
                // analysis.
                return !records.empty();
            });
    }
    LxGarbager::destroyShared();
    return 0;
}
