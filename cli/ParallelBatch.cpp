#include "cli/ParallelBatch.h"

#include "cli/ChildProcess.h"
#include "cli/CommandLine.h"
#include "cli/ConvertBatch.h"
#include "cli/DescriptorStream.h"
#include "cli/InputFile.h"
#include "cli/Interrupts.h"
#include "convert/PdfDocument.h"
#include "convert/PdfLibrary.h"
#include "convert/PdfProbe.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <memory>
#include <ostream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sw {

namespace {

constexpr const char* kCommand = "sheetwright convert: ";
constexpr int kPollMilliseconds = 100;

// A child's standard error with each progress bar reduced to its last drawing: within each
// line only what follows the last '\r' stays, without the spaces that blanked a longer one.
std::string lastDrawings(const std::string& text)
{
    std::string result;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool ended = end != std::string::npos;
        if (!ended) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        const std::size_t redraw = line.rfind('\r');
        if (redraw != std::string::npos) {
            line.erase(0, redraw + 1);
            line.erase(line.find_last_not_of(' ') + 1);
        }
        result += line;
        if (ended) {
            result += '\n';
        }
        start = end + 1;
    }
    return result;
}

// What a child's end says beyond its own words: "" for an exit (its reason is on its
// standard error), or a reason for a child ended by a signal.
std::string endReason(int status)
{
    if (status == -1) {
        return "the conversion could not be waited for";
    }
    if (!WIFSIGNALED(status)) {
        return {};
    }
    const int number = WTERMSIG(status);
    if (Interrupts::requested() && (number == SIGINT || number == SIGTERM || number == SIGHUP)) {
        return "interrupted; no output written";
    }
    return "the conversion ended on signal " + std::to_string(number) + " (" + ::strsignal(number)
        + ")";
}

} // namespace

struct ParallelBatch::Slot {
    enum class State { waiting, running, finished, written };

    std::string file;
    State state = State::waiting;
    std::unique_ptr<ChildProcess> child;
    std::string out; // what goes to out and err once it is this file's turn
    std::string err;
    bool ok = false;

    void finish(bool succeeded, const std::string& reason)
    {
        if (child) {
            out = child->output();
            err = lastDrawings(child->errors());
            child.reset();
        }
        if (!reason.empty()) {
            err += kCommand + file + ": " + reason + '\n';
        }
        ok = succeeded && reason.empty();
        state = State::finished;
    }
};

ParallelBatch::ParallelBatch(const ConvertOptions& given, const ConvertCommand::Terminal& user,
    ConvertBatch& asker, std::ostream& output, std::ostream& errors)
    : options(given)
    , terminal(user)
    , prompts(asker)
    , out(output)
    , err(errors)
    , showBars((user.progressBars || given.progress) && !given.quiet)
{
}

int ParallelBatch::convertInChild(const std::string& file, const std::string& password) const
{
    DescriptorStream childOut(STDOUT_FILENO);
    DescriptorStream childErr(STDERR_FILENO);
    ConvertCommand::Terminal childTerminal;
    childTerminal.progressBars = showBars;
    childTerminal.openFile = terminal.openFile;
    ConvertBatch batch(options, childTerminal, childOut, childErr);
    bool converted = batch.prepare();
    if (converted && !password.empty()) {
        batch.givePassword(password);
    }
    converted = converted && batch.convert(file);
    childOut.flush();
    childErr.flush();
    return converted ? exitOk : exitFailure;
}

void ParallelBatch::start(Slot& slot)
{
    // A password the terminal must give is asked for here: children have no terminal.
    std::string password;
    if (terminal.askPassword && !prompts.hasGivenPassword() && inputFileProblem(slot.file).empty()
        && probePdf(slot.file, "").errorCode == PdfDocument::errorEncrypted) {
        clearLive();
        int pageCount = 0;
        const std::string problem = prompts.openDocument(slot.file, password, pageCount);
        if (!problem.empty()) {
            slot.finish(false, problem);
            return;
        }
    }
    // The copy would write what these streams hold again.
    out.flush();
    err.flush();
    std::cout.flush();
    std::cerr.flush();
    slot.child = std::make_unique<ChildProcess>();
    const std::string problem
        = slot.child->startCopy([&] { return convertInChild(slot.file, password); });
    password.assign(password.size(), '\0');
    if (!problem.empty()) {
        slot.child.reset();
        slot.finish(false, problem);
        return;
    }
    slot.state = Slot::State::running;
}

bool ParallelBatch::writeFinished(std::vector<Slot>& slots, std::size_t& next)
{
    bool allOk = true;
    while (next < slots.size() && slots[next].state == Slot::State::finished) {
        Slot& slot = slots[next++];
        clearLive();
        err << slot.err;
        err.flush();
        out << slot.out;
        out.flush();
        slot.state = Slot::State::written;
        allOk = allOk && slot.ok;
    }
    return allOk;
}

void ParallelBatch::clearLive()
{
    if (liveLength > 0) {
        err << '\r' << std::string(liveLength, ' ') << '\r';
        err.flush();
        liveLength = 0;
    }
}

void ParallelBatch::drawLive(const std::vector<Slot>& slots, std::size_t head)
{
    if (!terminal.progressBars || options.quiet) {
        return;
    }
    std::string text;
    int others = 0;
    for (std::size_t i = head; i < slots.size(); ++i) {
        if (slots[i].state != Slot::State::running) {
            continue;
        }
        if (!text.empty()) {
            ++others;
            continue;
        }
        // The bar being drawn: the unfinished last line, from its last '\r' on (a line
        // without one is a message still arriving).
        const std::string& errors = slots[i].child->errors();
        const std::size_t lineStart = errors.rfind('\n');
        const std::size_t redraw = errors.rfind('\r');
        if (redraw == std::string::npos || (lineStart != std::string::npos && redraw < lineStart)) {
            continue;
        }
        text = errors.substr(redraw + 1);
        text.erase(text.find_last_not_of(' ') + 1);
    }
    if (text.empty()) {
        return;
    }
    if (others > 0) {
        text += "  (+" + std::to_string(others) + " more)";
    }
    err << '\r' << text;
    if (text.size() < liveLength) {
        err << std::string(liveLength - text.size(), ' ');
    }
    err.flush();
    liveLength = text.size();
}

int ParallelBatch::run(int jobs)
{
    // Set up once here, the copies start with it.
    PdfLibrary::ensureInitialized();
    std::vector<Slot> slots(options.files.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].file = options.files[i];
    }
    std::size_t nextToStart = 0;
    std::size_t nextToWrite = 0;
    bool allOk = true;
    bool signalPassedOn = false;
    while (true) {
        int running = 0;
        for (const Slot& slot : slots) {
            running += slot.state == Slot::State::running ? 1 : 0;
        }
        while (!Interrupts::requested() && running < jobs && nextToStart < slots.size()) {
            Slot& slot = slots[nextToStart++];
            start(slot);
            running += slot.state == Slot::State::running ? 1 : 0;
        }
        allOk = writeFinished(slots, nextToWrite) && allOk;
        if (running == 0) {
            break;
        }
        // The terminal's Ctrl-C reaches the children itself; a signal sent to this process
        // alone is passed on.
        if (Interrupts::requested() && !signalPassedOn) {
            for (const Slot& slot : slots) {
                if (slot.state == Slot::State::running) {
                    slot.child->signal(Interrupts::lastSignal());
                }
            }
            signalPassedOn = true;
        }

        std::vector<pollfd> fds;
        for (const Slot& slot : slots) {
            if (slot.state == Slot::State::running) {
                slot.child->addPollFds(fds);
            }
        }
        ::poll(fds.data(), fds.size(), kPollMilliseconds); // EINTR: a signal, seen above
        for (Slot& slot : slots) {
            if (slot.state != Slot::State::running) {
                continue;
            }
            slot.child->readAvailable();
            if (slot.child->outputEnded()) {
                const int status = slot.child->wait();
                const bool exitedWell
                    = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
                std::string reason = endReason(status);
                if (!exitedWell && reason.empty() && slot.child->errors().empty()) {
                    reason = "the conversion failed (exit status "
                        + std::to_string(WEXITSTATUS(status)) + ")";
                }
                slot.finish(exitedWell, reason);
            }
        }
        drawLive(slots, nextToWrite);
    }
    clearLive();
    if (nextToStart < slots.size()) {
        err << kCommand << "interrupted; " << slots[nextToStart].file
            << " and the files after it were not converted\n";
        return exitFailure;
    }
    return allOk ? exitOk : exitFailure;
}

} // namespace sw
