/*
 * Runs the convert command: run reads the options, turns a PDF on the standard input into a file,
 * shares the cores and memory out among the files converted at once, and hands the files to a
 * ConvertBatch or to a ParallelBatch that is given that batch. The order matters: the spooled copy
 * replaces - in the file list before the batch is built, and the batch is prepared before either
 * path converts anything. In the loop, a file that fails changes the exit code but does not stop
 * the files after it.
 */
#include "cli/ConvertCommand.h"

#include "cli/CommandLine.h"
#include "cli/ConvertBatch.h"
#include "cli/ConvertOptions.h"
#include "cli/Interrupts.h"
#include "cli/ParallelBatch.h"
#include "cli/PrivateFolder.h"
#include "ocr/OcrReaders.h"

#include <algorithm>
#include <ostream>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace sw {

int ConvertCommand::coreCount()
{
    // The affinity mask counts the cores this process is allowed to use, which taskset can make
    // fewer than the machine has: 4 allowed of 16 gives 4.
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0) {
        return CPU_COUNT(&cores);
    }
    // hardware_concurrency may return 0 when the count is unknown; the result stays at 1 or more
    // because it also serves as the number of jobs.
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

std::string ConvertCommand::spoolStandardInput(
    const ConvertOptions& options, PrivateFolder& spool, std::string& path) const
{
    if (const IoStatus made = spool.make(); !made) {
        return "cannot make a folder for the standard input: " + made.error().path
            + made.error().causeSuffix();
    }
    PrivateFolder::Refusal refusal = PrivateFolder::Refusal::none;
    const IoResult<std::string> spooled
        = spool.spoolPdf(terminal.standardInput, "stdin.pdf", options.stdinLimit, refusal);
    switch (refusal) {
    case PrivateFolder::Refusal::notPdf:
        return "not a PDF file";
    case PrivateFolder::Refusal::tooLarge:
        return "the standard input holds more than " + ConvertOptions::sizeText(options.stdinLimit)
            + " (--stdin-limit); give a larger limit, or the PDF's file name instead of -";
    case PrivateFolder::Refusal::interrupted:
        return "interrupted; no output written";
    case PrivateFolder::Refusal::none:
        break;
    }
    if (!spooled) {
        const IoError& error = spooled.error();
        // The path in the error tells the two sides of the copy apart: this fixed name means the
        // read failed, another path means the copy could not be kept there.
        return error.path == "the standard input"
            ? "cannot read the standard input" + error.causeSuffix()
            : "cannot keep the standard input in " + error.path + error.causeSuffix();
    }
    path = spooled.value();
    return {};
}

int ConvertCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    ConvertOptions options;
    if (const std::optional<int> code = ConvertOptions::parse(args, options, out, err)) {
        return *code;
    }
    // What a run killed while it spooled or wrote into a stream left behind goes now, whatever
    // this run reads and writes.
    PrivateFolder::removeAbandonedOnce();
    // The PDF on the standard input becomes a file, which the PDF library needs (it seeks).
    PrivateFolder spool;
    std::string spooled;
    if (const auto dash = std::find(options.files.begin(), options.files.end(), "-");
        dash != options.files.end()) {
        // Without this test the run would sit waiting for a PDF to be typed.
        if (::isatty(terminal.standardInput) == 1) {
            err << "sheetwright convert: - reads a PDF from the standard input, which is a "
                   "terminal\n(sheetwright convert --help lists the options)\n";
            return exitUsage;
        }
        const std::string problem = spoolStandardInput(options, spool, spooled);
        if (!problem.empty()) {
            err << "sheetwright convert: -: " << problem << '\n';
            return exitFailure;
        }
        *dash = spooled;
    }
    const int jobs = options.jobs > 0 ? options.jobs : coreCount();
    // OCR reads pages on the cores and in the memory the files at once leave it.
    const int filesAtOnce = std::max(1, std::min(jobs, static_cast<int>(options.files.size())));
    // With 8 cores, 3 files and no --jobs, 3 files convert at once, so each gets 8 / 3 = 2 cores
    // and a third of the memory as its OCR budget.
    options.ocrThreads = OcrReaders::forBudget(coreCount() / filesAtOnce,
        OcrReaders::availableMemory() / static_cast<unsigned>(filesAtOnce));
    // One file alone is split over the jobs by its pages.
    if (options.files.size() == 1 && terminal.childProcesses
        && !terminal.pageWorkerProgram.empty()) {
        options.pageWorkers = jobs;
    }
    ConvertBatch batch(options, terminal, out, err);
    batch.nameStandardInput(spooled);
    if (!batch.prepare()) {
        return exitFailure;
    }
    // A single file goes through the loop below even with many jobs, since its pages are split
    // instead.
    if (jobs > 1 && options.files.size() > 1 && terminal.childProcesses) {
        return ParallelBatch(options, terminal, batch, out, err).run(jobs);
    }
    bool allConverted = true;
    bool scansUnread = false;
    for (const std::string& file : options.files) {
        if (Interrupts::requested()) {
            err << "sheetwright convert: interrupted; " << file
                << " and the files after it were not converted\n";
            return exitFailure;
        }
        if (!batch.convert(file)) {
            allConverted = false;
        }
        scansUnread = scansUnread || batch.leftScansUnread();
    }
    // A failed file outranks scans left empty: exitPagesUnread is returned only when every file
    // converted.
    return !allConverted ? exitFailure : scansUnread ? exitPagesUnread : exitOk;
}

} // namespace sw
