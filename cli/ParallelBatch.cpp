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
#include "foundation/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <ostream>
#include <poll.h>
#include <sys/socket.h>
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

constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

// Whole messages on a worker's channel (a socket pair: the parent sends without being ended by
// SIGPIPE when a worker is gone). A command: the file's index, the password's length, the
// password; an answer: the index and the exit status of that file's conversion.
// Repeats step (one send or read of at most the bytes left) until size bytes went through;
// false at the end of the channel or on an error.
template <typename Bytes, typename Step> bool transferAll(Bytes* data, std::size_t size, Step step)
{
    while (size > 0) {
        const ssize_t n = step(data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool sendAll(int fd, const char* data, std::size_t size)
{
    return transferAll(data, size,
        [fd](const char* at, std::size_t left) { return ::send(fd, at, left, MSG_NOSIGNAL); });
}

// Blocks until size bytes arrived.
bool receiveAll(int fd, char* data, std::size_t size)
{
    return transferAll(
        data, size, [fd](char* at, std::size_t left) { return ::read(fd, at, left); });
}

} // namespace

struct ParallelBatch::Slot {
    enum class State { waiting, running, finished, written };

    std::string file;
    State state = State::waiting;
    const ChildProcess* worker = nullptr; // the worker converting the file, while it runs
    std::string out; // what goes to out and err once it is this file's turn
    std::string err;
    bool ok = false;
    bool scansUnread = false; // converted, but scans were left empty

    // Takes what the worker printed for this file.
    void collect(ChildProcess& process)
    {
        process.readAvailable();
        out = process.takeOutput();
        err = lastDrawings(process.takeErrors());
    }

    void finish(bool succeeded, const std::string& reason)
    {
        worker = nullptr;
        if (!reason.empty()) {
            err += kCommand + file + ": " + reason + '\n';
        }
        ok = succeeded && reason.empty();
        state = State::finished;
    }
};

struct ParallelBatch::Worker {
    std::unique_ptr<ChildProcess> process;
    FileDescriptor channel; // this process's end; closed once the worker is to end
    std::string received; // answer bytes not yet a whole answer
    std::size_t slot = kNoSlot; // the file in hand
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

int ParallelBatch::serve(int channel, const std::vector<int>& notMine) const
{
    // Other workers' channels, and this worker's parent end, must not stay open here: a
    // worker ends when its channel reaches its end.
    for (const int fd : notMine) {
        ::close(fd);
    }
    DescriptorStream workerOut(STDOUT_FILENO);
    DescriptorStream workerErr(STDERR_FILENO);
    ConvertCommand::Terminal workerTerminal;
    workerTerminal.progressBars = showBars;
    workerTerminal.openFile = terminal.openFile;
    ConvertBatch batch(options, workerTerminal, workerOut, workerErr);
    const bool prepared = batch.prepare();
    while (true) {
        std::uint32_t command[2] = {0, 0};
        if (!receiveAll(channel, reinterpret_cast<char*>(command), sizeof command)) {
            return exitOk;
        }
        std::string password(command[1], '\0');
        if (command[0] >= options.files.size()
            || !receiveAll(channel, password.data(), password.size())) {
            return exitFailure;
        }
        if (!password.empty()) {
            batch.givePassword(password);
            password.assign(password.size(), '\0');
        }
        const bool converted = prepared && batch.convert(options.files[command[0]]);
        workerOut.flush();
        workerErr.flush();
        const std::int32_t answer[2] = {static_cast<std::int32_t>(command[0]),
            !converted                    ? exitFailure
                : batch.leftScansUnread() ? exitPagesUnread
                                          : exitOk};
        if (!sendAll(channel, reinterpret_cast<const char*>(answer), sizeof answer)
            || Interrupts::requested()) {
            return exitFailure;
        }
    }
}

std::string ParallelBatch::startWorker(std::vector<Worker>& workers)
{
    int ends[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return std::string("cannot make a channel: ") + std::strerror(errno);
    }
    FileDescriptor parentEnd(ends[0]);
    FileDescriptor workerEnd(ends[1]);
    std::vector<int> notMine = {parentEnd.get()};
    for (const Worker& worker : workers) {
        if (worker.channel.isOpen()) {
            notMine.push_back(worker.channel.get());
        }
    }
    // The copy would write what these streams hold again.
    out.flush();
    err.flush();
    std::cout.flush();
    std::cerr.flush();
    auto process = std::make_unique<ChildProcess>();
    std::string problem = process->startCopy([&] { return serve(workerEnd.get(), notMine); });
    workerEnd.close();
    if (!problem.empty()) {
        return problem;
    }
    ::fcntl(parentEnd.get(), F_SETFL, ::fcntl(parentEnd.get(), F_GETFL) | O_NONBLOCK);
    Worker& worker = workers.emplace_back();
    worker.process = std::move(process);
    worker.channel = std::move(parentEnd);
    return {};
}

void ParallelBatch::assign(Slot& slot, std::size_t index, Worker& worker)
{
    // A password the terminal must give is asked for here: workers have no terminal.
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
    std::string command(2 * sizeof(std::uint32_t), '\0');
    const std::uint32_t header[2]
        = {static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(password.size())};
    std::memcpy(command.data(), header, sizeof header);
    command += password;
    const bool sent = sendAll(worker.channel.get(), command.data(), command.size());
    password.assign(password.size(), '\0');
    command.assign(command.size(), '\0');
    if (!sent) {
        slot.finish(false, "the conversion could not be handed to a worker");
        worker.channel.close();
        return;
    }
    slot.worker = worker.process.get();
    slot.state = Slot::State::running;
    worker.slot = index;
}

void ParallelBatch::readAnswers(Worker& worker, std::vector<Slot>& slots)
{
    char buffer[256];
    while (worker.channel.isOpen()) {
        const ssize_t n = ::read(worker.channel.get(), buffer, sizeof buffer);
        if (n > 0) {
            worker.received.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break; // nothing more now (EAGAIN), or the worker is gone (seen by its pipes)
        }
    }
    std::int32_t answer[2] = {0, 0};
    while (worker.received.size() >= sizeof answer) {
        std::memcpy(answer, worker.received.data(), sizeof answer);
        worker.received.erase(0, sizeof answer);
        const auto index = static_cast<std::size_t>(answer[0]);
        if (index != worker.slot) {
            continue; // not the file in hand: nothing a worker of ours sends
        }
        // The file's output was written before its answer, so it is all in the pipes now.
        Slot& slot = slots[index];
        slot.collect(*worker.process);
        slot.scansUnread = answer[1] == exitPagesUnread;
        slot.finish(answer[1] == exitOk || slot.scansUnread, "");
        worker.slot = kNoSlot;
    }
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
        scansUnread = scansUnread || slot.scansUnread;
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
        const std::string& errors = slots[i].worker->errors();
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
    std::vector<Worker> workers;
    std::size_t nextToStart = 0;
    std::size_t nextToWrite = 0;
    bool allOk = true;
    bool signalPassedOn = false;
    while (true) {
        // The next files go to idle workers, and to new ones while fewer than jobs run.
        while (!Interrupts::requested() && nextToStart < slots.size()) {
            auto idle = std::find_if(workers.begin(), workers.end(),
                [](const Worker& w) { return w.channel.isOpen() && w.slot == kNoSlot; });
            if (idle == workers.end()) {
                if (workers.size() >= static_cast<std::size_t>(jobs)) {
                    break;
                }
                if (const std::string problem = startWorker(workers); !problem.empty()) {
                    slots[nextToStart++].finish(false, problem);
                    continue;
                }
                idle = workers.end() - 1;
            }
            assign(slots[nextToStart], nextToStart, *idle);
            ++nextToStart;
        }
        // A worker with nothing left to take ends.
        if (Interrupts::requested() || nextToStart == slots.size()) {
            for (Worker& worker : workers) {
                if (worker.slot == kNoSlot) {
                    worker.channel.close();
                }
            }
        }
        allOk = writeFinished(slots, nextToWrite) && allOk;
        if (workers.empty()) {
            break;
        }
        // The terminal's Ctrl-C reaches the workers itself; a signal sent to this process
        // alone is passed on.
        if (Interrupts::requested() && !signalPassedOn) {
            for (const Worker& worker : workers) {
                worker.process->signal(Interrupts::lastSignal());
            }
            signalPassedOn = true;
        }

        std::vector<pollfd> fds;
        for (const Worker& worker : workers) {
            worker.process->addPollFds(fds);
            if (worker.channel.isOpen()) {
                fds.push_back(pollfd {worker.channel.get(), POLLIN, 0});
            }
        }
        ::poll(fds.data(), fds.size(), kPollMilliseconds); // EINTR: a signal, seen above
        for (Worker& worker : workers) {
            readAnswers(worker, slots);
            worker.process->readAvailable();
            if (!worker.process->outputEnded()) {
                continue;
            }
            const int status = worker.process->wait();
            worker.channel.close();
            if (worker.slot == kNoSlot) {
                continue;
            }
            // The worker ended in the middle of a file: that file fails.
            Slot& slot = slots[worker.slot];
            worker.slot = kNoSlot;
            slot.collect(*worker.process);
            std::string reason = endReason(status);
            if (reason.empty() && slot.err.empty()) {
                reason = "the conversion failed (exit status " + std::to_string(WEXITSTATUS(status))
                    + ")";
            }
            slot.finish(false, reason);
        }
        std::erase_if(workers, [](const Worker& w) { return !w.process->running(); });
        drawLive(slots, nextToWrite);
    }
    clearLive();
    if (nextToStart < slots.size()) {
        err << kCommand << "interrupted; " << slots[nextToStart].file
            << " and the files after it were not converted\n";
        return exitFailure;
    }
    return !allOk ? exitFailure : scansUnread ? exitPagesUnread : exitOk;
}

} // namespace sw
