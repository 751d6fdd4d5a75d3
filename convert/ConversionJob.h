#pragma once

// ConversionJob: one PDF file into one output file, either an .xlsx workbook with one
// worksheet per converted page or a .csv file holding the text of the converted pages one
// after another. The conversion worker makes one job per task, starts it, converts the pages
// of the task's page list in order, then ends it in one of these ways:
//
//   completed workbook                   writeClosingParts, finishWorkbook, destruction
//   completed CSV                        finishCsv, destruction
//   exit requested (workbook)            the same as completed: the pages done so far
//   exit requested (CSV)                 finishCsv, destruction
//   stopped or removed (workbook)        writeClosingParts, destruction: no output file
//   stopped or removed (CSV)             destruction: no output file
//   completed cells (UTF-8 CSV, JSON)    finishCells, destruction
//   exit requested (cells)               the same as completed: the pages done so far
//   stopped or removed (cells)           destruction: no output file
//
// The job owns the opened document, the text capture device, the workbook state (manager,
// shared strings), the work folders (a CSV job's file grows there too, until finishCsv moves
// it to its name) and, through an LxPoolScope, the shared autorelease pool:
// it empties the pool after every page and at its finishing steps. Destruction closes the
// document, deletes the device, removes the work folders and empties and ends the pool. The
// PDF library's global parameters are process-wide and stay (see PdfLibrary).
//
// Failures are results: a start returns -1 when the document does not open; a page or a
// finishing step that cannot write its output returns false or an empty path; the reason is
// then in failureReason(). One thread makes and uses a job (the pool asserts it); paths are
// UTF-8 with '/'.

#include "foundation/IoResult.h"

#include "convert/CapturedPage.h"
#include "convert/CellFile.h"
#include "layout/LxNumberConventions.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sw {

class LxExcelPage;

class ConversionJob {
public:
    ConversionJob();
    ~ConversionJob();
    ConversionJob(const ConversionJob&) = delete;
    ConversionJob& operator=(const ConversionJob&) = delete;

    // Opens the document (an empty password opens it with no passwords, otherwise it is
    // given as both the owner and the user password) and prepares the workbook package in
    // the work folders made from sourcePath and outputFolder. pageCount is the number of
    // pages in the task's page list. Returns pageCount, or -1 when the document does not
    // open.
    int startWorkbook(const std::string& sourcePath, int pageCount, const std::string& outputFolder,
        const std::string& password);
    // The same for the task's page list, whose pages name the sheets ("Page 3"); pageCount
    // above stands for the pages 1 to pageCount.
    int startWorkbook(const std::string& sourcePath, const std::vector<int>& pages,
        const std::string& outputFolder, const std::string& password);
    // The same for a CSV job; fixes the CSV path (outputFolder/<name>_<time>.csv) and makes
    // the work folder the file grows in.
    int startCsv(const std::string& sourcePath, int pageCount, const std::string& outputFolder,
        const std::string& password);

    // The same for a job whose output is the analysed cells as UTF-8 CSV or JSON Lines
    // (CellFile), named outputFolder/<name>_<time>.csv or .jsonl; creates nothing yet. Cells
    // are typed as for a workbook: openSharedStrings gives the thousands mode.
    int startCells(const std::string& sourcePath, int pageCount, const std::string& outputFolder,
        const std::string& password, CellFileFormat format, bool pageColumn);

    // The rest of a workbook start: the thousands mode numbers are typed by (Automatic: by
    // what the document's own numbers show, see NumberEvidence) and the opened
    // shared-strings part. False when that part cannot be created.
    bool openSharedStrings(ThousandsMode thousandSeparator);

    // Captures the pages of the task's page list, in this order, on a thread of its own
    // ahead of the page conversions (see CaptureAhead). A conversion of a page that is not
    // the next one of the list ends it and captures that page itself.
    void captureAhead(const std::vector<int>& pages);

    // Converts page pageNumber (1-based in the document) into worksheet sheetNumber (1 for
    // the first converted page). False when its parts could not be written.
    bool convertPageToSheet(int pageNumber, int sheetNumber);
    // Converts one page of a CSV job and appends its text to the job's CSV file (in its work
    // folder); a page without text adds nothing. False when the file could not be written:
    // the task has failed.
    bool convertPageToCsv(int pageNumber, int sheetNumber);

    // Converts one page of a cells job and adds its cells to the output. False when they
    // could not be written: the task has failed.
    bool convertPageToCells(int pageNumber, int sheetNumber);
    // Writes the cells job's output under its name; returns the path, or "" when it could
    // not be written (nothing is left behind then).
    std::string finishCells();

    // Workbook jobs: closes the shared strings and writes the style sheet.
    void writeClosingParts();
    // Packs the package into the workbook file, named after the PDF and the time, never
    // replacing a file; sheets of pages not converted (an exit during the job) are empty
    // worksheets. Returns its path, or "" when it could not be made.
    std::string finishWorkbook();
    // Moves the CSV file to its name (the one fixed at the start, or the first free numbered
    // variant of it when that was taken meanwhile) and returns it; a job whose pages held no
    // text leaves a file holding only the byte order mark. "" when the file cannot be made or
    // moved.
    std::string finishCsv();

    // Why the last start, page or finishing step failed: "wrong password", "cannot write to
    // /out: No space left on device", ...; "" after success.
    const std::string& failureReason() const { return failure; }

    // What the last converted page of a workbook lost to the limits of a sheet ("page 3: text
    // beyond the sheet's last column ... is joined into it; 2 cells are cut at 32,767
    // characters ..."), also written to the log; "" when nothing.
    const std::string& pageWarning() const { return pageWarning_; }

    bool isStarted() const { return started; }
    const std::string& csvPath() const { return csvPath_; }

private:
    struct State;

    bool open(const std::string& sourcePath, const std::string& password);
    // The analysis switches and the capture device of a workbook or cells start.
    int startAnalysis(int pageCount);
    // A new capture device for the job; false (the job has failed) when it cannot work.
    bool makeCaptureDevice();
    void fail(std::string reason);
    // When written failed, the task fails (its workbook would be broken); the first failed
    // part gives the reason.
    void partFailed(const IoStatus& written);
    bool fillRemainingSheets();
    void notePageLosses(int pageNumber, int itemsBeyondSheet, int cutCells);
    // The text-only pages (CSV, cells): puts the page's capture on a page of their own and,
    // when it has strings, hands it to write, which fails the job when it cannot write; then
    // lets go of the page and the capture. Returns what write returned (true without text).
    bool writePageText(
        const CapturedPage& captured, const std::function<bool(LxExcelPage&)>& write);
    // The page's capture: kept from an earlier capture, from the capture thread or displayed
    // here.
    const CapturedPage& capture(int pageNumber);
    // A page captured before its turn (only while this thread alone uses the document), kept
    // for its conversion; null when it cannot be captured.
    const std::vector<CapturedString>* captureEarly(int pageNumber);
    // The number evidence's hooks for page pageNumber's analysis.
    void numberEvidenceBefore(int pageNumber);
    // Runs work while this thread alone uses the document: a capture thread stops for it
    // and goes on after it (reading pages ahead for the number evidence).
    void withDocument(const std::function<void()>& work);

    std::unique_ptr<State> state;
    std::string failure;
    std::string pageWarning_;
    std::string csvPath_;
    bool started = false;
};

// Sends the PDF library's diagnostics into the log file (syntax warnings as debug entries,
// everything else as errors) instead of the terminal. Safe to call more than once.
void routePdfDiagnosticsToLog();

} // namespace sw
