/*
 * Writes the parts of a workbook into a package folder, page by page, and packs them into one
 * container. begin() comes first, then addPage() or addRelayedPage() for each page, then finish()
 * or finishPartial(). Analysed pages are written here as worksheets, their strings going into one
 * growing part; relayed pages arrive already deflated and are only noted until the strings are
 * joined and the container is packed. The first failure is kept in failure_ and handed back by
 * later calls, so a broken package is not packed. abandon() removes the work folders, at the
 * latest from the destructor.
 */
#include "convert/WorkbookSink.h"

#include "convert/FailureReason.h"
#include "convert/OutputNames.h"
#include "convert/PageRelay.h"
#include "foundation/FileStream.h"
#include "foundation/LxLog.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "xlsx/LxExcelPackage.h"
#include "xlsx/LxExcelSharedStrings.h"
#include "xlsx/LxExcelStyleWriter.h"
#include "xlsx/LxExcelWorksheetWriter.h"
#include "xlsx/StreamDeflater.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace sw {

// sharedStrings_ is set from here until abandon() resets it, and its absence is how failed() and
// closeParts() know that the output was given up.
WorkbookSink::WorkbookSink(LxExcelManager& workbook)
    : workbook_(workbook)
    , sharedStrings_(LxRef<LxExcelSharedStrings>::adopt(new LxExcelSharedStrings()))
{
}

WorkbookSink::~WorkbookSink()
{
    abandon();
}

// Only the first failure is kept, so the cause reported is the one that began the trouble and not
// one that followed from it.
void WorkbookSink::partWritten(const IoStatus& written)
{
    if (!written && !failure_) {
        failure_ = writeFailure(folders_.packageFolder(), written.error());
    }
}

IoStatus WorkbookSink::failed() const
{
    if (failure_) {
        return *failure_;
    }
    return sharedStrings_ ? IoStatus() : IoStatus(IoError::because("the output was abandoned"));
}

IoStatus WorkbookSink::begin(const SinkStart& start)
{
    sourcePath_ = start.sourcePath;
    pages_ = start.pages;
    IoStatus prepared = folders_.makeFolderSet(start.sourcePath, start.outputFolder);
    foldersMade_ = true;
    if (prepared) {
        prepared
            = LxExcelPackage::preparePackage(*sharedStrings_, pages_, folders_.packageFolder());
    }
    partWritten(prepared);
    // Must be set before relayFolder() is called, which gives an empty path while relayed_ is
    // false.
    relayed_ = start.relayed;
    if (relayed_) {
        std::error_code cause;
        std::filesystem::create_directories(relayFolder(), cause);
        if (cause) {
            partWritten(IoError {cause, relayFolder()});
        }
        // The shared strings are not begun here: relayed pages bring theirs as deflated pieces,
        // and joinSharedStrings() makes the part when the parts are closed.
        return failed();
    }
    logMessage(kLogDebug, kLogSharedStringsInitial);
    // The largest part is deflated while it grows, on a thread of its own, instead of after
    // the last page.
    sharedStrings_->setDeflateAhead(true);
    partWritten(sharedStrings_->begin());
    logMessage(kLogDebug, kLogSharedStringsInitialOk);
    return failed();
}

// Writes through a page made for this call alone. The failure is only returned, so callers pass it
// to partWritten() to have it kept.
IoStatus WorkbookSink::writeEmptySheet(int sheetNumber)
{
    const LxRef<LxExcelPage> page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
    page->setUp(folders_.packageFolder(), &workbook_);
    page->setSheetNumber(sheetNumber);
    IoStatus written = LxExcelWorksheetWriter::writeEmptyWorksheet(*page);
    page->releaseWorkLists();
    return written;
}

IoStatus WorkbookSink::addPage(const AnalysedPage& added)
{
    // Cleared before anything can return, so that a warning never outlives the page it was about.
    warning_.clear();
    SW_TRY(failed());
    // The highest sheet reached, counted even for an empty page: finish() fills the sheets after
    // it and finishPartial() drops them.
    lastSheet_ = std::max(lastSheet_, added.sheetNumber);
    if (added.page == nullptr) {
        partWritten(writeEmptySheet(added.sheetNumber));
        return failed();
    }
    LxExcelPage& page = *added.page;
    page.setOutputFolder(folders_.packageFolder());
    page.setSheetNumber(added.sheetNumber);
    sharedStrings_->appendPage(page.stringItems());
    logMessage(kLogDebug, kLogSharedStringsOk, added.pageNumber);
    partWritten(LxExcelWorksheetWriter::writeWorksheet(page));
    logMessage(kLogDebug, kLogWriteSheetOk, added.pageNumber);
    notePageLosses(added.pageNumber, page, sharedStrings_->cutOnLastPage());
    return failed();
}

// The folder lies inside the package folder, so it goes when that is removed; pack() names it
// among the entries that are no part of the workbook.
std::string WorkbookSink::relayFolder() const
{
    return relayed_ ? folders_.packageFolder() + ".relay/" : std::string();
}

IoStatus WorkbookSink::addRelayedPage(const RelayedPage& added)
{
    warning_.clear();
    SW_TRY(failed());
    const PageReport& report = added.report;
    lastSheet_ = std::max(lastSheet_, report.sheet);
    // A page that reports items but brings no worksheet also gets the empty one, so its sheet is
    // still a readable file.
    if (!report.hasItems || !added.worksheet) {
        partWritten(writeEmptySheet(report.sheet));
        return failed();
    }
    // The pieces are later joined in the order of these calls, so that order is also the order of
    // the strings in the part.
    if (report.strings) {
        stringPieces_.push_back(*report.strings);
    }
    relayedStrings_ += report.stringCount;
    // The key is the part's path in the package, such as xl/worksheets/sheet3.xml; a sheet added
    // twice keeps the later worksheet.
    relayedParts_.insert_or_assign(
        "xl/worksheets/sheet" + std::to_string(report.sheet) + ".xml", *added.worksheet);
    warning_ = report.warning;
    return failed();
}

// Builds the shared-strings part from deflated pieces without inflating them: the opening, the
// pages' pieces and the closing become one stream. Three pages with a piece each give five pieces.
IoStatus WorkbookSink::joinSharedStrings()
{
    const std::string relay = relayFolder();
    // The part's opening and closing around the pages' pieces, or the part without entries.
    std::vector<DeflatedPart> pieces;
    // last is true only for the piece that ends the stream: the closing, or the single piece of a
    // part without entries. Ending it sooner would cut off the pieces after it.
    const auto deflate = [&relay, &pieces](const char* name, const std::string& bytes, bool last) {
        StreamDeflater piece(relay + name);
        piece.add(bytes);
        std::optional<DeflatedPart> made = piece.finish(last);
        if (made) {
            pieces.push_back(*made);
        }
        return made.has_value();
    };
    bool made = true;
    if (relayedStrings_ == 0) {
        made = deflate("strings-none.deflated", LxExcelSharedStrings::emptyPartBytes(), true);
    } else {
        made = deflate("strings-opening.deflated", LxExcelSharedStrings::openingBytes(), false);
        pieces.insert(pieces.end(), stringPieces_.begin(), stringPieces_.end());
        made = made
            && deflate("strings-closing.deflated", LxExcelSharedStrings::closingBytes(), true);
    }
    const std::string package = folders_.packageFolder();
    std::optional<DeflatedPart> joined
        = made ? joinDeflated(pieces, package + LxExcelSharedStrings::kDeflatedName) : std::nullopt;
    if (!joined) {
        return IoError::fromErrno(package + LxExcelSharedStrings::kDeflatedName);
    }
    joined->standsForFile = true;
    // Entered under the part's own name, so pack() hands it over together with the relayed
    // worksheets.
    relayedParts_.insert_or_assign(LxExcelSharedStrings::kPartName, *joined);
    // The part's file stands in the package, empty: the container takes the stream.
    std::error_code cause;
    FileStream standIn = FileStream::open(package + LxExcelSharedStrings::kPartName, "wb", cause);
    if (!standIn.isOpen()) {
        return IoError {cause, package + LxExcelSharedStrings::kPartName};
    }
    if (const std::error_code closed = standIn.close()) {
        return IoError {closed, package + LxExcelSharedStrings::kPartName};
    }
    return {};
}

// An empty warning means that nothing was lost on the page, and then nothing is logged.
void WorkbookSink::notePageLosses(int pageNumber, const LxExcelPage& page, int cutCells)
{
    warning_ = pageLossWarning(pageNumber, page, cutCells);
    if (!warning_.empty()) {
        logMessage(kLogError, "%s: %s\n", sourcePath_.c_str(), warning_.c_str());
    }
}

void WorkbookSink::closeParts()
{
    if (closed_ || !sharedStrings_) {
        return;
    }
    // Set before the writing, so a close that fails is not tried again; its failure is kept by
    // partWritten().
    closed_ = true;
    partWritten(relayed_ ? joinSharedStrings() : sharedStrings_->end());
    partWritten(
        LxExcelStyleWriter::writeStyleSheet(*workbook_.styleSheet(), folders_.packageFolder()));
}

IoResult<std::string> WorkbookSink::finish()
{
    closeParts();
    SW_TRY(failed());
    // A job ended early (the program is closing) still lists every sheet of its page list;
    // the sheets of pages it did not reach were laid down as empty files, which no
    // spreadsheet program reads. They get the empty worksheet.
    for (int sheet = lastSheet_ + 1; sheet <= static_cast<int>(pages_.size()); ++sheet) {
        // With five pages and lastSheet_ at 3, sheets 4 and 5 are written here. The first failure
        // ends the loop.
        partWritten(writeEmptySheet(sheet));
        SW_TRY(failed());
    }
    return pack({});
}

// Packs what was reached when a job stops midway, with mark worked into the workbook's name. When
// no page was added there is nothing to pack: the work folders go at once and the error says so.
IoResult<std::string> WorkbookSink::finishPartial(std::string_view mark)
{
    closeParts();
    SW_TRY(failed());
    if (lastSheet_ == 0) {
        abandon();
        return noPageConverted();
    }
    // The sheets of the pages added, and nothing of the others.
    const std::vector<int> added(pages_.begin(), pages_.begin() + lastSheet_);
    // Replaces the list laid down in begin(), which names every page, so that it agrees with the
    // files left after the loop below.
    partWritten(LxExcelPackage::writeSheetList(*sharedStrings_, added, folders_.packageFolder()));
    SW_TRY(failed());
    for (int sheet = lastSheet_ + 1; sheet <= static_cast<int>(pages_.size()); ++sheet) {
        std::remove(
            (folders_.packageFolder() + "xl/worksheets/sheet" + std::to_string(sheet) + ".xml")
                .c_str());
    }
    return pack(mark);
}

IoResult<std::string> WorkbookSink::pack(std::string_view mark)
{
    // Whatever is at the workbook's name stays: the container takes the first free name.
    // It is made inside the package folder, which is this job's alone, so conversions into
    // the same folder in other processes never meet, and it goes with the work folders when
    // it cannot be named.
    const std::string& prefix = folders_.outputPrefix();
    const std::string& package = folders_.packageFolder();
    // A copy, so that adding the shared strings for this container leaves relayedParts_ as it was.
    LxZipContainer::DeflatedParts deflated = relayedParts_;
    // emplace does not replace an entry, so a part joined from relayed pieces would stay in place
    // of this copy.
    if (const auto& copy = sharedStrings_->deflatedCopy()) {
        deflated.emplace(LxExcelSharedStrings::kPartName, *copy);
    }
    IoResult<std::string> packed = LxExcelPackage::packWorkbook(
        package, package,
        [this, &prefix, mark](const std::string& container) {
            return moveWithoutReplacing(
                container, markedName(workbookName(prefix, sourcePath_), mark));
        },
        {WorkFolderOwner::kOwnerFileName, LxExcelSharedStrings::kDeflatedName, ".relay/"},
        deflated);
    // The cause stays, but the reason is put in terms of the output folder, as the package
    // folder's path would mean little to the user.
    if (!packed) {
        IoError error = packed.error();
        error.reason = cannotWriteWorkbookTo(prefix, error.cause);
        return error;
    }
    return packed;
}

// May be called more than once: foldersMade_ lets the removal run a single time. Afterwards
// failed() reports an error, so no page can be added and nothing packed.
void WorkbookSink::abandon()
{
    // Ends a shared-strings part still open, before its folder goes.
    sharedStrings_.reset();
    closed_ = true;
    if (foldersMade_) {
        folders_.removeWorkFolders();
        foldersMade_ = false;
    }
}

} // namespace sw
