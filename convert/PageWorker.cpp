#include "convert/PageWorker.h"

#include "convert/ConversionJob.h"
#include "convert/FailureReason.h"
#include "convert/PageRelay.h"
#include "convert/RelaySink.h"
#include "foundation/LxLog.h"
#include "foundation/ProgramFolder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace sw {

namespace {

// Workbook pages kept for their verdicts before the worker waits: a page that takes longer
// than its neighbours holds the verdicts of the pages after it back.
constexpr std::size_t kMostKept = 4;

class Worker final : public EvidenceChain {
public:
    explicit Worker(int fd)
        : channel(FileDescriptor(fd))
    {
    }
    ~Worker() override
    {
        ::shutdown(channel.fd(), SHUT_RDWR); // ends the reader's wait
        if (reader.joinable()) {
            reader.join();
        }
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    int run();

    void logWaits() const
    {
        const auto ms = [](std::chrono::steady_clock::duration d) {
            return static_cast<long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
        };
        logMessage(kLogDebug,
            "Page worker %d waited %ld ms for evidence, %ld ms for verdicts, %ld ms for "
            "pages\n",
            static_cast<int>(::getpid()), ms(evidenceWait), ms(verdictWait), ms(orderWait));
    }

    bool awaitEvidence(int page, EvidenceState& evidence) override
    {
        const auto t0 = std::chrono::steady_clock::now();
        waitFor([&] { return evidenceFor.contains(page); });
        evidenceWait += std::chrono::steady_clock::now() - t0;
        const auto found = evidenceFor.find(page);
        if (found == evidenceFor.end()) {
            return false; // stopped
        }
        evidence = found->second;
        return true;
    }

    void handOn(int page, const EvidenceState& evidence) override
    {
        if (!convertingAgain) {
            channel.send(RelayType::Evidence, encode(EvidenceNote {page, evidence}));
        }
    }

private:
    // The reader thread: every message into the inbox; a stop, or the channel's end, also
    // into the stop flag at once, which the page in hand sees.
    void read()
    {
        while (true) {
            const bool open = channel.read(true);
            std::deque<RelayMessage> arrived;
            while (std::optional<RelayMessage> message = channel.next()) {
                if (message->type == RelayType::Stop) {
                    stop = true;
                }
                arrived.push_back(std::move(*message));
            }
            if (!open) {
                stop = true;
            }
            {
                const std::lock_guard<std::mutex> guard(lock);
                for (RelayMessage& message : arrived) {
                    inbox.push_back(std::move(message));
                }
                ended = !open;
            }
            changed.notify_all();
            if (!open) {
                return;
            }
        }
    }

    // Handles the messages that came until done() holds or the worker is to stop.
    template <typename Done> void waitFor(Done done)
    {
        while (true) {
            std::deque<RelayMessage> taken;
            {
                const std::lock_guard<std::mutex> guard(lock);
                taken.swap(inbox);
            }
            for (RelayMessage& message : taken) {
                handle(message);
            }
            if (done() || stop) {
                return;
            }
            std::unique_lock<std::mutex> guard(lock);
            changed.wait(guard, [&] { return !inbox.empty() || ended || stop; });
        }
    }

    // Keeps what a message says; acting on it is the main loop's.
    void handle(const RelayMessage& message)
    {
        bool parsed = true;
        switch (message.type) {
        case RelayType::Setup:
            parsed = decode(message.body, setup.emplace());
            break;
        case RelayType::Page: {
            PageOrder order;
            parsed = decode(message.body, order);
            if (order.evidence) {
                evidenceFor[order.page] = *order.evidence;
            }
            orders.push_back(order);
            asked = false;
            break;
        }
        case RelayType::Evidence: {
            EvidenceNote note;
            parsed = decode(message.body, note);
            evidenceFor[note.page] = note.evidence;
            break;
        }
        case RelayType::Verdict: {
            Verdict verdict;
            parsed = decode(message.body, verdict);
            verdicts[verdict.page] = verdict;
            break;
        }
        case RelayType::Styles:
            parsed = decode(message.body, filed.emplace_back());
            break;
        default:
            stop = true; // Stop, or nothing a worker takes
            break;
        }
        if (!parsed) {
            stop = true;
        }
    }

    bool fail(int page, const std::string& reason)
    {
        channel.send(RelayType::Failed, encode(FailedPage {page, reason}));
        stop = true;
        return false;
    }

    bool setUp();
    bool convert(const PageOrder& order);
    bool settle(const Verdict& verdict);

    RelayChannel channel;
    std::thread reader;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<RelayMessage> inbox;
    bool ended = false;
    std::atomic<bool> stop {false};

    std::optional<RelaySetup> setup;
    std::deque<PageOrder> orders;
    std::map<int, EvidenceState> evidenceFor; // the evidence before each page, until it is done
    std::map<int, Verdict> verdicts;
    std::vector<StyleAppends> filed; // records the workbook filed, not yet in the copy
    std::map<int, int> sheetOf; // of the pages kept for their verdicts
    bool asked = false; // Ready sent, no page since
    bool convertingAgain = false;
    // Time spent waiting for the evidence of the page before, for a verdict with two pages
    // kept, and for a page to convert.
    std::chrono::steady_clock::duration evidenceWait {};
    std::chrono::steady_clock::duration verdictWait {};
    std::chrono::steady_clock::duration orderWait {};

    ConversionJob job;
    RelaySink* sink = nullptr; // the job's
};

bool Worker::setUp()
{
    waitFor([&] { return setup.has_value(); });
    if (!setup) {
        return false;
    }
    job.setOcr(setup->ocr);
    job.setStopCheck([this] { return stop.load(); });
    const IoStatus opened = job.open(setup->pdfPath, setup->password);
    std::fill(setup->password.begin(), setup->password.end(), '\0');
    if (!opened) {
        return fail(0, reasonOf(opened.error()));
    }
    std::error_code ignored; // a folder that cannot be made shows when a piece is written
    std::filesystem::create_directories(setup->packageFolder, ignored);
    OutputRequest request;
    request.format = setup->format;
    request.thousands = setup->thousands;
    const SinkMaker relay = [this](LxExcelManager& manager) {
        auto made = std::make_unique<RelaySink>(
            setup->format, manager, setup->packageFolder,
            [this](const PageReport& report) {
                return channel.send(RelayType::Report, encode(report));
            },
            [this](int page) {
                const std::vector<int>& unread = job.unreadScans();
                return std::find(unread.begin(), unread.end(), page) != unread.end();
            });
        sink = made.get();
        return std::unique_ptr<OutputSink>(std::move(made));
    };
    if (const IoStatus begun = job.begin(request, relay); !begun) {
        return fail(0, reasonOf(begun.error()));
    }
    job.setEvidenceChain(this);
    // A workbook page may have to be converted again: its capture stays until its verdict.
    job.keepConvertedPages(setup->format == OutputFormat::Workbook);
    return true;
}

bool Worker::convert(const PageOrder& order)
{
    sink->beginPage(filed);
    // Pages read ahead for the evidence that are not this worker's any more go.
    job.forgetKeptPages([&](int page) { return page < order.page && !sheetOf.contains(page); });
    if (const IoStatus converted = job.convertPage(order.page, order.sheet); !converted) {
        return fail(order.page, reasonOf(converted.error()));
    }
    if (job.pageCancelled()) {
        stop = true;
        return false;
    }
    if (sink->keeps(order.page)) {
        sheetOf[order.page] = order.sheet;
    } else {
        evidenceFor.erase(order.page);
        job.forgetKeptPages([&](int page) { return page == order.page; });
    }
    return true;
}

bool Worker::settle(const Verdict& verdict)
{
    const int page = verdict.page;
    if (verdict.again) {
        // The workbook as the page's turn finds it is the copy now (its records came first).
        sink->beginPage(filed);
        convertingAgain = true;
        const IoStatus converted = job.convertPage(page, sheetOf[page]);
        convertingAgain = false;
        if (!converted) {
            return fail(page, reasonOf(converted.error()));
        }
        if (job.pageCancelled()) {
            stop = true;
            return false;
        }
        return true; // its report went again; the verdict follows
    }
    const IoResult<DeflatedPart> written = sink->writeKept(verdict);
    if (!written) {
        return fail(page, reasonOf(written.error()));
    }
    sheetOf.erase(page);
    evidenceFor.erase(page);
    job.forgetKeptPages([&](int kept) { return kept == page; });
    return channel.send(RelayType::Written, encode(WrittenPage {page, written.value()}));
}

int Worker::run()
{
    reader = std::thread(&Worker::read, this);
    if (!setUp()) {
        return 1;
    }
    while (!stop) {
        if (!asked && orders.empty() && sheetOf.size() < kMostKept) {
            asked = channel.send(RelayType::Ready);
        }
        const auto t0 = std::chrono::steady_clock::now();
        waitFor([&] {
            return !orders.empty()
                || std::any_of(sheetOf.begin(), sheetOf.end(),
                    [&](const auto& kept) { return verdicts.contains(kept.first); });
        });
        (sheetOf.size() >= kMostKept ? verdictWait : orderWait)
            += std::chrono::steady_clock::now() - t0;
        // Verdicts come in page order: the oldest kept page first.
        while (!stop && !sheetOf.empty() && verdicts.contains(sheetOf.begin()->first)) {
            const Verdict verdict = verdicts[sheetOf.begin()->first];
            verdicts.erase(verdict.page);
            settle(verdict);
        }
        if (!stop && !orders.empty()) {
            const PageOrder order = orders.front();
            orders.pop_front();
            convert(order);
        }
    }
    return 0;
}

} // namespace

PageWorkerSettings defaultPageWorkers()
{
    PageWorkerSettings settings;
    std::error_code ec;
    const std::filesystem::path folder = programFolder(ec);
    if (!ec) {
        settings.program = (folder / "sheetwright").string();
    }
    cpu_set_t cores;
    CPU_ZERO(&cores);
    settings.workers = ::sched_getaffinity(0, sizeof cores, &cores) == 0
        ? std::max(1, CPU_COUNT(&cores))
        : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    return settings;
}

int runPageWorker(int channel, int parentProcess)
{
    // The conversion that started this process stops it: a terminal's Ctrl-C is for that one.
    ::signal(SIGINT, SIG_IGN);
    ::signal(SIGHUP, SIG_IGN);
    ::signal(SIGPIPE, SIG_IGN);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parentProcess) {
        return 1; // the parent ended before this process could follow it
    }
    Worker worker(channel);
    const int code = worker.run();
    worker.logWaits();
    return code;
}

} // namespace sw
