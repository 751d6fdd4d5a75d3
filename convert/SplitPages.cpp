#include "convert/SplitPages.h"

#include "foundation/LxLog.h"
#include "layout/LxExcelManager.h"
#include "layout/StyleSheetAppends.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace sw {

namespace {

constexpr int kPollMilliseconds = 50;
// Pages handed out ahead of the first one not yet handed over, per worker.
constexpr std::size_t kWindowPerWorker = 5;
// How long a stopped worker may take to end before it is killed.
constexpr auto kEndingTime = std::chrono::seconds(10);
constexpr int kChannelDescriptor = 3;

std::string endedHow(int status)
{
    if (WIFSIGNALED(status)) {
        const int number = WTERMSIG(status);
        return "a page worker ended on signal " + std::to_string(number) + " ("
            + ::strsignal(number) + ")";
    }
    return "a page worker ended (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
}

struct WorkerEnding {
    std::optional<int> status; // its wait status, when this wait reaped it
    bool killed = false; // it outlived the deadline
};

// Waits for a worker process to end, killing it once the deadline has passed; nothing when it
// was waited for already.
WorkerEnding awaitEnd(pid_t process, bool& waited, std::chrono::steady_clock::time_point deadline)
{
    WorkerEnding ending;
    while (!waited && process > 0) {
        int status = 0;
        const pid_t ended = ::waitpid(process, &status, WNOHANG);
        if (ended == process || (ended < 0 && errno != EINTR)) {
            waited = true;
            if (ended == process) {
                ending.status = status;
            }
        } else if (std::chrono::steady_clock::now() > deadline) {
            ::kill(process, SIGKILL);
            if (::waitpid(process, &status, 0) == process) {
                ending.status = status;
            }
            ending.killed = true;
            waited = true;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return ending;
}

} // namespace

struct SplitPages::Slot {
    std::optional<PageReport> report;
    std::optional<DeflatedPart> worksheet;
    bool placed = false; // its records and strings have their place in the workbook
    bool evidenceSent = false; // its worker has the evidence of the pages before it
    int worker = -1;
};

struct SplitPages::Worker {
    pid_t process = -1;
    RelayChannel channel;
    bool ready = false;
    bool waited = false;
    SheetMark copy; // what its copy of the style sheet holds, once it takes what was sent
};

int SplitPages::workersFor(const std::vector<int>& pages, int most)
{
    const auto pageCount = static_cast<int>(pages.size());
    // The workers' messages name pages: each page once, in ascending order, as page lists
    // come.
    if (pageCount < kFewestPages || most < 2
        || std::adjacent_find(pages.begin(), pages.end(), std::greater_equal<>()) != pages.end()) {
        return 1;
    }
    return std::clamp(pageCount / kPagesPerWorker, 1, most);
}

SplitPages::SplitPages(const RelaySetup& setup, const std::vector<int>& pageList,
    LxExcelManager& workbookState, bool sheet, std::function<bool()> stop)
    : workbookOutput(setup.format == OutputFormat::Workbook)
    , sheetAnalysis(sheet)
    , pages(pageList)
    , workbook(workbookState)
    , stopRequested(std::move(stop))
    , slots(pageList.size())
    , evidence(pageList.size())
{
}

IoResult<std::unique_ptr<SplitPages>> SplitPages::start(const std::string& program, int count,
    const RelaySetup& setup, const std::vector<int>& pages, LxExcelManager& workbook,
    bool sheetAnalysis, std::function<bool()> stopRequested)
{
    std::unique_ptr<SplitPages> split(
        new SplitPages(setup, pages, workbook, sheetAnalysis, std::move(stopRequested)));
    split->workers.reserve(static_cast<std::size_t>(count));
    const SheetMark mark = StyleSheetAppends::markOf(*workbook.styleSheet());
    const std::string body = encode(setup);
    for (int i = 0; i < count; ++i) {
        if (const std::string problem = split->spawn(program); !problem.empty()) {
            return IoError::because(problem);
        }
        Worker& worker = split->workers.back();
        worker.copy = mark;
        if (!worker.channel.send(RelayType::Setup, body)) {
            return IoError::because("a page worker could not be set up");
        }
    }
    return split;
}

std::string SplitPages::spawn(const std::string& program)
{
    int ends[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return std::string("cannot make a channel: ") + std::strerror(errno);
    }
    FileDescriptor ours(ends[0]);
    FileDescriptor theirs(ends[1]);
    if (theirs.get() == kChannelDescriptor) {
        // dup2 onto itself would leave it closed at exec.
        theirs = FileDescriptor(::fcntl(theirs.get(), F_DUPFD_CLOEXEC, kChannelDescriptor + 1));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, theirs.get(), kChannelDescriptor);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, kChannelDescriptor + 1);
    const std::string parent = std::to_string(::getpid());
    std::string name = "sheetwright";
    std::string command = "page-worker";
    std::string parentArgument = parent;
    char* argv[] = {name.data(), command.data(), parentArgument.data(), nullptr};
    pid_t process = -1;
    const int spawned = ::posix_spawn(&process, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return "cannot start " + program + ": " + std::strerror(spawned);
    }
    ::fcntl(ours.get(), F_SETFL, ::fcntl(ours.get(), F_GETFL) | O_NONBLOCK);
    Worker& worker = workers.emplace_back();
    worker.process = process;
    worker.channel = RelayChannel(std::move(ours));
    return {};
}

SplitPages::~SplitPages()
{
    stopWorkers();
    logMessage(kLogInfo, "%d page workers: %d of %d pages handed over, %d analysed again\n",
        static_cast<int>(workers.size()), static_cast<int>(nextToHand),
        static_cast<int>(pages.size()), pagesAgain);
}

void SplitPages::stopWorkers()
{
    for (Worker& worker : workers) {
        worker.channel.send(RelayType::Stop);
        worker.channel.close();
    }
    const auto deadline = std::chrono::steady_clock::now() + kEndingTime;
    for (Worker& worker : workers) {
        const WorkerEnding ending = awaitEnd(worker.process, worker.waited, deadline);
        if (ending.status && !ending.killed
            && !(WIFEXITED(*ending.status) && WEXITSTATUS(*ending.status) == 0)) {
            logMessage(kLogError, "page workers: %s\n", endedHow(*ending.status).c_str());
        }
    }
}

void SplitPages::workerLost(Worker& worker)
{
    worker.channel.close();
    // It left the channel; should it not end, it is killed after the ending time.
    const WorkerEnding ending
        = awaitEnd(worker.process, worker.waited, std::chrono::steady_clock::now() + kEndingTime);
    fail(ending.status ? endedHow(*ending.status) : "a page worker ended");
}

void SplitPages::fail(const std::string& reason)
{
    if (!failure) {
        failure = reason;
        logMessage(kLogError, "page workers: %s\n", reason.c_str());
    }
}

int SplitPages::workerOf(std::size_t index) const
{
    return slots[index].worker;
}

void SplitPages::assignPages()
{
    const std::size_t window = kWindowPerWorker * workers.size();
    for (std::size_t w = 0; w < workers.size(); ++w) {
        Worker& worker = workers[w];
        if (!worker.ready || nextToAssign >= pages.size() || nextToAssign - nextToHand >= window) {
            continue;
        }
        const std::size_t index = nextToAssign++;
        Slot& slot = slots[index];
        PageOrder order;
        order.page = pages[index];
        order.sheet = static_cast<std::int32_t>(index + 1);
        if (sheetAnalysis && index == 0) {
            order.evidence = EvidenceState {}; // as a job starts
        } else if (sheetAnalysis && evidence[index - 1]) {
            order.evidence = *evidence[index - 1];
        } // otherwise it follows when the page before hands it on
        slot.worker = static_cast<int>(w);
        slot.evidenceSent = order.evidence.has_value() || !sheetAnalysis;
        worker.ready = false;
        if (!worker.channel.send(RelayType::Page, encode(order))) {
            workerLost(worker); // its end of the channel is gone: say how it ended
        }
    }
}

void SplitPages::handle(Worker& worker, const RelayMessage& message)
{
    const auto indexOf = [this](std::int32_t page) -> std::optional<std::size_t> {
        const auto found = std::find(pages.begin(), pages.end(), page);
        if (found == pages.end()) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(found - pages.begin());
    };
    switch (message.type) {
    case RelayType::Ready:
        worker.ready = true;
        return;
    case RelayType::Evidence: {
        EvidenceNote note;
        const auto index = decode(message.body, note) ? indexOf(note.page) : std::nullopt;
        if (!index) {
            break;
        }
        evidence[*index] = note.evidence;
        const std::size_t next = *index + 1;
        if (next < slots.size() && slots[next].worker >= 0 && !slots[next].evidenceSent) {
            slots[next].evidenceSent = true;
            workers[static_cast<std::size_t>(slots[next].worker)].channel.send(
                RelayType::Evidence, encode(EvidenceNote {pages[next], note.evidence}));
        }
        return;
    }
    case RelayType::Report: {
        PageReport report;
        const auto index = decode(message.body, report) ? indexOf(report.page) : std::nullopt;
        if (!index) {
            break;
        }
        slots[*index].report = std::move(report);
        placeReports();
        return;
    }
    case RelayType::Written: {
        WrittenPage written;
        const auto index = decode(message.body, written) ? indexOf(written.page) : std::nullopt;
        if (!index) {
            break;
        }
        slots[*index].worksheet = written.worksheet;
        return;
    }
    case RelayType::Failed: {
        FailedPage failed;
        if (!decode(message.body, failed)) {
            break;
        }
        fail(failed.reason);
        return;
    }
    default:
        break;
    }
    fail("a page worker sent what no worker sends");
}

void SplitPages::sendRecords(Worker& worker)
{
    const LxExcelStyle& style = *workbook.styleSheet();
    const SheetMark now = StyleSheetAppends::markOf(style);
    if (now == worker.copy) {
        return;
    }
    worker.channel.send(RelayType::Styles, encode(StyleSheetAppends::since(style, worker.copy)));
    worker.copy = now;
}

void SplitPages::placeReports()
{
    while (nextToPlace < slots.size() && slots[nextToPlace].report) {
        Slot& slot = slots[nextToPlace];
        const PageReport& report = *slot.report;
        if (!workbookOutput || !report.hasItems) {
            slot.placed = true;
            ++nextToPlace;
            continue;
        }
        Worker& worker = workers[static_cast<std::size_t>(slot.worker)];
        LxExcelStyle& style = *workbook.styleSheet();
        const std::optional<StylePlacement> placement
            = StyleSheetAppends::placeAfter(style, report.styleBase, report.styles);
        if (!placement) {
            // Analysed again against the workbook as it is now: then it fits.
            sendRecords(worker);
            Verdict again;
            again.page = report.page;
            again.again = true;
            worker.channel.send(RelayType::Verdict, encode(again));
            slot.report.reset();
            ++pagesAgain;
            return;
        }
        StyleSheetAppends::append(style, report.styles, *placement);
        const Verdict verdict {report.page, false, *placement, stringOffset};
        stringOffset += report.stringCount;
        worker.channel.send(RelayType::Verdict, encode(verdict));
        slot.placed = true;
        ++nextToPlace;
        if (!report.styles.empty()) {
            for (Worker& each : workers) {
                sendRecords(each);
            }
        }
    }
}

void SplitPages::readWorkers(int waitMilliseconds)
{
    std::vector<pollfd> fds;
    for (const Worker& worker : workers) {
        if (worker.channel.isOpen()) {
            fds.push_back(pollfd {worker.channel.fd(), POLLIN, 0});
        }
    }
    ::poll(fds.data(), fds.size(), waitMilliseconds); // EINTR: a signal, seen by the caller
    for (Worker& worker : workers) {
        if (!worker.channel.isOpen()) {
            continue;
        }
        const bool open = worker.channel.read(false);
        while (std::optional<RelayMessage> message = worker.channel.next()) {
            handle(worker, *message);
        }
        if (!open) {
            workerLost(worker);
        }
    }
}

IoResult<std::optional<RelayedPage>> SplitPages::awaitPage(int page)
{
    if (nextToHand >= pages.size() || pages[nextToHand] != page) {
        return IoError::because("page " + std::to_string(page) + " is not the next of the list");
    }
    while (true) {
        if (failure) {
            stopWorkers();
            return IoError::because(*failure);
        }
        Slot& slot = slots[nextToHand];
        const bool made = slot.report && slot.placed
            && (!workbookOutput || !slot.report->hasItems || slot.worksheet);
        if (made) {
            RelayedPage handed {std::move(*slot.report), std::move(slot.worksheet)};
            slot = Slot();
            ++nextToHand;
            assignPages();
            return std::optional<RelayedPage>(std::move(handed));
        }
        if (stopRequested && stopRequested()) {
            stopWorkers();
            return std::optional<RelayedPage>();
        }
        assignPages();
        readWorkers(kPollMilliseconds);
    }
}

} // namespace sw
