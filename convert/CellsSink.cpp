/*
 * Feeds a CellFile from pages that arrive either analysed in this process or relayed with their
 * cells already made. Both ways end in CellFile::appendPage(), and both ways of finishing meet in
 * finishAs(). begin() has to come first: a null cells_ means that there is no output to work on,
 * and adding pages or finishing then fails.
 */
#include "convert/CellsSink.h"

#include "convert/FailureReason.h"
#include "convert/PageRelay.h"
#include "convert/SheetCells.h"
#include "foundation/LxLog.h"
#include "layout/LxExcelManager.h"

namespace sw {

namespace {

IoError failure(const IoError& cause)
{
    return writeFailure(cause.path, cause);
}

IoError abandoned()
{
    return IoError::because("the output was abandoned");
}

} // namespace

CellsSink::CellsSink(CellFileFormat format, bool pageColumn)
    : format_(format)
    , pageColumn_(pageColumn)
{
}

CellsSink::~CellsSink() = default;

IoStatus CellsSink::begin(const SinkStart& start)
{
    cells_ = std::make_unique<CellFile>(format_, pageColumn_,
        cellFileName(start.outputFolder, start.sourcePath, CellFile::extension(format_)));
    return {};
}

IoStatus CellsSink::addPage(const AnalysedPage& added)
{
    if (!cells_) {
        return abandoned();
    }
    // Set before the page is looked at, so a page without items, or one whose write fails, still
    // counts for finishPartial().
    pageAdded_ = true;
    warning_.clear();
    if (added.page == nullptr) {
        return {};
    }
    // No cell is cut here, but the layout a sheet's limits asked for is the workbook's.
    warning_ = pageLossWarning(added.pageNumber, *added.page, 0);
    if (const IoStatus appended
        = cells_->appendPage(added.pageNumber, sheetCells(*added.page, *added.manager));
        !appended) {
        return failure(appended.error());
    }
    return {};
}

IoStatus CellsSink::addRelayedPage(const RelayedPage& added)
{
    if (!cells_) {
        return abandoned();
    }
    pageAdded_ = true;
    warning_ = added.report.warning;
    // The counterpart of the null page in addPage(): the warning is kept, but no records are
    // written.
    if (!added.report.hasItems) {
        return {};
    }
    if (const IoStatus appended = cells_->appendPage(added.report.page, added.report.cells);
        !appended) {
        return failure(appended.error());
    }
    return {};
}

IoResult<std::string> CellsSink::finish()
{
    return finishAs({});
}

IoResult<std::string> CellsSink::finishPartial(std::string_view mark)
{
    // With no page handed over there is nothing worth naming, so the output is dropped instead of
    // leaving an empty file.
    if (!pageAdded_) {
        abandon();
        return noPageConverted();
    }
    return finishAs(mark);
}

IoResult<std::string> CellsSink::finishAs(std::string_view mark)
{
    if (!cells_) {
        return abandoned();
    }
    IoResult<std::string> finished = cells_->finish(mark);
    if (!finished) {
        return failure(finished.error());
    }
    return finished;
}

void CellsSink::abandon()
{
    // Destroying the CellFile closes its scratch file, which has no name and so vanishes. Calling
    // this again does no harm.
    cells_.reset();
}

} // namespace sw
