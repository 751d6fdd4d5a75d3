#pragma once

// ParallelBatch: converts the files of one `convert` command at once, up to --jobs at a
// time, in worker processes: copies of this process (fork, without a new program, so a
// worker does not load the libraries again) that each convert file after file as
// ConvertBatch would, taking the next file when they finish one, until none is left. The
// PDF library keeps global state per process, so files converted at the same time never
// share one; a worker pays for its start, its caches and its end once, not once a file.
//
// What a worker prints for a file is kept and written whole, file by file in the order the
// files were given: its progress line (the last state of its bar), then its output path on
// out or its failure on err. On a terminal one line below shows the first unfinished file's
// progress. A password the terminal is asked for is asked here, one file at a time, and
// goes to the worker with its file. A signal (Ctrl-C) reaches every worker, which stops after
// its current page and removes its work folder; no further file starts. A worker that ends
// without finishing its file fails that file alone; another worker takes the files left.
// Lives on the thread that runs the command.

#include "cli/ConvertCommand.h"
#include "cli/ConvertOptions.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace sw {

class ConvertBatch;

class ParallelBatch {
public:
    // prompts asks for passwords (ConvertBatch::openDocument) and must be prepared.
    ParallelBatch(const ConvertOptions& options, const ConvertCommand::Terminal& terminal,
        ConvertBatch& prompts, std::ostream& out, std::ostream& err);

    // Converts every file; returns the command's exit code (exitOk when every file
    // converted, exitFailure otherwise).
    int run(int jobs);

private:
    struct Slot;
    struct Worker;

    // What a worker does: converts the files it is sent, writing on its standard output and
    // error, and answers with each file's result. Returns its exit status.
    int serve(int channel, const std::vector<int>& notMine) const;
    // Starts a worker; "" on success, else why it could not start.
    std::string startWorker(std::vector<Worker>& workers);
    // Sends the slot's file to an idle worker, or fails the file when that cannot be done.
    void assign(Slot& slot, std::size_t index, Worker& worker);
    void readAnswers(Worker& worker, std::vector<Slot>& slots);
    // Writes the finished slots at the head of the list; false once one of them failed.
    bool writeFinished(std::vector<Slot>& slots, std::size_t& next);
    void drawLive(const std::vector<Slot>& slots, std::size_t head);
    void clearLive();

    const ConvertOptions& options;
    const ConvertCommand::Terminal& terminal;
    ConvertBatch& prompts;
    std::ostream& out;
    std::ostream& err;
    bool showBars = false;
    bool scansUnread = false; // a file written so far left scans empty
    std::size_t liveLength = 0;
};

} // namespace sw
