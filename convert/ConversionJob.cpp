#include "convert/ConversionJob.h"

#include "convert/CaptureAhead.h"
#include "convert/CellFile.h"
#include "convert/CsvOutput.h"
#include "convert/FailureReason.h"
#include "convert/NumberEvidence.h"
#include "convert/OutputNames.h"
#include "convert/PdfDocument.h"
#include "convert/PdfLibrary.h"
#include "convert/PdfProbe.h"
#include "convert/SheetCells.h"
#include "convert/TextItemFactory.h"
#include "convert/TextOutputDev.h"
#include "convert/WorkFolders.h"
#include "foundation/LxLog.h"
#include "foundation/LxPoolScope.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"
#include "foundation/Utf8.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelPageText.h"
#include "layout/LxExcelStyle.h"
#include "layout/PageAnalysis.h"
#include "xlsx/LxExcelPackage.h"
#include "xlsx/LxExcelSharedStrings.h"
#include "xlsx/LxExcelStyleWriter.h"
#include "xlsx/LxExcelWorksheetWriter.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <numeric>
#include <unistd.h>

namespace sw {

struct ConversionJob::State {
    // The shared pool's owner for the job; first, so that it goes last, after everything
    // that may still autorelease.
    LxPoolScope pool;
    std::unique_ptr<PdfDocument> document;
    std::unique_ptr<TextOutputDev> device;
    std::unique_ptr<CaptureAhead> ahead; // uses the document: goes before it
    std::vector<int> aheadPages; // the page list ahead was given
    CapturedPage pageInHand; // what was captured of the page being converted
    // Pages captured before their turn (read ahead for the number evidence, or finished by
    // the capture thread when it had to stop), until their conversion takes them.
    std::map<int, CapturedPage> keptPages;
    LxRef<LxExcelManager> manager;
    LxRef<LxExcelSharedStrings> sharedStrings;
    NumberEvidence numberEvidence;
    WorkFolders folders;
    bool workbook = false;
    bool partsWritable = true; // false once a part of the package could not be written
    bool closed = false; // writeClosingParts done
    bool foldersMade = false; // the work folders exist and go with the job
    IoStatus csvPrepared; // why the CSV job's work folder could not be made
    std::string csvWorkFile; // the CSV text while it grows, in the work folder
    std::unique_ptr<CellFile> cells; // a UTF-8 CSV or JSON Lines job's output
    int lastSheet = 0; // the highest sheet number converted so far
    int sheetCount = 0;
    std::string sourcePath;
    int currentPage = 1;
    int currentSheet = 1;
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
    state->sharedStrings = LxRef<LxExcelSharedStrings>::adopt(new LxExcelSharedStrings());
}

ConversionJob::~ConversionJob()
{
    state->manager->readAhead = nullptr; // it refers to the document
    state->ahead.reset();
    state->document.reset();
    // The library's global parameters stay: they are process-wide (see PdfLibrary).
    state->device.reset();
    // Ends a shared-strings part still open, before its folder goes.
    state->sharedStrings.reset();
    if (state->foldersMade) {
        state->folders.removeWorkFolders(); // with a CSV file not moved into place
    }
    state->manager.reset();
    // state->pool empties the pool as the state goes.
}

void ConversionJob::fail(std::string reason)
{
    failure = std::move(reason);
}

void ConversionJob::partFailed(const IoStatus& written)
{
    if (!written && state->partsWritable) {
        state->partsWritable = false;
        fail(cannotWriteTo(state->folders.packageFolder(), written.error().cause));
    }
}

bool ConversionJob::open(const std::string& sourcePath, const std::string& password)
{
    failure.clear();
    state->sourcePath = sourcePath;
    routePdfDiagnosticsToLog();
    state->document = std::make_unique<PdfDocument>(sourcePath, password);
    const PdfError error = state->document->errorCode();
    if (error != PdfError::errorNone) {
        fail(openFailureReason(sourcePath, error, !password.empty()));
        state->document.reset();
        return false;
    }
    return true;
}

bool ConversionJob::makeCaptureDevice()
{
    state->device = std::make_unique<TextOutputDev>();
    if (!state->device->isOk()) {
        fail("cannot set up the text capture");
        return false;
    }
    return true;
}

int ConversionJob::startWorkbook(const std::string& sourcePath, int pageCount,
    const std::string& outputFolder, const std::string& password)
{
    std::vector<int> pages(static_cast<std::size_t>(std::max(pageCount, 0)));
    std::iota(pages.begin(), pages.end(), 1);
    return startWorkbook(sourcePath, pages, outputFolder, password);
}

int ConversionJob::startWorkbook(const std::string& sourcePath, const std::vector<int>& pages,
    const std::string& outputFolder, const std::string& password)
{
    if (!open(sourcePath, password)) {
        return -1;
    }
    const int pageCount = static_cast<int>(pages.size());
    state->workbook = true;
    state->sheetCount = pageCount;
    // The start goes on when the package cannot be prepared; the first page reports it.
    IoStatus prepared = state->folders.makeFolderSet(sourcePath, outputFolder);
    state->foldersMade = true;
    if (prepared) {
        prepared = LxExcelPackage::preparePackage(
            *state->sharedStrings, pages, state->folders.packageFolder());
    }
    partFailed(prepared);
    return startAnalysis(pageCount);
}

int ConversionJob::startAnalysis(int pageCount)
{
    // Every workbook starts from the same switches; openSharedStrings sets the thousands mode.
    LxExcelManager& manager = *state->manager;
    manager.thousandSeparator = ThousandsMode::Automatic;
    manager.evidence.clear();
    manager.countPageClues = true;
    manager.forceLeft = 0;
    manager.recogniseNumbers = 1;
    manager.sharedStringCount = 0;
    state->pool.clean();
    if (!makeCaptureDevice()) {
        return -1;
    }
    logMessage(kLogInfo, kLogInitialOk, state->sourcePath.c_str());
    started = true;
    return pageCount;
}

int ConversionJob::startCells(const std::string& sourcePath, int pageCount,
    const std::string& outputFolder, const std::string& password, CellFileFormat format,
    bool pageColumn)
{
    if (!open(sourcePath, password)) {
        return -1;
    }
    state->sheetCount = pageCount;
    state->cells = std::make_unique<CellFile>(
        format, pageColumn, cellFileName(outputFolder, sourcePath, CellFile::extension(format)));
    return startAnalysis(pageCount);
}

int ConversionJob::startCsv(const std::string& sourcePath, int pageCount,
    const std::string& outputFolder, const std::string& password)
{
    if (!open(sourcePath, password)) {
        return -1;
    }
    state->sheetCount = pageCount;
    if (!makeCaptureDevice()) {
        return -1;
    }
    started = true;
    csvPath_ = csvName(outputFolder, sourcePath);
    // The file grows in a work folder of this job's own and takes its name only when it is
    // whole (finishCsv), so an interrupted or failed job leaves nothing under an output's
    // name and two jobs of the same name never write into one file. A folder that cannot be
    // made fails the first page, as a workbook's does.
    state->csvPrepared = state->folders.makeFolderSet(sourcePath, outputFolder);
    state->foldersMade = true;
    state->csvWorkFile = state->folders.packageFolder() + csvPath_.substr(csvPath_.rfind('/') + 1);
    logMessage(kLogInfo, kLogInitialOk, sourcePath.c_str());
    return pageCount;
}

bool ConversionJob::openSharedStrings(ThousandsMode thousandSeparator)
{
    state->manager->thousandSeparator = thousandSeparator;
    if (state->cells) {
        return true; // cells are typed as for a workbook; no part is written
    }
    logMessage(kLogInfo, kLogSharedStringsInitial);
    // The largest part is deflated while it grows, on a thread of its own, instead of after
    // the last page.
    state->sharedStrings->setDeflateAhead(true);
    partFailed(state->sharedStrings->begin());
    logMessage(kLogInfo, kLogSharedStringsInitialOk);
    return state->partsWritable;
}

void ConversionJob::captureAhead(const std::vector<int>& pages)
{
    if (started && state->document) {
        state->ahead.reset();
        state->aheadPages = pages;
        state->ahead = std::make_unique<CaptureAhead>(*state->document, pages);
    }
}

const CapturedPage& ConversionJob::capture(int pageNumber)
{
    const auto kept = state->keptPages.find(pageNumber);
    if (kept != state->keptPages.end()) {
        state->pageInHand = std::move(kept->second);
        state->keptPages.erase(kept);
        return state->pageInHand;
    }
    if (state->ahead && state->ahead->nextPage() == pageNumber) {
        state->ahead->next(state->pageInHand);
        return state->pageInHand;
    }
    state->ahead.reset(); // the document is this thread's again
    state->device->clearCaptures();
    state->document->displayPage(pageNumber, *state->device);
    state->pageInHand.strings = state->device->takeCaptures();
    state->pageInHand.shapes = state->device->takeShapes();
    return state->pageInHand;
}

const std::vector<CapturedString>* ConversionJob::captureEarly(int pageNumber)
{
    auto kept = state->keptPages.find(pageNumber);
    if (kept == state->keptPages.end()) {
        CapturedPage page;
        if (!state->document->capturePage(pageNumber, page)) {
            return nullptr; // its conversion displays it again and gets what it can
        }
        kept = state->keptPages.emplace(pageNumber, std::move(page)).first;
    }
    return &kept->second.strings;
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
            state->keptPages.emplace(page.number, std::move(page.capture));
        }
        state->ahead.reset();
    }
    work();
    std::erase_if(rest, [&](int page) { return state->keptPages.contains(page); });
    if (!rest.empty()) {
        state->aheadPages = rest;
        state->ahead = std::make_unique<CaptureAhead>(*state->document, std::move(rest));
    }
}

void ConversionJob::numberEvidenceBefore(int pageNumber)
{
    state->numberEvidence.beforePage(
        pageNumber, state->document->pageCount(), *state->manager,
        [this](int page) { return captureEarly(page); },
        [this](const std::function<void()>& work) { withDocument(work); });
}

bool ConversionJob::convertPageToSheet(int pageNumber, int sheetNumber)
{
    if (!started || !state->document || !state->workbook) {
        fail("the job was not started");
        return false;
    }
    state->currentSheet = sheetNumber;
    state->currentPage = pageNumber;
    state->lastSheet = std::max(state->lastSheet, sheetNumber);
    pageWarning_.clear();
    const CapturedPage& captured = capture(pageNumber);
    numberEvidenceBefore(pageNumber);
    logMessage(kLogInfo, kLogAnalyInfoOk);
    logMessage(kLogInfo, kLogStartConvert);

    {
        const LxRef<LxExcelPage> page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
        page->setUp(state->folders.packageFolder(), state->manager.get());
        page->setSheetNumber(sheetNumber);
        if (captured.strings.empty()) {
            partFailed(LxExcelWorksheetWriter::writeEmptyWorksheet(*page));
        } else {
            TextItemFactory::appendPage(captured, *page);
            PageAnalysis::buildSheet(*page);
            state->sharedStrings->appendPage(page->stringItems());
            logMessage(kLogInfo, kLogSharedStringsOk, pageNumber);
            partFailed(LxExcelWorksheetWriter::writeWorksheet(*page));
            logMessage(kLogInfo, kLogWriteSheetOk, pageNumber);
            notePageLosses(
                pageNumber, page->itemsBeyondSheet, state->sharedStrings->cutOnLastPage());
        }
        page->releaseWorkLists();
        state->pool.clean();
    }
    state->pageInHand.clear();
    return state->partsWritable;
}

void ConversionJob::notePageLosses(int pageNumber, int itemsBeyondSheet, int cutCells)
{
    std::string warning;
    if (itemsBeyondSheet > 0) {
        warning
            = "text beyond the sheet's last column (16,384) or row (1,048,576) is joined into it";
    }
    if (cutCells > 0) {
        warning += warning.empty() ? "" : "; ";
        warning += std::to_string(cutCells) + (cutCells == 1 ? " cell is" : " cells are")
            + " cut at 32,767 characters, the most a cell holds";
    }
    if (!warning.empty()) {
        pageWarning_ = "page " + std::to_string(pageNumber) + ": " + warning;
        logMessage(kLogError, "%s: %s\n", state->sourcePath.c_str(), pageWarning_.c_str());
    }
}

bool ConversionJob::convertPageToCells(int pageNumber, int sheetNumber)
{
    if (!started || !state->document || !state->cells) {
        fail("the job was not started");
        return false;
    }
    state->currentSheet = sheetNumber;
    state->currentPage = pageNumber;
    const CapturedPage& captured = capture(pageNumber);
    numberEvidenceBefore(pageNumber);
    logMessage(kLogInfo, kLogAnalyInfoOk);

    return writePageText(captured, [&](LxExcelPage& page) {
        page.setSheetNumber(sheetNumber);
        PageAnalysis::buildSheet(page);
        const IoStatus appended
            = state->cells->appendPage(pageNumber, sheetCells(page, *state->manager));
        if (!appended) {
            fail(cannotWriteTo(appended.error().path, appended.error().cause));
        }
        return static_cast<bool>(appended);
    });
}

std::string ConversionJob::finishCells()
{
    state->pool.clean();
    if (!state->cells || !started) {
        fail("the job was not started");
        return {};
    }
    const IoResult<std::string> finished = state->cells->finish();
    if (!finished) {
        fail(cannotWriteTo(finished.error().path, finished.error().cause));
        return {};
    }
    logMessage(kLogInfo, kLogEndWork, state->sourcePath.c_str());
    return finished.value();
}

bool ConversionJob::fillRemainingSheets()
{
    // A job ended early (the program is closing) still lists every sheet of its page list;
    // the sheets of pages it did not reach were laid down as empty files, which no
    // spreadsheet program reads. They get the empty worksheet.
    for (int sheet = state->lastSheet + 1; sheet <= state->sheetCount; ++sheet) {
        const LxRef<LxExcelPage> page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
        page->setUp(state->folders.packageFolder(), state->manager.get());
        page->setSheetNumber(sheet);
        const IoStatus written = LxExcelWorksheetWriter::writeEmptyWorksheet(*page);
        if (!written) {
            partFailed(written);
            return false;
        }
        page->releaseWorkLists();
    }
    return true;
}

void ConversionJob::writeClosingParts()
{
    if (!state->workbook || state->closed) {
        return;
    }
    state->closed = true;
    partFailed(state->sharedStrings->end());
    partFailed(LxExcelStyleWriter::writeStyleSheet(
        *state->manager->styleSheet(), state->folders.packageFolder()));
}

std::string ConversionJob::finishWorkbook()
{
    std::string path;
    if (!state->workbook || !started) {
        fail("the job was not started");
    } else if (state->partsWritable && fillRemainingSheets()) {
        // Whatever is at the workbook's name stays: the container takes the first free name.
        // It is made inside the package folder, which is this job's alone, so conversions
        // into the same folder in other processes never meet, and it goes with the work
        // folders when it cannot be named.
        const std::string& prefix = state->folders.outputPrefix();
        const std::string& source = state->sourcePath;
        const std::string& package = state->folders.packageFolder();
        LxZipContainer::DeflatedParts deflated;
        if (const auto& copy = state->sharedStrings->deflatedCopy()) {
            deflated.emplace(LxExcelSharedStrings::kPartName, *copy);
        }
        const IoResult<std::string> packed = LxExcelPackage::packWorkbook(
            package, package,
            [&prefix, &source](const std::string& container) {
                return moveWithoutReplacing(container, workbookName(prefix, source));
            },
            {WorkFolderOwner::kOwnerFileName, LxExcelSharedStrings::kDeflatedName}, deflated);
        if (packed) {
            path = packed.value();
            logMessage(kLogInfo, kLogEndWork, state->sourcePath.c_str());
        } else {
            fail(cannotWriteWorkbookTo(prefix, packed.error().cause));
        }
    }
    state->pool.clean();
    return path;
}

bool ConversionJob::convertPageToCsv(int pageNumber, int sheetNumber)
{
    if (!started || !state->document) {
        fail("the job was not started");
        return false;
    }
    state->currentSheet = sheetNumber;
    state->currentPage = pageNumber;
    const CapturedPage& captured = capture(pageNumber);
    logMessage(kLogInfo, kLogAnalyInfoOk);

    return writePageText(captured, [&](LxExcelPage& page) {
        const LxString* text = LxExcelPageText::buildPageText(page);
        IoStatus appended = state->csvPrepared;
        if (appended && text->length() > 0) {
            appended = appendCsvPage(state->csvWorkFile, utf8::toUtf16(text->view()));
        }
        if (!appended) {
            // The task fails; the partial file goes with the work folder.
            fail(cannotWriteTo(sourceFolder(csvPath_), appended.error().cause));
        }
        return static_cast<bool>(appended);
    });
}

bool ConversionJob::writePageText(
    const CapturedPage& captured, const std::function<bool(LxExcelPage&)>& write)
{
    bool written = true;
    {
        const LxRef<LxExcelPage> page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
        page->setUp("", state->manager.get());
        if (!captured.strings.empty()) {
            TextItemFactory::appendPage(captured, *page);
            written = write(*page);
        }
        page->releaseWorkLists();
        state->pool.clean();
    }
    state->pageInHand.clear();
    return written;
}

std::string ConversionJob::finishCsv()
{
    state->pool.clean();
    IoStatus made = state->csvPrepared;
    if (made) {
        made = ensureCsvFile(state->csvWorkFile);
    }
    if (!made) {
        fail(cannotWriteTo(sourceFolder(csvPath_), made.error().cause));
        return {};
    }
    // Whatever took the name meanwhile stays: the file takes the first free name.
    const IoResult<std::string> moved = moveWithoutReplacing(state->csvWorkFile, csvPath_);
    if (!moved) {
        fail(cannotWriteTo(sourceFolder(csvPath_), moved.error().cause));
        return {};
    }
    csvPath_ = moved.value();
    return csvPath_;
}

} // namespace sw
