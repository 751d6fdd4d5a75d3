/*
 * Converts PDFs one at a time for the convert command and reports each result on the two streams.
 * prepare comes first: it settles the password and the preferences that later calls share. convert
 * then takes a file through its checks, opens it, chooses the output folder, runs the conversion
 * as a table of one task and puts the result in its final place. The helpers return an empty
 * string on success and a reason otherwise, which convert prints before it returns false.
 */
#include "cli/ConvertBatch.h"

#include "cli/InputFile.h"
#include "cli/Interrupts.h"
#include "cli/PageRangeOption.h"
#include "cli/PasswordInput.h"
#include "cli/ProgressBar.h"
#include "convert/ConversionJob.h"
#include "convert/ConversionRun.h"
#include "convert/MemoryTaskStore.h"
#include "convert/OutputFormat.h"
#include "convert/OutputNames.h"
#include "convert/PdfDocument.h"
#include "convert/PdfProbe.h"
#include "convert/SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <unistd.h>

namespace sw {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCommand = "sheetwright convert: ";
constexpr int kPasswordAttempts = 3;

// Works on the text of the path, so the file need not exist and links are not followed: in /work,
// a/../b.pdf becomes /work/b.pdf. If the current folder cannot be found, the path comes back as
// given.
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
    // A folder that already exists is not an error here, so its permissions need the separate test
    // below. Making a file in a folder takes both write and search permission.
    fs::create_directories(folder, ec);
    if (ec) {
        return "cannot write to " + folder + ": " + ec.message();
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "cannot write to " + folder + ": " + std::strerror(errno);
    }
    return {};
}

} // namespace

ConvertBatch::ConvertBatch(const ConvertOptions& given, const ConvertCommand::Terminal& user,
    std::ostream& output, std::ostream& errors)
    : options(given)
    , terminal(user)
    , out(output)
    , err(errors)
{
}

// Returns false in every case, so a caller can report and leave in one statement. Input that was
// spooled to a file is named "-", not by the path of its copy.
bool ConvertBatch::failFile(const std::string& file, const std::string& reason)
{
    err << kCommand << (!spooledInput.empty() && file == spooledInput ? "-" : file) << ": "
        << reason << '\n';
    return false;
}

bool ConvertBatch::prepare()
{
    routePdfDiagnosticsToLog();
    // A password file wins over the environment, which is then not looked at. An unreadable file
    // ends the preparation rather than falling back to it.
    if (!options.passwordFile.empty()) {
        std::string password;
        std::string error;
        if (!PasswordInput::readFile(options.passwordFile, password, error)) {
            err << kCommand << error << '\n';
            return false;
        }
        givenPassword = password;
    } else {
        std::string password;
        if (PasswordInput::fromEnvironment(password)) {
            givenPassword = password;
        }
    }
    // The saved settings are loaded first and the options laid over them; the other way round, the
    // load would overwrite the options. An option that was not given leaves the saved value.
    SettingsFile::load(preferences);
    if (options.ocr) {
        preferences.OcrPages = *options.ocr;
    }
    if (!options.ocrLanguages.empty()) {
        preferences.OcrLanguages = options.ocrLanguages;
    }
    if (options.thousands) {
        preferences.ThousandSeparator = *options.thousands;
    }
    // The command line opens files itself (--open), after they have their final names.
    preferences.isopenfileafterconvert = 0;
    return true;
}

// Tries the file without a password first, so only an encrypted one uses the given password or
// asks. On success password holds the one that worked, empty if none was needed, and pageCount is
// above 0.
std::string ConvertBatch::openDocument(
    const std::string& file, std::string& password, int& pageCount)
{
    password.clear();
    PdfProbeResult probe = probePdf(file, password);
    if (probe.errorCode == PdfDocument::errorEncrypted) {
        // A password given in advance is tried once. If it is wrong there is no prompt, and the
        // error goes on to the general test below.
        if (givenPassword) {
            password = *givenPassword;
            probe = probePdf(file, password);
        } else if (terminal.askPassword) {
            for (int attempt = 0; attempt < kPasswordAttempts; ++attempt) {
                if (!terminal.askPassword("Password for " + file + ": ", password)) {
                    return "needs a password";
                }
                probe = probePdf(file, password);
                // Anything but a password error ends the asking, including another fault that only
                // shows once the file is unlocked.
                if (probe.errorCode != PdfDocument::errorEncrypted) {
                    break;
                }
                // The last wrong attempt prints nothing here, because the failure reason returned
                // below already reports it.
                if (attempt + 1 < kPasswordAttempts) {
                    err << kCommand << file << ": wrong password\n";
                }
            }
        } else {
            return "needs a password (give it with --password-file FILE or in "
                   "SHEETWRIGHT_PASSWORD)";
        }
    }
    if (probe.errorCode != PdfDocument::errorNone) {
        return openFailureReason(file, probe.errorCode, true);
    }
    if (probe.pageCount <= 0) {
        return "the PDF has no pages";
    }
    pageCount = probe.pageCount;
    return {};
}

std::string ConvertBatch::outputFolder(std::string& folder)
{
    if (options.output.empty()) {
        folder = absolute(options.outputDir.empty() ? "." : options.outputDir);
        return {};
    }
    // Decided before the conversion, so a target that is refused costs no work.
    if (std::string problem = target.decide(options.output, options.force); !problem.empty()) {
        return problem;
    }
    if (target.isStream()) {
        // A stream has no folder, so the run writes its file into a private one, and place copies
        // it out afterwards.
        outputScratch = std::make_unique<PrivateFolder>();
        if (const IoStatus made = outputScratch->make(); !made) {
            return "cannot make a folder for the output: " + made.error().path
                + made.error().causeSuffix();
        }
        folder = outputScratch->path();
        return {};
    }
    // Only the folder is taken from the path: for out/a.xlsx under /work it is /work/out. The file
    // gets its final name in place, after the run.
    folder = fs::path(absolute(options.output)).parent_path().string();
    return {};
}

// Describes the file as the single row of a task table, runs it, and reads the results back from
// that row. The return value is the status cell, path comes from File_dst, and failure is set only
// if the run reports a reason.
std::string ConvertBatch::runTask(const std::string& file, int pageCount, std::string& password,
    const std::string& folder, std::string& path, std::string& failure)
{
    std::error_code ec;
    MemoryTaskStore store;
    MemoryTaskStore::Row row;
    row[TaskColumn::FileName] = fs::path(file).filename().string();
    row[TaskColumn::FileSize] = std::to_string(fs::file_size(file, ec));
    row[TaskColumn::PageCount] = std::to_string(pageCount);
    row[TaskColumn::PageRange] = options.pages;
    row[TaskColumn::Format] = taskCellOf(options.format);
    row[TaskColumn::Status] = taskStatusCell(TaskStatus::Ready);
    row[TaskColumn::File] = absolute(file);
    row[TaskColumn::pwd] = password;
    row[TaskColumn::pagerangelegal] = options.pages;
    row[TaskColumn::taskid] = "1";
    store.addRow(row);
    // Overwrites the caller's password now that the task has it. The string keeps its length but
    // holds only zero bytes, so it cannot open the file again.
    password.assign(password.size(), '\0');

    RunControl control;
    control.setRunOutputFolder(folder);
    ConversionRun run;
    // The run only points to store and control, so both must live until runConversion returns.
    run.tasks = &store;
    run.control = &control;
    // The lambda holds its own copy of the preferences, and each call hands out another, so the
    // run cannot change those of the batch.
    run.preferences = [prefs = preferences] { return prefs; };
    run.csvPageColumn = options.pageColumn;
    run.ocrThreads = options.ocrThreads;
    run.pageWorkers = {terminal.pageWorkerProgram, options.pageWorkers};
    run.scansUnread = [this](int, int) { lastLeftScans = true; };
    run.taskFailed = [&failure](int, const std::string& reason) { failure = reason; };
    // Declared outside the test because both callbacks below refer to it; it stays empty when no
    // bar is wanted. The quiet option wins over a request for progress.
    std::optional<ProgressBar> bar;
    if ((terminal.progressBars || options.progress) && !options.quiet) {
        bar.emplace(err, row[TaskColumn::FileName]);
        run.pageDone = [&bar](int, int done, int total) { bar->update(done, total); };
    }

    run.pageWarning = [this, &file, &bar](int, const std::string& warning) {
        if (bar) {
            bar->finish(); // the warning takes a line of its own; the bar goes on below it
        }
        err << kCommand << file << ": " << warning << '\n';
    };

    // An interrupt reaches the run through control, so it is watched just for the length of the
    // run. It must be cleared before control goes out of scope, or a later signal would use a dead
    // object.
    Interrupts::watch(&control);
    runConversion(&run);
    Interrupts::watch(nullptr);
    if (bar) {
        bar->finish();
    }
    store.setCell(0, TaskColumn::pwd, std::string());
    path = store.cell(0, TaskColumn::File_dst);
    return store.cell(0, TaskColumn::Status);
}

// Goes from cheap checks to costly ones, so a bad file or page range is reported before a folder
// is made or a page converted.
bool ConvertBatch::convert(const std::string& file)
{
    if (const std::string problem = pdfInputProblem(file); !problem.empty()) {
        return failFile(file, problem);
    }
    std::string password;
    int pageCount = 0;
    if (const std::string problem = openDocument(file, password, pageCount); !problem.empty()) {
        return failFile(file, problem);
    }
    // Filled only to check the range against this document's page count. The task gets the range
    // as text.
    std::vector<int> pages;
    if (const std::string problem = pagesOfDocument(options.pages, pageCount, pages);
        !problem.empty()) {
        return failFile(file, problem);
    }
    std::string folder;
    if (const std::string problem = outputFolder(folder); !problem.empty()) {
        return failFile(file, problem);
    }
    if (const std::string problem = prepareFolder(folder); !problem.empty()) {
        err << kCommand << problem << '\n'; // about the folder, not the file
        return false;
    }

    std::string path;
    std::string failure;
    // The run only ever sets this flag, so a value left by the previous file has to be cleared
    // first.
    lastLeftScans = false;
    const std::string outcome = runTask(file, pageCount, password, folder, path, failure);
    const TaskStatus status = taskStatusOf(outcome);
    // Tested ahead of the general failure, as an interrupted run has a message of its own.
    if (status == TaskStatus::Cancelled) {
        return failFile(file, "interrupted; no output written");
    }
    if (status != TaskStatus::Done) {
        return failFile(file, failure.empty() ? "the conversion failed" : failure);
    }
    if (!options.output.empty()) {
        const std::string problem = target.place(path, out, terminal.standardOutput);
        if (target.isStream()) {
            // Dropped only after place has read the file in it. The next file makes a new folder.
            outputScratch.reset();
            return problem.empty() || failFile(file, problem); // no path: it may be the stream
        }
        if (!problem.empty()) {
            return failFile(file, problem);
        }
    }
    if (!options.quiet) {
        out << path << '\n';
        // Flushed for each file, so a program reading the paths gets each one as soon as its file
        // is ready.
        out.flush();
    }
    if (options.open && terminal.openFile) {
        // The file is written either way: the reason is a warning, not a failure.
        if (const std::string problem = terminal.openFile(path); !problem.empty()) {
            err << kCommand << "cannot open " << path << ": " << problem << '\n';
        }
    }
    return true;
}

} // namespace sw
