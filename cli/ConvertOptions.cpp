/*
 * Turns the arguments of the convert command into a ConvertOptions in two passes. First the
 * setters in the option table check and store each value on its own while the parser runs; then
 * combinationProblem checks what depends on several options at once and settles the output format.
 * Problems travel as text, with an empty string meaning success, until parse prints the one it has
 * and returns the usage exit code. The setters hold references to the options, the format words
 * and the output stream, so these must outlive the parser.
 */
#include "cli/ConvertOptions.h"

#include "cli/CommandLine.h"
#include "cli/OptionParser.h"
#include "cli/PageRangeOption.h"
#include "ocr/OcrLanguages.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <ostream>

namespace sw {

namespace {

using Takes = OptionParser::Takes;

constexpr const char* kCommand = "sheetwright convert: ";
// --ocr-lang list: the installed languages, one a line.
constexpr const char* kListLanguages = "list";

// The help is kept in three pieces because optionList hands out the middle one alone. --help
// prints them in a row, so each piece has to end with its own line break.
const char* const introText
    = "usage: sheetwright convert [options] FILE.pdf...\n"
      "       sheetwright convert [options] - < FILE.pdf\n"
      "\n"
      "Converts the text of each PDF into a spreadsheet: an .xlsx workbook with one\n"
      "worksheet per page (named Page 1, Page 2, ... after the pages), a .csv file, or the\n"
      "cells as JSON Lines. Outputs are named after the PDF with the date and time\n"
      "(report_20260328143005.xlsx) and never replace a file. A FILE of - reads the PDF\n"
      "from the standard input; its output is named stdin_<date and time>.\n"
      "\n";

// Plain text that nothing ties to optionTable: a new row there, or a changed default such as the
// 4G of --stdin-limit, has to be written here by hand as well.
const char* const optionsText
    = "  -f, --format xlsx|csv|json\n"
      "                            output format (default xlsx; with --output, taken from\n"
      "                            its extension in any case: .xlsx, .csv, .json or\n"
      "                            .jsonl; another one needs --format); json writes one\n"
      "                            JSON object per cell and line (page, row,\n"
      "                            column, rowSpan, columnSpan, text, type, value and\n"
      "                            numberFormat of numbers and dates, bold, italic, color)\n"
      "      --csv utf16|utf8      the .csv kind: utf16 (default) is UTF-16 with tabs, as\n"
      "                            spreadsheet programs open it; utf8 is comma-separated\n"
      "                            RFC 4180 for data tools: one record per worksheet row,\n"
      "                            numbers as values, dates as YYYY-MM-DD\n"
      "      --page-column         with --csv utf8: each record starts with its page\n"
      "  -p, --pages RANGE         pages to convert: \"All Pages\" (default) or numbers and\n"
      "                            spans such as 1,3-5\n"
      "  -d, --output-dir DIR      folder for the outputs (default: the current folder;\n"
      "                            made when missing)\n"
      "  -o, --output FILE         one input only: write exactly FILE; - writes the output\n"
      "                            to the standard output (needs --format)\n"
      "      --force               with --output: replace FILE when it exists\n"
      "      --thousands auto|comma|dot\n"
      "                            how numbers group their thousands: 1,234.5 (comma) or\n"
      "                            1.234,5 (dot); auto decides per document from its own\n"
      "                            numbers (default: the desktop preferences, auto until\n"
      "                            changed there)\n"
      "      --ocr auto|always|never\n"
      "                            which pages are read from their pixels (OCR): auto reads\n"
      "                            scans (pages with no text, only images), always every\n"
      "                            page, never none (a scan is then left empty and named in\n"
      "                            a warning; exit status 3); default: the desktop\n"
      "                            preferences, auto until changed there\n"
      "      --ocr-lang LANG[+LANG...]\n"
      "                            the languages OCR reads (default eng); each is a Debian\n"
      "                            package, tesseract-ocr-LANG; --ocr-lang list lists the\n"
      "                            installed ones\n"
      "      --password-file FILE  the password of encrypted PDFs is the first line of FILE;\n"
      "                            or set SHEETWRIGHT_PASSWORD; on a terminal you are asked\n"
      "  -j, --jobs N              convert N files at once, each in a process of its own,\n"
      "                            or one long file's pages in N processes (default: the\n"
      "                            number of cores)\n"
      "      --stdin-limit SIZE    the most a PDF on the standard input (-) may hold, such\n"
      "                            as 500M or 8G (default 4G)\n"
      "      --open                open each written file with its program\n"
      "      --progress            progress bars even when the standard error is not a\n"
      "                            terminal\n"
      "  -q, --quiet               print nothing but errors\n"
      "      --help                this text\n"
      "      --version             the program's version\n";

// The exit numbers are spelled out here, so they must change together with the constants that
// ConvertCommand::run returns.
const char* const closingText
    = "\n"
      "Written paths go to the standard output, one a line (with -o -, the output itself\n"
      "and nothing else); a one-line reason for each file that failed goes to the standard\n"
      "error, both in the order the files were given.\n"
      "Words OCR read with low confidence are kept and marked: their cells are filled\n"
      "orange in a workbook and carry \"lowConfidence\": true in JSON.\n"
      "exit status: 0 every file converted, 1 any file failed, 2 wrong command line,\n"
      "3 every file converted but scans were left empty (--ocr never, or no OCR engine)\n";

// The format an output name's extension names, read case-blind: "xlsx", "csv", "json" (.json
// or .jsonl); "xlsx" for a name without an extension, "" for an extension that names none.
std::string formatOfName(const std::string& path)
{
    // Only the last part of the path counts, so a dot in a folder's name is not taken for an
    // extension: out.d/report has none and gives xlsx.
    const std::string name = std::filesystem::path(path).filename().string();
    const std::size_t dot = name.rfind('.');
    // A dot in first place marks a hidden file, not an extension: a file called .csv gives xlsx. A
    // dot in last place does count, so "report." has an empty extension, which names no format.
    if (dot == std::string::npos || dot == 0) {
        return "xlsx";
    }
    std::string extension = name.substr(dot + 1);
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "xlsx" || extension == "csv") {
        return extension;
    }
    return extension == "json" || extension == "jsonl" ? "json" : "";
}

// A size in bytes with an optional K, M, G or T (powers of 1,024); nothing when it is none or
// too large.
std::optional<std::uint64_t> sizeOf(const std::string& text)
{
    std::uint64_t number = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or sign for an unsigned number, so "-5" and " 5" are
    // refused, as is a number beyond 64 bits. For 500M it stops at the M with number 500; the
    // shift of 20 then makes 524,288,000 bytes.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop == text.data()) {
        return std::nullopt;
    }
    // The whole rest of the text has to be the unit, so 5MB is refused, and so is 1.5G, whose rest
    // is ".5G".
    const std::string unit(stop, end);
    int shift = 0;
    if (unit == "K" || unit == "k") {
        shift = 10;
    } else if (unit == "M") {
        shift = 20;
    } else if (unit == "G") {
        shift = 30;
    } else if (unit == "T") {
        shift = 40;
    } else if (!unit.empty()) {
        return std::nullopt;
    }
    // Tested before the shift, which would silently drop the high bits. With T the largest number
    // that passes is 16,777,215; one more would need a 65th bit.
    if (number > (UINT64_MAX >> shift)) {
        return std::nullopt;
    }
    return number << shift;
}

// A setter for a text option.
auto into(std::string& field)
{
    // Captures the field by reference and accepts any text, leaving checks to whoever uses the
    // value. Each call overwrites the one before.
    return [&field](const std::string& value) {
        field = value;
        return std::string();
    };
}

// A setter for a flag.
auto set(bool& field)
{
    // The parameter is unused but kept, so that flags and options with a value share one setter
    // signature. A flag can only be switched on here.
    return [&field](const std::string&) {
        field = true;
        return std::string();
    };
}

// The format words as given, until combinationProblem reads them into an OutputFormat.
struct FormatWords {
    std::string format; // "xlsx", "csv", "json" or "" (not given)
    std::string csv = "utf16"; // "utf16" (tab-separated) or "utf8" (RFC 4180)
};

// Each row holds the short name (null for none), the long name, what the option takes, and its
// setter, which returns an empty string to accept or the reason to refuse. Only --help and
// --version carry the trailing true: they print on out and store nothing.
std::vector<OptionParser::Option> optionTable(
    ConvertOptions& o, FormatWords& words, std::ostream& out)
{
    return {
        {"-f", "--format", Takes::value,
            [&words](const std::string& value) {
                // Later code relies on this check: combinationProblem compares the word with the
                // known ones and treats what is left over as csv, so a new format needs a branch
                // there too.
                if (value != "xlsx" && value != "csv" && value != "json") {
                    return "unknown format '" + value + "' (xlsx, csv or json)";
                }
                words.format = value;
                return std::string();
            }},
        {nullptr, "--csv", Takes::value,
            [&words](const std::string& value) {
                if (value != "utf16" && value != "utf8") {
                    return "--csv takes utf16 or utf8, not '" + value + "'";
                }
                words.csv = value;
                return std::string();
            }},
        {nullptr, "--page-column", Takes::nothing, set(o.pageColumn)},
        {"-p", "--pages", Takes::value,
            [&o](const std::string& value) {
                // Only the text is checked and stored, as no PDF has been opened yet and its
                // number of pages is unknown.
                if (std::string problem = pageRangeOptionProblem(value); !problem.empty()) {
                    return problem;
                }
                o.pages = value;
                return std::string();
            }},
        {"-d", "--output-dir", Takes::value, into(o.outputDir)},
        {"-o", "--output", Takes::value, into(o.output)},
        {nullptr, "--force", Takes::nothing, set(o.force)},
        {nullptr, "--thousands", Takes::value,
            [&o](const std::string& value) {
                // Giving auto is not the same as leaving the option out: it stores Automatic,
                // while an empty optional leaves the choice to the settings file.
                if (value == "auto") {
                    o.thousands = ThousandsMode::Automatic;
                } else if (value == "comma" || value == "dot") {
                    o.thousands = value == "dot" ? ThousandsMode::Dot : ThousandsMode::Comma;
                } else {
                    return "--thousands takes auto, comma or dot, not '" + value + "'";
                }
                return std::string();
            }},
        {nullptr, "--ocr", Takes::value,
            [&o](const std::string& value) {
                // An unknown word yields an empty optional, the same state as an option not given,
                // so it has to be refused here or it would pass unnoticed.
                o.ocr = ocrModeNamed(value);
                if (!o.ocr) {
                    return "--ocr takes auto, always or never, not '" + value + "'";
                }
                return std::string();
            }},
        {nullptr, "--ocr-lang", Takes::value,
            [&o](const std::string& value) {
                // The word list is no language, so it skips the check and is stored as it is;
                // parse looks for it once the arguments are read.
                if (value != kListLanguages) {
                    if (std::string problem = OcrLanguages::problemWith(value); !problem.empty()) {
                        return problem;
                    }
                }
                o.ocrLanguages = value;
                return std::string();
            }},
        {nullptr, "--password-file", Takes::value, into(o.passwordFile)},
        {"-P", "--password", Takes::anything,
            [](const std::string&) {
                // The row exists to refuse the option with a hint at the alternatives. The message
                // leaves the value out, so a password typed here is not printed again.
                return std::string("a password is never given as an argument (other users can "
                                   "see a program's arguments); use --password-file FILE or "
                                   "SHEETWRIGHT_PASSWORD");
            }},
        {"-j", "--jobs", Takes::value,
            [&o](const std::string& value) {
                int jobs = 0;
                const auto [end, error]
                    = std::from_chars(value.data(), value.data() + value.size(), jobs);
                // The number must fill the whole text, so 4x is refused. So is 0, which in the
                // jobs field means that the option was not given and the cores decide.
                if (error != std::errc() || end != value.data() + value.size() || jobs < 1
                    || jobs > ConvertOptions::kMostJobs) {
                    return "--jobs takes a number of files from 1 to "
                        + std::to_string(ConvertOptions::kMostJobs) + ", not '" + value + "'";
                }
                o.jobs = jobs;
                return std::string();
            }},
        {nullptr, "--stdin-limit", Takes::value,
            [&o](const std::string& value) {
                // A limit of zero, such as 0G, is refused with the same message as text that is no
                // size.
                if (const std::optional<std::uint64_t> bytes = sizeOf(value); bytes && *bytes > 0) {
                    o.stdinLimit = *bytes;
                    return std::string();
                }
                return "--stdin-limit takes a size such as 500M or 8G, not '" + value + "'";
            }},
        {nullptr, "--open", Takes::nothing, set(o.open)},
        {nullptr, "--progress", Takes::nothing, set(o.progress)},
        {"-q", "--quiet", Takes::nothing, set(o.quiet)},
        {"-h", "--help", Takes::nothing,
            [&out](const std::string&) {
                out << introText << optionsText << closingText;
                return std::string();
            },
            true},
        {nullptr, "--version", Takes::nothing,
            [&out](const std::string&) {
                out << "sheetwright " << SHEETWRIGHT_VERSION << '\n';
                return std::string();
            },
            true},
    };
}

// The checks that need every option, and the output format; "" or the usage error.
std::string combinationProblem(ConvertOptions& options, FormatWords words)
{
    // The first check that fails gives the message, so their order decides what the user reads.
    // words is a copy: filling in the format below does not reach the caller's.
    if (options.files.empty()) {
        return "no PDF file given";
    }
    if (!options.output.empty()) {
        if (options.files.size() > 1) {
            return "--output names one file; give one PDF or use --output-dir";
        }
        if (!options.outputDir.empty()) {
            return "--output and --output-dir do not go together";
        }
        // The standard output has no file name whose extension could name the format.
        if (options.output == "-" && words.format.empty()) {
            return "-o - needs --format (xlsx, csv or json)";
        }
        if (options.output == "-" && (options.force || options.open)) {
            return options.force ? "--force does not go with -o -" : "--open does not go with -o -";
        }
        // Refused before anything is made: a name ending in '/' would otherwise be created as
        // a folder, written into, and then fail as "exists".
        std::error_code ignored;
        // The overload with an error code does not throw: a path that cannot be examined counts as
        // no folder here. back() needs a name that is not empty, which the enclosing test ensures.
        if (options.output != "-"
            && (options.output.back() == '/'
                || std::filesystem::is_directory(options.output, ignored))) {
            return options.output + " is a folder; use -d (--output-dir) to write into it";
        }
        // An explicit --format wins over the extension, so -o data.txt --format csv is accepted,
        // while -o data.txt alone is refused.
        if (words.format.empty()) {
            words.format = formatOfName(options.output);
            if (words.format.empty()) {
                return "the name " + options.output
                    + " does not say the format (.xlsx, .csv, .json or .jsonl): give --format";
            }
        }
    } else if (options.force) {
        return "--force goes with --output";
    }
    if (words.format.empty()) {
        words.format = "xlsx";
    }
    // ConvertCommand::run depends on this: it replaces only the first - by the spooled copy.
    if (std::count(options.files.begin(), options.files.end(), "-") > 1) {
        return "the standard input can be read once: give - once";
    }
    // Runs after the format is settled, so -o cells.csv --csv utf8 passes without --format. Only
    // utf8 is refused, since utf16 is also the default and cannot be told from an option not
    // given.
    if (words.format != "csv" && words.csv == "utf8") {
        return "--csv utf8 goes with --format csv";
    }
    if (options.pageColumn && (words.format != "csv" || words.csv != "utf8")) {
        return "--page-column goes with --format csv --csv utf8";
    }
    // The csv word matters only when the format is neither json nor xlsx: csv with utf8 gives
    // Utf8Csv, csv with utf16 gives Csv.
    options.format = words.format == "json" ? OutputFormat::JsonLines
        : words.format == "xlsx"            ? OutputFormat::Workbook
        : words.csv == "utf8"               ? OutputFormat::Utf8Csv
                                            : OutputFormat::Csv;
    return {};
}

} // namespace

std::string ConvertOptions::sizeText(std::uint64_t bytes)
{
    const struct {
        int shift;
        const char* unit;
    } units[] = {{40, " TiB"}, {30, " GiB"}, {20, " MiB"}, {10, " KiB"}};
    // Goes from the largest unit down and takes the first that divides the size exactly, so the
    // text never rounds: 4,294,967,296 becomes "4 GiB", 1,610,612,736 becomes "1536 MiB", and 1000
    // stays in bytes. The first test matters for 0, which every unit divides; it comes out as "0
    // bytes".
    for (const auto& u : units) {
        const std::uint64_t one = std::uint64_t {1} << u.shift;
        if (bytes >= one && bytes % one == 0) {
            return std::to_string(bytes >> u.shift) + u.unit;
        }
    }
    return std::to_string(bytes) + " bytes";
}

const char* ConvertOptions::optionList()
{
    return optionsText;
}

std::optional<int> ConvertOptions::parse(const std::vector<std::string>& args,
    ConvertOptions& options, std::ostream& out, std::ostream& err)
{
    // Filled by the setters during the parse and read by combinationProblem after it, so it has to
    // live outside the parser.
    FormatWords words;
    const OptionParser parser(optionTable(options, words, out));
    const OptionParser::Outcome outcome = parser.parse(args);
    std::string problem = outcome.error;
    // An error is looked at before the early end, so a refused option gives the usage error rather
    // than exitOk.
    if (problem.empty() && outcome.ended) {
        return exitOk;
    }
    // Comes before the check for files, so --ocr-lang list works without a PDF. With no language
    // installed it prints nothing and still returns exitOk.
    if (problem.empty() && options.ocrLanguages == kListLanguages) {
        for (const std::string& language : OcrLanguages::installed()) {
            out << language << '\n';
        }
        return exitOk;
    }
    if (problem.empty()) {
        // The operands must be in place first, because combinationProblem counts them and looks
        // for - among them.
        options.files = outcome.operands;
        problem = combinationProblem(options, words);
    }
    if (!problem.empty()) {
        err << kCommand << problem << "\n(sheetwright convert --help lists the options)\n";
        return exitUsage;
    }
    // From here on the caller can rely on at least one file, at most one - among them, and a
    // format that is settled.
    return std::nullopt;
}

} // namespace sw
