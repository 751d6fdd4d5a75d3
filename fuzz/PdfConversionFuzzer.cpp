// The whole conversion of a PDF file, as `sheetwright convert` does it, into a workbook and
// into a CSV file (at most the first three pages, so that one input stays quick). Seeds are
// small PDFs; libFuzzer mutates them into damaged ones. Besides crashes, undefined behaviour
// and hangs, an outcome must be clear: exit status 0 with exactly one output in the folder,
// or status 1 with nothing left there.

#include "cli/CommandLine.h"
#include "convert/PdfProbe.h"
#include "convert/WorkFolders.h"
#include "fuzz/FuzzEnvironment.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::size_t entriesIn(const std::string& folder)
{
    std::error_code ec;
    std::size_t count = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        ++count;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string pdf = sw::fuzz::FuzzEnvironment::folder() + "/input.pdf";
    static const std::string out = sw::fuzz::FuzzEnvironment::folder() + "/out";
    std::FILE* file = std::fopen(pdf.c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    const int pages = sw::probePdf(pdf, "").pageCount;
    // A span must end after it starts: one page is written "1".
    const std::string range = pages > 1 ? "1-" + std::to_string(std::min(pages, 3)) : "1";
    for (const char* format : {"xlsx", "csv"}) {
        sw::removeTree(out);
        std::ostringstream stdoutText;
        std::ostringstream stderrText;
        const int status = sw::runCli(
            {"convert", "-q", "-f", format, "-p", range, "-d", out, pdf}, stdoutText, stderrText);
        const std::size_t left = entriesIn(out);
        if (!(status == sw::exitOk && left == 1) && !(status == sw::exitFailure && left == 0)) {
            std::fprintf(stderr, "%s: status %d with %zu files left: %s\n", format, status, left,
                stderrText.str().c_str());
            std::abort();
        }
    }
    sw::removeTree(out);
    return 0;
}
