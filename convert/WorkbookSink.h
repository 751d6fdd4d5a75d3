#pragma once

// WorkbookSink: the .xlsx output. begin makes the work folders (WorkFolders) and prepares the
// package in them (LxExcelPackage: the parts that do not depend on the pages, an empty file
// per sheet) and begins the shared strings, deflated on a thread of their own while they
// grow; each page adds its shared strings and writes its worksheet (the fixed empty worksheet
// for a page without text items); finish ends the shared strings, writes the style sheet of
// the workbook's manager, gives the sheets of pages never added the empty worksheet and packs
// the package into <output prefix><PDF name>_<time>.xlsx, never replacing a file. A partial
// finish lists only the sheets of the pages added. The work folders go with the sink.
//
// Begun relayed, the pages come from page workers (RelaySink): each brings its worksheet
// deflated and its shared strings as a deflated piece of the part's stream, written in the
// relay folder (.relay/ in the package folder, no part of the package); the style sheet is
// the manager's, where the pages' records were filed. finish joins the pieces of the shared
// strings between the part's opening and closing into one stream, and the container copies
// every stream as it is: the parts are the same bytes as a workbook made in one process; the
// container's compressed bytes differ (each piece is deflated on its own).
//
// The first part that cannot be written fails the sink, "cannot write to <package folder>:
// <cause>"; packing fails as "cannot write the workbook to <output prefix>: <cause>".

#include "convert/OutputSink.h"
#include "convert/WorkFolders.h"
#include "foundation/LxRef.h"
#include "xlsx/LxExcelSharedStrings.h"
#include "xlsx/LxZipContainer.h"

#include <optional>
#include <vector>

namespace sw {

class WorkbookSink final : public OutputSink {
public:
    explicit WorkbookSink(LxExcelManager& workbook);
    ~WorkbookSink() override;

    Analysis analysis() const override { return Analysis::Sheet; }
    IoStatus begin(const SinkStart& start) override;
    IoStatus addPage(const AnalysedPage& page) override;
    IoStatus addRelayedPage(const RelayedPage& page) override;
    std::string relayFolder() const override;
    const std::string& pageWarning() const override { return warning_; }
    IoResult<std::string> finish() override;
    IoResult<std::string> finishPartial(std::string_view mark) override;
    void abandon() override;

private:
    // Keeps the first part that failed; the sink has failed from then on.
    void partWritten(const IoStatus& written);
    IoStatus failed() const;
    IoStatus writeEmptySheet(int sheetNumber);
    // Ends the shared strings and writes the style sheet, once.
    void closeParts();
    // A relayed workbook's shared strings: the pages' pieces joined into the part's stream.
    IoStatus joinSharedStrings();
    IoResult<std::string> pack(std::string_view mark);
    void notePageLosses(int pageNumber, const LxExcelPage& page, int cutCells);

    LxExcelManager& workbook_;
    LxRef<LxExcelSharedStrings> sharedStrings_;
    WorkFolders folders_;
    bool foldersMade_ = false;
    bool closed_ = false;
    std::optional<IoError> failure_;
    std::string sourcePath_;
    std::vector<int> pages_;
    int lastSheet_ = 0; // the highest sheet number added so far
    std::string warning_;
    bool relayed_ = false;
    std::vector<DeflatedPart> stringPieces_; // relayed: the pages' pieces, in page order
    std::int64_t relayedStrings_ = 0;
    LxZipContainer::DeflatedParts relayedParts_; // by entry name
};

} // namespace sw
