#pragma once

// OutputSink: where the pages of one conversion go, one class per output format
// (WorkbookSink: .xlsx; CsvSink: UTF-16 .csv; CellsSink: UTF-8 .csv and .jsonl); makeSink
// gives a format's sink. The conversion job opens the document, captures each page, makes its
// items and runs the analysis as far as the sink asks (analysis()); the sink only writes:
//
//   begin(start)         once: the output's work places (folders, files, parts)
//   addPage(page)        each page of the page list, in list order
//   finish()             the output under its name; returns its path
//   finishPartial(mark)  only the pages added so far, named with mark before the extension
//                        (NAME_<time>_pages-1-12.xlsx); returns its path. Fails when no page
//                        was added.
//   abandon()            no output; nothing of it stays (destruction does the same when no
//                        finish ran)
//
// Failures are results whose IoError carries the one-line reason ("cannot write to /out: No
// space left on device"); after a failed step only abandon is left. A sink does not know where
// a page came from: a page of captured strings and one of OCR words are added alike, and
// pages analysed elsewhere (by another worker) can be added as long as they come in list order
// with the manager they were analysed with. One thread uses a sink; paths are UTF-8 with '/'.

#include "convert/OutputFormat.h"
#include "foundation/IoResult.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class LxExcelManager;
class LxExcelPage;
struct RelayedPage;

// What a sink is begun for.
struct SinkStart {
    std::string sourcePath; // the PDF
    std::vector<int> pages; // the task's page list (sheet i is its i-th page)
    std::string outputFolder; // "" for the PDF's own folder
    // The pages come made by page workers (addRelayedPage), not analysed here (addPage).
    bool relayed = false;
};

// One page as the analysis left it.
struct AnalysedPage {
    int pageNumber = 0; // in the document
    int sheetNumber = 0; // 1 for the first page of the list
    // Null when the page has no text items (nothing was analysed). The sink may change the
    // page (a workbook's sink places its worksheet part); the job lets go of it afterwards.
    LxExcelPage* page = nullptr;
    // The workbook-level state the page was analysed with (style sheet, number conventions).
    const LxExcelManager* manager = nullptr;
};

class OutputSink {
public:
    // How far the analysis goes for this output (PageAnalysis): the numbered items (a page's
    // text), or the whole sheet (cells typed, formats filed in the manager's style sheet).
    enum class Analysis { NumberedItems, Sheet };

    OutputSink() = default;
    virtual ~OutputSink() = default;
    OutputSink(const OutputSink&) = delete;
    OutputSink& operator=(const OutputSink&) = delete;

    virtual Analysis analysis() const = 0;
    virtual IoStatus begin(const SinkStart& start) = 0;
    virtual IoStatus addPage(const AnalysedPage& page) = 0;
    // A page a page worker made (PageRelay), in list order as addPage's.
    virtual IoStatus addRelayedPage(const RelayedPage& page) = 0;
    // Where page workers put what they write for this output ("" when nothing; begun
    // relayed).
    virtual std::string relayFolder() const { return {}; }
    // What the last page added lost to the output's limits ("page 3: 2 cells are cut at
    // 32,767 characters ..."), also written to the log; "" when nothing.
    virtual const std::string& pageWarning() const;
    virtual IoResult<std::string> finish() = 0;
    virtual IoResult<std::string> finishPartial(std::string_view mark) = 0;
    virtual void abandon() = 0;
};

// What a page lost to a sheet's limits or was laid out for them, as a sink warns of it:
// "page 3: ..."; "" when nothing. cutCells counts the cells cut at 32,767 characters.
std::string pageLossWarning(int pageNumber, const LxExcelPage& page, int cutCells);

// The sink of format. A workbook's style sheet is workbook's (the analysis files the cells'
// formats there, the sink writes it at the end); pageColumn starts each UTF-8 CSV record with
// its page number.
std::unique_ptr<OutputSink> makeSink(
    OutputFormat format, LxExcelManager& workbook, bool pageColumn);

// The failure of a partial finish that has no page to keep.
IoError noPageConverted();

} // namespace sw
