#include "convert/ConversionJob.h"

#include "convert/CaptureAhead.h"
#include "convert/FailureReason.h"
#include "convert/NumberEvidence.h"
#include "convert/OutputSink.h"
#include "convert/PageSource.h"
#include "convert/PdfDocument.h"
#include "convert/PdfLibrary.h"
#include "convert/PdfProbe.h"
#include "convert/SplitPages.h"
#include "convert/TextItemFactory.h"
#include "convert/TextOutputDev.h"
#include "foundation/LxArray.h"
#include "foundation/LxLog.h"
#include "foundation/LxPoolScope.h"
#include "foundation/LxRef.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "layout/PageAnalysis.h"
#include "ocr/OcrModule.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace sw {

static_assert(EvidenceState {}.readAheadLeft == NumberEvidence::kReadAheadPages);

struct ConversionJob::State {
    // The shared pool's owner for the job; first, so that it goes last, after everything
    // that may still autorelease.
    LxPoolScope pool;
    std::unique_ptr<PdfDocument> document;
    std::unique_ptr<TextOutputDev> device;
    // Where pages' text comes from (the OCR readers included); used by the capture thread:
    // goes after it.
    std::unique_ptr<PageSource> source;
    std::unique_ptr<CaptureAhead> ahead; // uses the document: goes before it
    std::vector<int> aheadPages; // the page list ahead was given
    SourcedPage pageInHand; // what was captured (or read by OCR) of the page being converted
    // Pages captured before their turn (read ahead for the number evidence, or finished by
    // the capture thread when it had to stop), until their conversion takes them.
    std::map<int, SourcedPage> keptPages;
    OcrSettings ocr;
    std::function<bool()> stopRequested;
    bool pageCancelled = false;
    std::vector<int> unreadScans;
    std::string unreadBecause; // why scans were left unread with OCR on ("": OCR was off)
    std::string scanWarning; // the last page's, when it was a scan left unread
    LxRef<LxExcelManager> manager;
    NumberEvidence numberEvidence;
    PageItems pageItems; // empty: the captured strings
    std::unique_ptr<OutputSink> sink; // refers to the manager: goes before it
    bool finished = false; // the sink finished: destruction leaves its output
    std::string sourcePath;
    std::string password; // for page workers
    PageWorkerSettings pageWorkers;
    // The page workers, when the pages go to them; refers to the manager and the sink.
    std::unique_ptr<SplitPages> split;
    EvidenceChain* chain = nullptr; // a page worker's
    bool keepConverted = false;
};

void routePdfDiagnosticsToLog()
{
    static std::once_flag once;
    std::call_once(once, [] {
        PdfLibrary::setDiagnosticHandler([](const std::string& message) {
            const unsigned level
                = message.find("Syntax Warning") != std::string::npos ? kLogDebug : kLogError;
            logMessage(level, "%s\n", message.c_str());
        });
    });
}

ConversionJob::ConversionJob()
    : state(std::make_unique<State>())
{
    state->manager = LxRef<LxExcelManager>::adopt(new LxExcelManager());
}

ConversionJob::~ConversionJob()
{
    state->split.reset(); // the workers end before their output goes
    std::fill(state->password.begin(), state->password.end(), '\0');
    state->manager->readAhead = nullptr; // it refers to the document
    state->manager->stopRequested = nullptr;
    state->ahead.reset();
    state->document.reset();
    // The library's global parameters stay: they are process-wide (see PdfLibrary).
    state->device.reset();
    // An output not finished goes (with its work folders); a finished one's work folders go.
    state->sink.reset();
    state->manager.reset();
    // state->pool empties the pool as the state goes.
}

IoStatus ConversionJob::open(const std::string& sourcePath, const std::string& password)
{
    state->sourcePath = sourcePath;
    state->password = password;
    routePdfDiagnosticsToLog();
    state->document = std::make_unique<PdfDocument>(sourcePath, password);
    const PdfError error = state->document->errorCode();
    if (error != PdfError::errorNone) {
        state->document.reset();
        return IoError::because(
            openFailureReason(sourcePath, error, !password.empty()), sourcePath);
    }
    state->source = std::make_unique<PageSource>(state->ocr);
    state->device = std::make_unique<TextOutputDev>();
    if (!state->device->isOk()) {
        state->document.reset();
        return IoError::because("cannot set up the text capture", sourcePath);
    }
    return {};
}

IoStatus ConversionJob::started() const
{
    if (!state->document || !state->sink) {
        return IoError::because("the job was not started", state->sourcePath);
    }
    return {};
}

void ConversionJob::resetAnalysis(ThousandsMode thousands)
{
    // Every output starts from the same switches.
    LxExcelManager& manager = *state->manager;
    manager.thousandSeparator = thousands;
    manager.evidence.clear();
    manager.countPageClues = true;
    manager.forceLeft = 0;
    manager.recogniseNumbers = 1;
    manager.sharedStringCount = 0;
    state->pool.clean();
}

IoStatus ConversionJob::begin(const OutputRequest& output)
{
    return begin(output, {});
}

IoStatus ConversionJob::begin(const OutputRequest& output, const SinkMaker& sink)
{
    if (!state->document) {
        return IoError::because("the job was not started", state->sourcePath);
    }
    resetAnalysis(output.thousands);
    state->split.reset();
    state->sink.reset();
    state->finished = false;
    logMessage(kLogInfo, kLogInitialOk, state->sourcePath.c_str());
    const int workers = sink ? 1 : SplitPages::workersFor(output.pages, state->pageWorkers.workers);
    IoStatus begun;
    if (workers > 1) {
        begun = beginSplit(output, workers);
    }
    if (begun && !state->split) {
        state->sink = sink ? sink(*state->manager)
                           : makeSink(output.format, *state->manager, output.pageColumn);
        begun = state->sink->begin({state->sourcePath, output.pages, output.outputFolder});
    }
    if (!begun) {
        state->sink->abandon();
        state->sink.reset();
    }
    state->pool.clean();
    return begun;
}

IoStatus ConversionJob::beginSplit(const OutputRequest& output, int workers)
{
    state->sink = makeSink(output.format, *state->manager, output.pageColumn);
    SinkStart start {state->sourcePath, output.pages, output.outputFolder};
    start.relayed = true;
    if (IoStatus begun = state->sink->begin(start); !begun) {
        return begun;
    }
    RelaySetup setup;
    setup.pdfPath = state->sourcePath;
    setup.password = state->password;
    setup.format = output.format;
    setup.thousands = output.thousands;
    setup.ocr = state->ocr;
    // The cores OCR may use are shared among the workers.
    const int cores = state->ocr.threads > 0 ? state->ocr.threads : defaultPageWorkers().workers;
    setup.ocr.threads = std::max(1, cores / workers);
    setup.packageFolder = state->sink->relayFolder();
    IoResult<std::unique_ptr<SplitPages>> started = SplitPages::start(state->pageWorkers.program,
        workers, setup, output.pages, *state->manager,
        state->sink->analysis() == OutputSink::Analysis::Sheet, state->stopRequested);
    std::fill(setup.password.begin(), setup.password.end(), '\0');
    if (started) {
        state->split = std::move(started.value());
        return {};
    }
    // The pages are converted here instead.
    logMessage(kLogError, "%s: no page workers (%s); converting in one process\n",
        state->sourcePath.c_str(), reasonOf(started.error()).c_str());
    state->sink->abandon();
    state->sink.reset();
    return {};
}

void ConversionJob::setPageWorkers(PageWorkerSettings settings)
{
    state->pageWorkers = std::move(settings);
}

bool ConversionJob::splitsPages() const
{
    return state->split != nullptr;
}

void ConversionJob::setEvidenceChain(EvidenceChain* chain)
{
    state->chain = chain;
}

void ConversionJob::keepConvertedPages(bool on)
{
    state->keepConverted = on;
}

void ConversionJob::forgetKeptPages(const std::function<bool(int page)>& which)
{
    std::erase_if(state->keptPages, [&which](const auto& kept) { return which(kept.first); });
}

void ConversionJob::setPageItems(PageItems items)
{
    state->pageItems = std::move(items);
}

void ConversionJob::setOcr(const OcrSettings& settings)
{
    state->ocr = settings;
}

void ConversionJob::setStopCheck(std::function<bool()> stopRequested)
{
    state->stopRequested = std::move(stopRequested);
    state->manager->stopRequested = state->stopRequested; // the analysis asks between steps
}

bool ConversionJob::stopping() const
{
    return state->stopRequested && state->stopRequested();
}

bool ConversionJob::pageCancelled() const
{
    return state->pageCancelled;
}

const std::vector<int>& ConversionJob::unreadScans() const
{
    return state->unreadScans;
}

const std::string& ConversionJob::unreadBecause() const
{
    return state->unreadBecause;
}

void ConversionJob::leftUnread(int pageNumber, const std::string& because)
{
    state->unreadScans.push_back(pageNumber);
    const std::string page = "page " + std::to_string(pageNumber);
    if (because.empty()) {
        state->scanWarning = page + " has no text, only images; use --ocr auto";
    } else {
        state->unreadBecause = because;
        state->scanWarning = page + " could not be read by OCR: " + because;
    }
    logMessage(kLogError, "%s: %s\n", state->sourcePath.c_str(), state->scanWarning.c_str());
}

std::unique_ptr<CaptureAhead> ConversionJob::makeAhead(std::vector<int> pages)
{
    // Scans waiting for a reader stand in the queue: it holds as many as can be read at
    // once, and one more.
    const auto depth = static_cast<std::size_t>(std::max(2, state->source->readersAtOnce() + 1));
    return std::make_unique<CaptureAhead>(
        *state->document, std::move(pages), depth, state->source.get());
}

void ConversionJob::captureAhead(const std::vector<int>& pages)
{
    if (state->document && state->sink && !state->split) {
        state->ahead.reset();
        state->aheadPages = pages;
        state->ahead = makeAhead(pages);
    }
}

IoResult<const CapturedPage*> ConversionJob::capture(int pageNumber)
{
    state->pageCancelled = false;
    state->scanWarning.clear();
    SourcedPage& page = state->pageInHand;
    page = SourcedPage();
    const auto kept = state->keptPages.find(pageNumber);
    if (kept != state->keptPages.end()) {
        page = std::move(kept->second);
        state->keptPages.erase(kept);
    } else if (state->ahead && state->ahead->nextPage() == pageNumber) {
        state->ahead->next(page);
    } else {
        state->ahead.reset(); // the document is this thread's again
        state->device->clearCaptures();
        // A page that takes long to display stops within it when asked to.
        const auto abandon
            = [](void* job) { return static_cast<const ConversionJob*>(job)->stopping(); };
        state->document->displayPage(pageNumber, *state->device, abandon, this);
        page.capture.strings = state->device->takeCaptures();
        page.capture.shapes = state->device->takeShapes();
        page.capture.width = state->device->pageWidth();
        page.capture.height = state->device->pageHeight();
    }
    page.number = pageNumber;
    if (!page.prepared) {
        // A page captured early (for the number evidence) is decided now, while this thread
        // alone uses the document.
        if (state->ahead) {
            withDocument([&] { state->source->prepare(*state->document, page); });
        } else {
            state->source->prepare(*state->document, page);
        }
    }
    std::string failed;
    switch (state->source->finish(page, state->stopRequested, failed)) {
    case PageSource::Finished::Cancelled:
        state->pageCancelled = true;
        return static_cast<const CapturedPage*>(nullptr);
    case PageSource::Finished::Failed:
        return IoError::because(failed, state->sourcePath);
    case PageSource::Finished::Done:
        break;
    }
    if (page.kind == PageKind::UnreadScan) {
        leftUnread(pageNumber, page.unreadBecause);
    }
    return static_cast<const CapturedPage*>(&page.capture);
}

const CapturedPage* ConversionJob::captureEarly(int pageNumber)
{
    auto kept = state->keptPages.find(pageNumber);
    if (kept == state->keptPages.end()) {
        SourcedPage page;
        page.number = pageNumber;
        if (!state->document->capturePage(pageNumber, page.capture)) {
            return nullptr; // its conversion displays it again and gets what it can
        }
        kept = state->keptPages.emplace(pageNumber, std::move(page)).first;
    }
    return &kept->second.capture;
}

void ConversionJob::withDocument(const std::function<void()>& work)
{
    // The capture thread stops; the pages it has finished are kept, and it goes on with the
    // rest of the list afterwards, leaving out what is kept by then.
    std::vector<int> rest;
    if (state->ahead) {
        const auto next = std::find(
            state->aheadPages.begin(), state->aheadPages.end(), state->ahead->nextPage());
        rest.assign(next, state->aheadPages.end());
        for (CaptureAhead::Page& page : state->ahead->stopAndTakeReady()) {
            state->keptPages.emplace(page.number, std::move(page));
        }
        state->ahead.reset();
    }
    work();
    std::erase_if(rest, [&](int page) { return state->keptPages.contains(page); });
    if (!rest.empty()) {
        state->aheadPages = rest;
        state->ahead = makeAhead(std::move(rest));
    }
}

void ConversionJob::makeItems(int pageNumber, const CapturedPage& captured, LxExcelPage& page)
{
    if (state->pageItems) {
        state->pageItems(pageNumber, captured, page);
    } else {
        TextItemFactory::appendPage(captured, page);
    }
}

void ConversionJob::numberEvidenceBefore(int pageNumber)
{
    state->numberEvidence.beforePage(
        pageNumber, state->document->pageCount(), *state->manager,
        [this](int early, LxExcelPage& page) {
            const CapturedPage* captured = captureEarly(early);
            if (captured != nullptr) {
                makeItems(early, *captured, page);
            }
            return captured != nullptr;
        },
        [this](const std::function<void()>& work) { withDocument(work); });
}

IoStatus ConversionJob::convertPage(int pageNumber, int sheetNumber)
{
    SW_TRY(started());
    if (state->split) {
        return addWorkersPage(pageNumber);
    }
    OutputSink& sink = *state->sink;
    const bool wholeSheet = sink.analysis() == OutputSink::Analysis::Sheet;
    IoResult<const CapturedPage*> text = capture(pageNumber);
    SW_TRY(text);
    if (text.value() == nullptr) {
        return {}; // its reading was cancelled: the request ends the task, nothing is written
    }
    const CapturedPage& captured = *text.value();
    // A page worker's evidence comes from the pages before it, just before the page's clues.
    PageAnalysis::ClueTurn turn;
    if (wholeSheet && state->chain != nullptr) {
        turn.before = [this, pageNumber] {
            EvidenceState before;
            if (state->chain->awaitEvidence(pageNumber, before)) {
                state->manager->evidence.setCounts({before.commaNumbers, before.dotNumbers,
                    before.dayFirstDates, before.monthFirstDates});
                state->numberEvidence.setProgress({before.countedThrough, before.readAheadLeft});
            }
            numberEvidenceBefore(pageNumber);
        };
        turn.after = [this, pageNumber] {
            const LxDocumentEvidence::Counts counts = state->manager->evidence.counts();
            const NumberEvidence::Progress progress = state->numberEvidence.progress();
            state->chain->handOn(pageNumber,
                {counts.commaNumbers, counts.dotNumbers, counts.dayFirstDates,
                    counts.monthFirstDates, progress.countedThrough, progress.readAheadLeft});
        };
    } else if (wholeSheet) {
        numberEvidenceBefore(pageNumber);
    }
    logMessage(kLogDebug, kLogAnalyInfoOk);
    if (wholeSheet) {
        logMessage(kLogDebug, kLogStartConvert);
    }

    IoStatus added;
    {
        const LxRef<LxExcelPage> page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
        page->setUp("", state->manager.get());
        page->setSheetNumber(sheetNumber);
        makeItems(pageNumber, captured, *page);
        const bool hasItems = page->allRunText()->count() > 0;
        if (hasItems && wholeSheet) {
            PageAnalysis::buildSheet(*page, turn);
        } else if (hasItems) {
            PageAnalysis::numberItems(*page);
        } else if (turn.before) {
            turn.before(); // a page without text hands the evidence on as it is
            turn.after();
        }
        if (stopping()) {
            // The display or the analysis stopped within the page: it is unfinished and goes
            // to no output; the request ends the task.
            state->pageCancelled = true;
            page->releaseWorkLists();
            state->pool.clean();
            state->pageInHand = SourcedPage();
            return {};
        }
        added = sink.addPage(
            {pageNumber, sheetNumber, hasItems ? page.get() : nullptr, state->manager.get()});
        page->releaseWorkLists();
        state->pool.clean();
    }
    if (state->keepConverted) {
        state->keptPages.insert_or_assign(pageNumber, std::move(state->pageInHand));
    }
    state->pageInHand = SourcedPage();
    return added;
}

IoStatus ConversionJob::addWorkersPage(int pageNumber)
{
    state->pageCancelled = false;
    state->scanWarning.clear();
    IoResult<std::optional<RelayedPage>> done = state->split->awaitPage(pageNumber);
    SW_TRY(done);
    if (!done.value()) {
        state->pageCancelled = true; // stopped: the request ends the task
        return {};
    }
    const RelayedPage& page = *done.value();
    if (page.report.unreadScan) {
        // With OCR on, a worker leaves a scan unread only when it has no engine, and neither
        // has this process: the module's reason is the same here.
        leftUnread(pageNumber,
            state->ocr.mode != OcrMode::Never ? OcrModule::beside().problem : std::string());
    }
    return state->sink->addRelayedPage(page);
}

const std::string& ConversionJob::pageWarning() const
{
    static const std::string none;
    if (!state->scanWarning.empty()) {
        return state->scanWarning;
    }
    return state->sink ? state->sink->pageWarning() : none;
}

IoResult<std::string> ConversionJob::finish()
{
    state->pool.clean();
    SW_TRY(started());
    state->split.reset(); // every page is in: the workers end
    IoResult<std::string> finished = state->sink->finish();
    state->pool.clean();
    state->finished = finished.ok();
    if (finished) {
        logMessage(kLogInfo, kLogEndWork, finished.value().c_str(), state->sourcePath.c_str());
    }
    return finished;
}

IoResult<std::string> ConversionJob::finishPartial(std::string_view mark)
{
    state->pool.clean();
    SW_TRY(started());
    state->split.reset(); // the pages in the workers' hands are dropped
    IoResult<std::string> finished = state->sink->finishPartial(mark);
    state->pool.clean();
    state->finished = finished.ok();
    if (finished) {
        logMessage(kLogInfo, kLogEndWork, finished.value().c_str(), state->sourcePath.c_str());
    }
    return finished;
}

void ConversionJob::abandon()
{
    state->split.reset(); // before the work folders they write into go
    if (state->sink && !state->finished) {
        state->sink->abandon();
    }
    state->pool.clean();
}

} // namespace sw
