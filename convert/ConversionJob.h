#pragma once

// ConversionJob: one PDF file into one output file. The job opens the document, captures the
// pages, makes their text items and runs the analysis; an OutputSink of the chosen format
// writes what the analysis made. The conversion worker makes one job per task:
//
//   open(pdf, password)          the document and the capture device
//   begin(output)                the sink of output.format, begun for the page list
//   captureAhead(pages)          optional: the capture runs on a thread ahead of the pages
//   convertPage(page, sheet)     for each page of the list, in order: each one
//                                capture -> items -> PageAnalysis -> the sink
//   finish()                     the output under its name (an exit request: the pages done
//                                so far; a workbook lists the others as empty sheets)
//   finishPartial(mark)          or: only the pages done, named with mark
//   abandon() or destruction     or: no output (stopped, removed, failed)
//
// The items step is replaceable per page (setPageItems); by default a page's items are its
// captured strings and shapes (TextItemFactory). Where a page's strings come from is the
// job's PageSource: what the page draws, or for a scan its hidden text layer or the words
// OCR read (setOcr says which pages are read so, in which languages).
//
// The job owns the opened document, the text capture device, the workbook-level state of the
// analysis (LxExcelManager), the sink and, through an LxPoolScope, the shared autorelease
// pool: it empties the pool after every page and at its end. Destruction closes the document,
// deletes the device, abandons an output not finished and empties and ends the pool. The PDF
// library's global parameters are process-wide and stay (see PdfLibrary).
//
// Every step that can fail returns an IoResult whose IoError carries the one-line reason
// (reasonOf, FailureReason.h): "wrong password", "cannot write to /out: No space left on
// device". One thread makes and uses a job (the pool asserts it); paths are UTF-8 with '/'.

#include "convert/CapturedPage.h"
#include "convert/OcrSettings.h"
#include "convert/OutputFormat.h"
#include "convert/PageWorker.h"
#include "foundation/IoResult.h"
#include "foundation/LxNumberConventions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sw {

class CaptureAhead;
class LxExcelManager;
class LxExcelPage;
class OutputSink;
struct RelayedPage;

// The items step: puts page pageNumber's text items (and the shapes that rule its tables) on
// page, which was set up empty, given what the capture recorded of it (maybe nothing).
using PageItems
    = std::function<void(int pageNumber, const CapturedPage& captured, LxExcelPage& page)>;

// What a job writes, and where.
struct OutputRequest {
    OutputFormat format = OutputFormat::Workbook;
    std::vector<int> pages; // the task's page list; sheet i is its i-th page
    std::string outputFolder; // "" for the PDF's own folder
    // How numbers group their thousands (Automatic: by what the document's own numbers
    // show, see NumberEvidence).
    ThousandsMode thousands = ThousandsMode::Automatic;
    bool pageColumn = false; // UTF-8 CSV: each record starts with its page number
};

// Makes a sink of the caller's for a job's manager (a page worker's, which hands the pages on).
using SinkMaker = std::function<std::unique_ptr<OutputSink>(LxExcelManager& manager)>;

// What the number evidence holds after a page: the clues counted by kind (the manager's
// LxDocumentEvidence), the last page counted and the read-ahead left (NumberEvidence).
struct EvidenceState {
    std::int64_t commaNumbers = 0;
    std::int64_t dotNumbers = 0;
    std::int64_t dayFirstDates = 0;
    std::int64_t monthFirstDates = 0;
    std::int32_t countedThrough = 0;
    std::int32_t readAheadLeft = 16; // NumberEvidence::kReadAheadPages
    bool operator==(const EvidenceState&) const = default;
};

// The number evidence of a document whose pages several jobs convert at once (page workers):
// each page's clues come after the clues of the pages before it. awaitEvidence gives what the
// pages before page left (false: the job is being stopped); handOn takes what page leaves.
class EvidenceChain {
public:
    virtual ~EvidenceChain() = default;
    virtual bool awaitEvidence(int page, EvidenceState& evidence) = 0;
    virtual void handOn(int page, const EvidenceState& evidence) = 0;
};

class ConversionJob {
public:
    ConversionJob();
    ~ConversionJob();
    ConversionJob(const ConversionJob&) = delete;
    ConversionJob& operator=(const ConversionJob&) = delete;

    // Opens the document (an empty password opens it with no passwords, otherwise it is
    // given as both the owner and the user password) and makes the capture device. Fails
    // when the document does not open ("wrong password", "not a PDF file", ...).
    IoStatus open(const std::string& sourcePath, const std::string& password);
    // Makes and begins the output's sink. Fails when its work places cannot be made; the job
    // has no output then.
    IoStatus begin(const OutputRequest& output);
    // The same with a sink of the caller's instead of the format's.
    IoStatus begin(const OutputRequest& output, const SinkMaker& sink);

    // Replaces the items step for the pages to come (an empty one restores the default).
    void setPageItems(PageItems items);

    // Before open: which pages are read by OCR, in which languages (default: Auto, eng).
    void setOcr(const OcrSettings& settings);
    // Asked while a page is displayed, analysed (between the steps of PageAnalysis) or read
    // by OCR: true stops the page where it is; the page's conversion then succeeds with
    // pageCancelled() set and adds nothing to the output.
    void setStopCheck(std::function<bool()> stopRequested);
    // Whether the last page's conversion was cancelled so.
    bool pageCancelled() const;
    // Whether the stop check says so now.
    bool stopping() const;

    // Before begin: a document whose page list is long enough is split over page workers
    // (SplitPages) when settings allow more than one; convertPage then waits for each page's
    // worker and adds what it made. When the workers cannot be started, the pages are
    // converted here.
    void setPageWorkers(PageWorkerSettings settings);
    // Whether the pages go to page workers (after begin).
    bool splitsPages() const;

    // A page worker's: the evidence before each page comes from chain, and goes on to it.
    void setEvidenceChain(EvidenceChain* chain);
    // A page worker's: converted pages stay captured, for a conversion again, until forgotten;
    // so do pages captured ahead for the evidence.
    void keepConvertedPages(bool on);
    void forgetKeptPages(const std::function<bool(int page)>& which);
    // The scans left unread so far (OCR off, or no OCR engine), each named in its page's
    // warning; why, when OCR was on ("" when it was off).
    const std::vector<int>& unreadScans() const;
    const std::string& unreadBecause() const;

    // Captures the pages of the task's page list, in this order, on a thread of its own
    // ahead of the page conversions (see CaptureAhead). A conversion of a page that is not
    // the next one of the list ends it and captures that page itself.
    void captureAhead(const std::vector<int>& pages);

    // Converts page pageNumber (1-based in the document) into sheet sheetNumber (1 for the
    // first page of the list) and adds it to the output. Fails when the output could not
    // take it: the task has failed.
    IoStatus convertPage(int pageNumber, int sheetNumber);

    // What the last converted page lost to the limits of a sheet ("page 3: text beyond the
    // sheet's last column ... is joined into it; 2 cells are cut at 32,767 characters ..."),
    // also written to the log; "" when nothing.
    const std::string& pageWarning() const;

    // The output under its name (never replacing a file); its path.
    IoResult<std::string> finish();
    // Only the pages converted so far, named with mark before the extension
    // ("_pages-1-12"); fails when no page was converted.
    IoResult<std::string> finishPartial(std::string_view mark);
    // No output: nothing of it stays.
    void abandon();

private:
    struct State;

    // The analysis switches of a new output.
    void resetAnalysis(ThousandsMode thousands);
    // The page's capture: kept from an earlier capture, from the capture thread or displayed
    // here, and a scan's read by OCR. Null when the reading was cancelled (pageCancelled);
    // fails when OCR could not read the page.
    IoResult<const CapturedPage*> capture(int pageNumber);
    // Begins the output for page workers and starts them; without them (they could not be
    // started) the job has no sink yet and the pages are converted here.
    IoStatus beginSplit(const OutputRequest& output, int workers);
    // The next page of the list, from the worker that converted it, into the output.
    IoStatus addWorkersPage(int pageNumber);
    // Page pageNumber is a scan left unread, because of why ("" when OCR is off): its warning.
    void leftUnread(int pageNumber, const std::string& because);
    // A capture thread for pages, preparing them with the job's page source.
    std::unique_ptr<CaptureAhead> makeAhead(std::vector<int> pages);
    // A page captured before its turn (only while this thread alone uses the document), kept
    // for its conversion; null when it cannot be captured.
    const CapturedPage* captureEarly(int pageNumber);
    void makeItems(int pageNumber, const CapturedPage& captured, LxExcelPage& page);
    // The number evidence's hooks for page pageNumber's analysis.
    void numberEvidenceBefore(int pageNumber);
    // Runs work while this thread alone uses the document: a capture thread stops for it
    // and goes on after it (reading pages ahead for the number evidence).
    void withDocument(const std::function<void()>& work);
    IoStatus started() const;

    std::unique_ptr<State> state;
};

// Sends the PDF library's diagnostics into the log file (syntax warnings as debug entries,
// everything else as errors) instead of the terminal. Safe to call more than once.
void routePdfDiagnosticsToLog();

} // namespace sw
