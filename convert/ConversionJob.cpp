#include "convert/ConversionJob.h"

#include "convert/CaptureAhead.h"
#include "convert/CsvOutput.h"
#include "convert/OutputNames.h"
#include "convert/PdfDocument.h"
#include "convert/PdfLibrary.h"
#include "convert/PdfProbe.h"
#include "convert/TextItemFactory.h"
#include "convert/TextOutputDev.h"
#include "convert/WorkFolders.h"
#include "foundation/LxGarbager.h"
#include "foundation/LxLog.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelPageText.h"
#include "layout/LxExcelStyle.h"
#include "xlsx/LxExcelPackage.h"
#include "xlsx/LxExcelSharedStrings.h"
#include "xlsx/LxExcelStyleWriter.h"
#include "xlsx/LxExcelWorksheetWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace sw {

struct ConversionJob::State {
    std::unique_ptr<PdfDocument> document;
    std::unique_ptr<TextOutputDev> device;
    std::unique_ptr<CaptureAhead> ahead; // uses the document: goes before it
    std::vector<CapturedString> aheadRecords; // the page in hand's, from the capture thread
    LxRef<LxExcelManager> manager;
    LxRef<LxExcelSharedStrings> sharedStrings;
    WorkFolders folders;
    bool workbook = false;
    bool partsWritable = true; // false once a part of the package could not be written
    bool closed = false; // writeClosingParts done
    bool csvCreated = false; // a page of this job created the CSV file
    int lastSheet = 0; // the highest sheet number converted so far
    int sheetCount = 0;
    std::string sourcePath;
    int currentPage = 1;
    int currentSheet = 1;
};

namespace {

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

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
    state->ahead.reset();
    state->document.reset();
    // The library's global parameters stay: they are process-wide (see PdfLibrary).
    state->device.reset();
    // Ends a shared-strings part still open, before its folder goes.
    state->sharedStrings.reset();
    if (state->workbook) {
        state->folders.removeWorkFolders();
    }
    state->manager.reset();
    cleanPool();
}

void ConversionJob::fail(std::string reason)
{
    failure = std::move(reason);
}

void ConversionJob::partFailed()
{
    const int error = errno;
    if (state->partsWritable) {
        state->partsWritable = false;
        std::string folder = state->folders.packageFolder();
        if (folder.size() > 1 && folder.back() == '/') {
            folder.pop_back();
        }
        fail("cannot write to " + folder
            + (error != 0 ? ": " + std::string(std::strerror(error)) : ""));
    }
}

bool ConversionJob::open(const std::string& sourcePath, const std::string& password)
{
    failure.clear();
    state->sourcePath = sourcePath;
    routePdfDiagnosticsToLog();
    state->document = std::make_unique<PdfDocument>(sourcePath, password);
    openErrorCode = state->document->errorCode();
    if (openErrorCode != PdfDocument::errorNone) {
        fail(openFailureReason(sourcePath, openErrorCode, !password.empty()));
        state->document.reset();
        return false;
    }
    return true;
}

int ConversionJob::startWorkbook(const std::string& sourcePath, int pageCount,
    const std::string& outputFolder, const std::string& password)
{
    if (!open(sourcePath, password)) {
        return -1;
    }
    state->workbook = true;
    state->sheetCount = pageCount;
    // The start goes on when the package cannot be prepared; the first page reports it.
    errno = 0;
    if (!state->folders.makeFolderSet(sourcePath, outputFolder)
        || LxExcelPackage::preparePackage(
               *state->manager, *state->sharedStrings, pageCount, state->folders.packageFolder())
            < 0) {
        partFailed();
    }
    state->device = std::make_unique<TextOutputDev>();
    if (!state->device->isOk()) {
        fail("cannot set up the text capture");
        return -1;
    }
    logMessage(kLogInfo, kLogInitialOk, sourcePath.c_str());
    started = true;
    return pageCount;
}

int ConversionJob::startCsv(const std::string& sourcePath, int pageCount,
    const std::string& outputFolder, const std::string& password)
{
    if (!open(sourcePath, password)) {
        return -1;
    }
    state->sheetCount = pageCount;
    state->device = std::make_unique<TextOutputDev>();
    if (!state->device->isOk()) {
        fail("cannot set up the text capture");
        return -1;
    }
    started = true;
    csvPath_ = csvName(outputFolder, sourcePath);
    logMessage(kLogInfo, kLogInitialOk, sourcePath.c_str());
    return pageCount;
}

bool ConversionJob::openSharedStrings(int thousandSeparator)
{
    state->manager->thousandSeparator = thousandSeparator;
    logMessage(kLogInfo, kLogSharedStringsInitial);
    errno = 0;
    if (!state->sharedStrings->begin()) {
        partFailed();
    }
    logMessage(kLogInfo, kLogSharedStringsInitialOk);
    return state->partsWritable;
}

void ConversionJob::captureAhead(const std::vector<int>& pages)
{
    if (started && state->document) {
        state->ahead.reset();
        state->ahead = std::make_unique<CaptureAhead>(*state->document, pages);
    }
}

const std::vector<CapturedString>& ConversionJob::capture(int pageNumber)
{
    if (state->ahead && state->ahead->nextPage() == pageNumber) {
        state->ahead->next(state->aheadRecords);
        return state->aheadRecords;
    }
    state->ahead.reset(); // the document is this thread's again
    state->aheadRecords.clear();
    state->document->displayPage(pageNumber, *state->device);
    return state->device->capturedStrings();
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
    const std::vector<CapturedString>& records = capture(pageNumber);
    logMessage(kLogInfo, kLogAnalyInfoOk);
    logMessage(kLogInfo, kLogStartConvert);

    {
        const LxRef<LxExcelPage> page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
        page->setUp(state->folders.packageFolder(), state->manager.get());
        page->setSheetNumber(sheetNumber);
        errno = 0;
        if (records.empty()) {
            if (!LxExcelWorksheetWriter::writeEmptyWorksheet(*page)) {
                partFailed();
            }
        } else {
            TextItemFactory::appendTextItems(records, page->allRunText());
            state->device->clearCaptures();
            page->createSheet();
            state->sharedStrings->appendPage(page->stringItems());
            logMessage(kLogInfo, kLogSharedStringsOk, pageNumber);
            if (!LxExcelWorksheetWriter::writeWorksheet(*page)) {
                partFailed();
            }
            logMessage(kLogInfo, kLogWriteSheetOk, pageNumber);
        }
        page->releaseWorkLists();
        cleanPool();
    }
    state->device->clearCaptures();
    state->aheadRecords.clear();
    return state->partsWritable;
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
        errno = 0;
        if (!LxExcelWorksheetWriter::writeEmptyWorksheet(*page)) {
            partFailed();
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
    errno = 0;
    if (!state->sharedStrings->end()) {
        partFailed();
    }
    errno = 0;
    if (!LxExcelStyleWriter::writeStyleSheet(
            *state->manager->styleSheet, state->folders.packageFolder())) {
        partFailed();
    }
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
        errno = 0;
        path = LxExcelPackage::packWorkbook(
            package, package, [&prefix, &source](const std::string& container) {
                return moveWithoutReplacing(container, workbookName(prefix, source));
            });
        if (path.empty()) {
            const int error = errno;
            std::string folder = prefix;
            if (folder.size() > 1 && folder.back() == '/') {
                folder.pop_back();
            }
            fail("cannot write the workbook to " + folder
                + (error != 0 ? ": " + std::string(std::strerror(error)) : ""));
        } else {
            logMessage(kLogInfo, kLogEndWork, state->sourcePath.c_str());
        }
    }
    cleanPool();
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
    const std::vector<CapturedString>& records = capture(pageNumber);
    logMessage(kLogInfo, kLogAnalyInfoOk);

    bool written = true;
    {
        const LxRef<LxExcelPage> page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
        page->setUp("", state->manager.get());
        if (!records.empty()) {
            TextItemFactory::appendTextItems(records, page->allRunText());
            state->device->clearCaptures();
            const LxString* text = LxExcelPageText::buildPageText(*page);
            bool created = false;
            if (text->length() > 0
                && !appendCsvPage(csvPath_, utf16FromUtf8(text->view()), &created)) {
                fail("cannot write to " + csvPath_ + ": " + std::strerror(errno));
                written = false;
                // The task fails: a file that lacks this page and the ones after it must
                // not stay under the output's name.
                if (state->csvCreated) {
                    ::unlink(csvPath_.c_str());
                    state->csvCreated = false;
                }
            }
            state->csvCreated = state->csvCreated || created;
        }
        page->releaseWorkLists();
        cleanPool();
    }
    state->device->clearCaptures();
    state->aheadRecords.clear();
    return written;
}

std::string ConversionJob::finishCsv()
{
    cleanPool();
    if (!ensureCsvFile(csvPath_)) {
        fail("cannot write to " + folderOf(csvPath_) + ": " + std::strerror(errno));
        return {};
    }
    return csvPath_;
}

} // namespace sw
