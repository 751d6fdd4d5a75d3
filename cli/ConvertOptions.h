#pragma once

// ConvertOptions: what `sheetwright convert` was asked to do, read from its arguments through
// one table of options (ConvertOptions.cpp; a new option is a new row there), and the
// command's --help text. The format words (--format xlsx|csv|json, --csv utf16|utf8, the
// extension of --output) are read into an OutputFormat here and nowhere else.

#include "convert/OcrSettings.h"
#include "convert/OutputFormat.h"
#include "foundation/LxNumberConventions.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace sw {

struct ConvertOptions {
    OutputFormat format = OutputFormat::Workbook;
    bool pageColumn = false; // UTF-8 CSV: each record starts with its page number
    std::string pages = "All Pages";
    std::string outputDir;
    std::string output;
    bool force = false;
    std::optional<ThousandsMode> thousands; // none: the settings file decides
    std::optional<OcrMode> ocr; // none: the settings file decides (auto until changed)
    std::string ocrLanguages; // "": the settings file decides (eng until changed)
    int ocrThreads = 0; // pages read by OCR at once per file; 0: one per core
    int pageWorkers = 1; // processes a file's pages are split over at most (1: none)
    std::string passwordFile;
    bool open = false;
    bool quiet = false;
    bool progress = false; // progress bars even when the standard error is not a terminal
    int jobs = 0; // files converted at once; 0: as many as the machine has cores
    // The most bytes `convert -` takes from the standard input.
    std::uint64_t stdinLimit = kDefaultStdinLimit;
    std::vector<std::string> files;

    // The most files converted at once (each is a process).
    static constexpr int kMostJobs = 256;
    static constexpr std::uint64_t kDefaultStdinLimit = std::uint64_t {4} << 30; // 4 GiB

    // A size for people: "4 GiB", "500 MiB", "1000 bytes".
    static std::string sizeText(std::uint64_t bytes);

    // Reads args. Returns nothing when the files are to be converted; otherwise the exit
    // code, after --help or --version was printed on out, or a usage error on err.
    static std::optional<int> parse(const std::vector<std::string>& args, ConvertOptions& options,
        std::ostream& out, std::ostream& err);

    // The options as --help lists them, one or more lines each.
    static const char* optionList();
};

} // namespace sw
