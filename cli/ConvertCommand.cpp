#include "cli/ConvertCommand.h"

#include "cli/CommandLine.h"
#include "cli/PasswordInput.h"
#include "cli/ProgressBar.h"
#include "convert/ConversionJob.h"
#include "convert/ConversionRun.h"
#include "convert/MemoryTaskStore.h"
#include "convert/OutputNames.h"
#include "convert/PageRange.h"
#include "convert/PdfDocument.h"
#include "convert/PdfProbe.h"
#include "convert/SettingsFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <unistd.h>

namespace sw {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCommand = "sheetwright convert: ";
constexpr int kPasswordAttempts = 3;

// The run the interrupt handler stops; set only while a run goes on.
std::atomic<RunControl*> currentRun {nullptr};
std::atomic<bool> interrupted {false};

void onInterrupt(int)
{
    interrupted = true;
    if (RunControl* control = currentRun.load()) {
        control->stopRequested = 1;
    }
}

struct Options {
    std::string format; // "xlsx" or "csv"; empty until given
    std::string pages = "All Pages";
    std::string outputDir;
    std::string output;
    bool force = false;
    int thousands = -1; // -1: the settings file decides
    std::string passwordFile;
    bool open = false;
    bool quiet = false;
    std::vector<std::string> files;
};

// The text can never be a page range, whatever the document: reported before any file is
// read.
bool impossibleRange(const std::string& text)
{
    if (text == "All Pages") {
        return false;
    }
    const std::size_t first = text.find_first_not_of(" \t\n\v\f\r");
    if (first == std::string::npos) {
        return true;
    }
    const std::size_t last = text.find_last_not_of(" \t\n\v\f\r");
    return text.substr(first, last - first + 1).find_first_not_of("0123456789,-")
        != std::string::npos;
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size()
        && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string absolute(const std::string& path)
{
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

// Makes the folder when missing and checks that files can be made in it; "" or the reason.
std::string prepareFolder(const std::string& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        return "cannot write to " + folder + ": " + ec.message();
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "cannot write to " + folder + ": " + std::strerror(errno);
    }
    return {};
}

class Batch {
public:
    Batch(const Options& given, const ConvertCommand::Terminal& user, std::ostream& output,
        std::ostream& errors)
        : options(given)
        , terminal(user)
        , out(output)
        , err(errors)
    {
    }

    // Reads the password source and the preferences; false after a reported failure.
    bool prepare();
    // Converts one file; false after a reported failure.
    bool convert(const std::string& file);

private:
    bool failFile(const std::string& file, const std::string& reason)
    {
        err << kCommand << file << ": " << reason << '\n';
        return false;
    }
    bool fail(const std::string& reason)
    {
        err << kCommand << reason << '\n';
        return false;
    }
    // Opens the file as the run will; password gets what opened it. pageCount > 0 on success.
    bool openDocument(const std::string& file, std::string& password, int& pageCount);
    bool placeOutput(const std::string& file, std::string& path);

    const Options& options;
    const ConvertCommand::Terminal& terminal;
    std::ostream& out;
    std::ostream& err;
    std::optional<std::string> givenPassword;
    SettingsRecord preferences;
};

bool Batch::prepare()
{
    routePdfDiagnosticsToLog();
    if (!options.passwordFile.empty()) {
        std::string password;
        std::string error;
        if (!PasswordInput::readFile(options.passwordFile, password, error)) {
            return fail(error);
        }
        givenPassword = password;
    } else {
        std::string password;
        if (PasswordInput::fromEnvironment(password)) {
            givenPassword = password;
        }
    }
    SettingsFile::load(preferences);
    if (options.thousands >= 0) {
        preferences.ThousandSeparator = options.thousands;
    }
    // The command line opens files itself (--open), after they have their final names.
    preferences.isopenfileafterconvert = 0;
    return true;
}

bool Batch::openDocument(const std::string& file, std::string& password, int& pageCount)
{
    password.clear();
    PdfProbeResult probe = probePdf(file, password);
    if (probe.errorCode == PdfDocument::errorEncrypted) {
        if (givenPassword) {
            password = *givenPassword;
            probe = probePdf(file, password);
            if (probe.errorCode == PdfDocument::errorEncrypted) {
                return failFile(file, "wrong password");
            }
        } else if (terminal.askPassword) {
            for (int attempt = 0; attempt < kPasswordAttempts; ++attempt) {
                if (!terminal.askPassword("Password for " + file + ": ", password)) {
                    return failFile(file, "needs a password");
                }
                probe = probePdf(file, password);
                if (probe.errorCode != PdfDocument::errorEncrypted) {
                    break;
                }
                if (attempt + 1 < kPasswordAttempts) {
                    err << kCommand << file << ": wrong password\n";
                }
            }
            if (probe.errorCode == PdfDocument::errorEncrypted) {
                return failFile(file, "wrong password");
            }
        } else {
            return failFile(file,
                "needs a password (give it with --password-file FILE or in "
                "SHEETWRIGHT_PASSWORD)");
        }
    }
    switch (probe.errorCode) {
    case PdfDocument::errorNone:
        break;
    case PdfDocument::errorOpenFile:
        return failFile(file, "cannot read the file");
    default:
        return failFile(file,
            "the PDF is damaged (error " + std::to_string(static_cast<int>(probe.errorCode)) + ")");
    }
    if (probe.pageCount <= 0) {
        return failFile(file, "the PDF has no pages");
    }
    pageCount = probe.pageCount;
    return true;
}

// Moves the finished file to the name --output asks for; path becomes where it is.
bool Batch::placeOutput(const std::string& file, std::string& path)
{
    const std::string target = absolute(options.output);
    int error = 0;
    if (options.force) {
        error = std::rename(path.c_str(), target.c_str()) == 0 ? 0 : errno;
    } else {
        error = renameNoReplace(path, target).value();
    }
    if (error == EEXIST) {
        return failFile(file,
            options.output + " exists (use --force to replace it); the output stays at " + path);
    }
    if (error != 0) {
        return failFile(file,
            "cannot write " + options.output + ": " + std::strerror(error)
                + "; the output stays at " + path);
    }
    path = target;
    return true;
}

bool Batch::convert(const std::string& file)
{
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) {
        return failFile(file, "no such file");
    }
    if (fs::is_directory(status)) {
        return failFile(file, "is a folder, not a PDF file");
    }
    if (!fs::is_regular_file(status)) {
        return failFile(file, "not a regular file");
    }
    if (::access(file.c_str(), R_OK) != 0) {
        return failFile(file, std::string("cannot read the file: ") + std::strerror(errno));
    }
    if (!looksLikePdf(file)) {
        return failFile(file, "not a PDF file");
    }

    std::string password;
    int pageCount = 0;
    if (!openDocument(file, password, pageCount)) {
        return false;
    }
    std::vector<int> pages;
    if (parsePageRange(options.pages, pageCount, pages) != PageRangeResult::valid) {
        return failFile(file,
            "page range " + options.pages + " is not valid for this " + std::to_string(pageCount)
                + "-page document");
    }

    std::string folder;
    if (!options.output.empty()) {
        folder = fs::path(absolute(options.output)).parent_path().string();
        if (!options.force && fs::exists(fs::symlink_status(options.output, ec))) {
            return failFile(file, options.output + " exists (use --force to replace it)");
        }
        if (fs::is_directory(fs::status(options.output, ec))) {
            return failFile(file, options.output + " is a folder");
        }
    } else {
        folder = absolute(options.outputDir.empty() ? "." : options.outputDir);
    }
    if (const std::string problem = prepareFolder(folder); !problem.empty()) {
        return fail(problem);
    }

    const bool csv = options.format == "csv";
    MemoryTaskStore store;
    MemoryTaskStore::Row row;
    row[TaskColumn::FileName] = fs::path(file).filename().string();
    row[TaskColumn::FileSize] = std::to_string(fs::file_size(file, ec));
    row[TaskColumn::PageCount] = std::to_string(pageCount);
    row[TaskColumn::PageRange] = options.pages;
    row[TaskColumn::Format] = csv ? "txt" : "xlsx";
    row[TaskColumn::Status] = kStatusReady;
    row[TaskColumn::File] = absolute(file);
    row[TaskColumn::pwd] = password;
    row[TaskColumn::pagerangelegal] = options.pages;
    row[TaskColumn::taskid] = "1";
    store.addRow(row);
    password.assign(password.size(), '\0');

    RunControl control;
    control.setRunOutputFolder(folder);
    ConversionRun run;
    run.tasks = &store;
    run.control = &control;
    const SettingsRecord prefs = preferences;
    run.preferences = [prefs] { return prefs; };
    std::string failure;
    run.taskFailed = [&failure](int, const std::string& reason) { failure = reason; };
    std::optional<ProgressBar> bar;
    if (terminal.progressBars && !options.quiet) {
        bar.emplace(err, row[TaskColumn::FileName]);
        run.pageDone = [&bar](int, int done, int total) { bar->update(done, total); };
    }

    currentRun = &control;
    if (interrupted) {
        control.stopRequested = 1;
    }
    runConversion(&run);
    currentRun = nullptr;
    if (bar) {
        bar->finish();
    }
    store.setCell(0, TaskColumn::pwd, std::string());

    const std::string outcome = store.cell(0, TaskColumn::Status);
    if (outcome == kStatusReady) {
        return failFile(file, "interrupted; no output written");
    }
    if (outcome != kStatusSuccess) {
        return failFile(file, failure.empty() ? "the conversion failed" : failure);
    }
    std::string path = store.cell(0, TaskColumn::File_dst);
    if (!options.output.empty() && !placeOutput(file, path)) {
        return false;
    }
    if (!options.quiet) {
        out << path << '\n';
        out.flush();
    }
    if (options.open && terminal.openFile) {
        terminal.openFile(path);
    }
    return true;
}

const char* const usageText
    = "usage: sheetwright convert [options] FILE.pdf...\n"
      "\n"
      "Converts the text of each PDF into a spreadsheet: an .xlsx workbook with one\n"
      "worksheet per page, or a UTF-16 tab-separated .csv file. Outputs are named after the\n"
      "PDF with the date and time (report_20260328143005.xlsx) and never replace a file.\n"
      "\n"
      "  -f, --format xlsx|csv     output format (default xlsx; with --output, taken from\n"
      "                            its extension)\n"
      "  -p, --pages RANGE         pages to convert: \"All Pages\" (default) or numbers and\n"
      "                            spans such as 1,3-5\n"
      "  -d, --output-dir DIR      folder for the outputs (default: the current folder;\n"
      "                            made when missing)\n"
      "  -o, --output FILE         one input only: write exactly FILE\n"
      "      --force               with --output: replace FILE when it exists\n"
      "      --thousands comma|dot how numbers group their thousands: 1,234.5 or 1.234,5\n"
      "                            (default: the desktop preferences)\n"
      "      --password-file FILE  the password of encrypted PDFs is the first line of FILE;\n"
      "                            or set SHEETWRIGHT_PASSWORD; on a terminal you are asked\n"
      "      --open                open each written file with its program\n"
      "  -q, --quiet               print nothing but errors\n"
      "      --help                this text\n"
      "      --version             the program's version\n"
      "\n"
      "Written paths go to the standard output, one a line; a one-line reason for each\n"
      "file that failed goes to the standard error.\n"
      "exit status: 0 every file converted, 1 any file failed, 2 wrong command line\n";

} // namespace

const char* ConvertCommand::usage()
{
    return usageText;
}

void ConvertCommand::handleInterrupts()
{
    struct sigaction action { };
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: a password prompt ends on Ctrl-C
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

int ConvertCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const auto usageError = [&err](const std::string& message) {
        err << kCommand << message << "\n(sheetwright convert --help lists the options)\n";
        return static_cast<int>(exitUsage);
    };

    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        if (arg.rfind("--", 0) == 0) {
            const std::size_t equals = arg.find('=');
            if (equals != std::string::npos) {
                name = arg.substr(0, equals);
                value = arg.substr(equals + 1);
            }
        } else if (arg.size() > 2) {
            name = arg.substr(0, 2); // -fcsv
            value = arg.substr(2);
        }

        if (name == "--password" || name == "-P") {
            return usageError("a password is never given as an argument (other users can "
                              "see a program's arguments); use --password-file FILE or "
                              "SHEETWRIGHT_PASSWORD");
        }
        const bool isFlag = name == "--force" || name == "--open" || name == "-q"
            || name == "--quiet" || name == "--help" || name == "-h" || name == "--version";
        if (isFlag) {
            if (value) {
                return usageError(name + " takes no value");
            }
            if (name == "--help" || name == "-h") {
                out << usageText;
                return exitOk;
            }
            if (name == "--version") {
                out << "sheetwright " << SHEETWRIGHT_VERSION << '\n';
                return exitOk;
            }
            if (name == "--force") {
                options.force = true;
            } else if (name == "--open") {
                options.open = true;
            } else {
                options.quiet = true;
            }
            continue;
        }
        const bool takesValue = name == "-f" || name == "--format" || name == "-p"
            || name == "--pages" || name == "-d" || name == "--output-dir" || name == "-o"
            || name == "--output" || name == "--thousands" || name == "--password-file";
        if (!takesValue) {
            return usageError("unknown option '" + name + "'");
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                return usageError(name + " needs a value");
            }
            value = args[++i];
        }
        if (name == "-f" || name == "--format") {
            if (*value != "xlsx" && *value != "csv") {
                return usageError("unknown format '" + *value + "' (xlsx or csv)");
            }
            options.format = *value;
        } else if (name == "-p" || name == "--pages") {
            if (impossibleRange(*value)) {
                return usageError("'" + *value
                    + "' is not a page range (\"All Pages\", or numbers and spans such as "
                      "1,3-5)");
            }
            options.pages = *value;
        } else if (name == "-d" || name == "--output-dir") {
            options.outputDir = *value;
        } else if (name == "-o" || name == "--output") {
            options.output = *value;
        } else if (name == "--thousands") {
            if (*value != "comma" && *value != "dot") {
                return usageError("--thousands takes comma or dot, not '" + *value + "'");
            }
            options.thousands = *value == "dot" ? 1 : 0;
        } else {
            options.passwordFile = *value;
        }
    }

    if (options.files.empty()) {
        return usageError("no PDF file given");
    }
    if (!options.output.empty()) {
        if (options.files.size() > 1) {
            return usageError("--output names one file; give one PDF or use --output-dir");
        }
        if (!options.outputDir.empty()) {
            return usageError("--output and --output-dir do not go together");
        }
        if (options.format.empty()) {
            options.format = endsWith(options.output, ".csv") ? "csv" : "xlsx";
        }
    } else if (options.force) {
        return usageError("--force goes with --output");
    }
    if (options.format.empty()) {
        options.format = "xlsx";
    }

    Batch batch(options, terminal, out, err);
    if (!batch.prepare()) {
        return exitFailure;
    }
    bool allConverted = true;
    for (const std::string& file : options.files) {
        if (interrupted) {
            err << kCommand << "interrupted; " << file << " and the files after it were not "
                << "converted\n";
            return exitFailure;
        }
        if (!batch.convert(file)) {
            allConverted = false;
        }
    }
    return allConverted ? exitOk : exitFailure;
}

} // namespace sw
