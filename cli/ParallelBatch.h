#pragma once

// ParallelBatch: converts the files of one `convert` command at once, up to --jobs at a
// time, each in a child process of its own: a copy of this process (fork, without a new
// program, so a child does not load the libraries again) that converts that one file as
// ConvertBatch would and ends. The PDF library keeps global state per process, so files
// never share one. This process must have one thread (it converts nothing itself).
//
// What a child prints is kept and written whole, file by file in the order the files were
// given: its progress line (the last state of its bar), then its output path on out or its
// failure on err. On a terminal one line below shows the first unfinished file's progress.
// A password the terminal is asked for is asked here, one file at a time, and the child
// that converts the file starts with it. A signal (Ctrl-C) reaches every child, which stops after
// its current page and removes its work folder; no further child starts. Lives on the thread
// that runs the command.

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

    // What a child does: converts the file, writing on its standard output and error.
    // Returns its exit status.
    int convertInChild(const std::string& file, const std::string& password) const;
    void start(Slot& slot);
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
    std::size_t liveLength = 0;
};

} // namespace sw
