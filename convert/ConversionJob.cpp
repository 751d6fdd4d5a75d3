#include "convert/ConversionJob.h"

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

#include <cerrno>
#include <cstring>
#include <mutex>

namespace sw {

struct ConversionJob::State {
    std::unique_ptr<PdfDocument> document;
    std::unique_ptr<TextOutputDev> device;
    LxRef<LxExcelManager> manager;
    WorkFolders folders;
    bool workbook = false;
    int sheetCount = 0;
    std::string sourcePath;
    int currentPage = 1;
    int currentSheet = 1;
};

namespace {

std::string openFailure(const std::string& path, int error, bool withPassword)
{
    switch (error) {
    case PdfDocument::errorEncrypted:
        return withPassword ? "wrong password" : "needs a password";
    case PdfDocument::errorOpenFile:
        return "cannot read the file " + path;
    default:
        if (!looksLikePdf(path)) {
            return "not a PDF file";
        }
        return "the PDF is damaged (error " + std::to_string(error) + ")";
    }
}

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
}

ConversionJob::~ConversionJob()
{
    state->document.reset();
    // The library's global parameters stay: they are process-wide (see PdfLibrary).
    state->device.reset();
    closeWorkbookParts();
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

bool ConversionJob::open(const std::string& sourcePath, const std::string& password)
{
    failure.clear();
    state->sourcePath = sourcePath;
    routePdfDiagnosticsToLog();
    state->document = std::make_unique<PdfDocument>(sourcePath, password);
    openErrorCode = state->document->errorCode();
    if (openErrorCode != PdfDocument::errorNone) {
        fail(openFailure(sourcePath, openErrorCode, !password.empty()));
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
    // A package that cannot be prepared is reported by the first page (see partsWritable).
    prepareWorkbookPackage(outputFolder);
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

bool ConversionJob::convertPageToCsv(int pageNumber, int sheetNumber)
{
    if (!started || !state->document) {
        fail("the job was not started");
        return false;
    }
    state->currentSheet = sheetNumber;
    state->currentPage = pageNumber;
    state->document->displayPage(pageNumber, *state->device);
    logMessage(kLogInfo, kLogAnalyInfoOk);

    bool written = true;
    {
        const LxRef<LxExcelPage> page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
        page->setUp("", state->manager.get());
        const std::vector<CapturedString>& records = state->device->capturedStrings();
        if (!records.empty()) {
            TextItemFactory::appendTextItems(records, page->allRunText());
            state->device->clearCaptures();
            const LxString* text = LxExcelPageText::buildPageText(*page);
            if (text->length() > 0 && !appendCsvPage(csvPath_, utf16FromUtf8(text->view()))) {
                fail("cannot write to " + csvPath_ + ": " + std::strerror(errno));
                written = false;
            }
        }
        page->releaseWorkLists();
        cleanPool();
    }
    state->device->clearCaptures();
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
