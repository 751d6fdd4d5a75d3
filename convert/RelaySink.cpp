/*
 * Turns each analysed page into a report for the conversion and, for a workbook, holds the sheet
 * back until its final numbers are known. beginPage brings the style copy up to date and sets the
 * mark base_; addPage then fills and sends the report, with addWorkbookPage splitting off styles
 * and strings and storing the rest in kept_. A later verdict leads to writeKept, which renumbers
 * the stored cells, writes the worksheet and drops the page.
 */
#include "convert/RelaySink.h"

#include "convert/FailureReason.h"
#include "convert/SheetCells.h"
#include "foundation/LxArray.h"
#include "foundation/LxLog.h"
#include "foundation/Utf8.h"
#include "layout/LxExcelCell.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "layout/LxExcelPageText.h"
#include "layout/LxExcelRow.h"
#include "xlsx/LxExcelSharedStrings.h"
#include "xlsx/LxExcelWorksheetWriter.h"
#include "xlsx/StreamDeflater.h"

#include <charconv>

namespace sw {

RelaySink::RelaySink(OutputFormat format, LxExcelManager& manager, std::string relayFolder,
    Send send, std::function<bool(int page)> unreadScan)
    : format_(format)
    , manager_(manager)
    , relayFolder_(std::move(relayFolder))
    , send_(std::move(send))
    , unreadScan_(std::move(unreadScan))
{
}

RelaySink::~RelaySink() = default;

OutputSink::Analysis RelaySink::analysis() const
{
    return format_ == OutputFormat::Csv ? Analysis::NumberedItems : Analysis::Sheet;
}

IoStatus RelaySink::begin(const SinkStart& /*start*/)
{
    base_ = StyleSheetAppends::markOf(*manager_.styleSheet());
    return {};
}

void RelaySink::beginPage(std::vector<StyleAppends>& filed)
{
    LxExcelStyle& style = *manager_.styleSheet();
    // The filed records go in before the mark is taken, so they count as the workbook's and
    // since() in addWorkbookPage returns only what the page itself added.
    for (const StyleAppends& records : filed) {
        StyleSheetAppends::appendAsTheyAre(style, records);
    }
    // Emptied so that the caller can refill the same list without these records being appended
    // twice.
    filed.clear();
    base_ = StyleSheetAppends::markOf(style);
    // The page's shared strings are numbered from 0; the verdict says where they start.
    manager_.sharedStringCount = 0;
}

IoError RelaySink::writeFailure(const std::string& path) const
{
    // The sw:: prefix reaches the free function; a bare name would find this member, which hides
    // it.
    return sw::writeFailure(relayFolder_, IoError::fromErrno(path));
}

// A page without items is still reported, with hasItems false and no content, so the conversion
// hears of its number too. The warning is cleared first so that pageWarning() never shows an
// earlier page's loss.
IoStatus RelaySink::addPage(const AnalysedPage& added)
{
    warning_.clear();
    PageReport report;
    report.page = added.pageNumber;
    report.sheet = added.sheetNumber;
    report.hasItems = added.page != nullptr;
    report.unreadScan = unreadScan_ && unreadScan_(added.pageNumber);
    report.styleBase = base_;
    if (added.page != nullptr) {
        LxExcelPage& page = *added.page;
        switch (format_) {
        case OutputFormat::Csv:
            report.csvText = utf8::toUtf16(LxExcelPageText::buildPageText(page)->view());
            break;
        case OutputFormat::Utf8Csv:
        case OutputFormat::JsonLines:
            // No cell is cut here, but the layout a sheet's limits asked for is the workbook's.
            report.warning = pageLossWarning(added.pageNumber, page, 0);
            report.cells = sheetCells(page, manager_);
            break;
        case OutputFormat::Workbook:
            // A failure here returns before send_, so no report goes out for a page whose strings
            // were not written.
            SW_TRY(addWorkbookPage(added, report));
            break;
        }
    }
    warning_ = report.warning;
    if (!send_(report)) {
        return IoError::because("the conversion that started this worker is gone");
    }
    return {};
}

IoStatus RelaySink::addWorkbookPage(const AnalysedPage& added, PageReport& report)
{
    LxExcelPage& page = *added.page;
    LxExcelStyle& style = *manager_.styleSheet();
    // Must come before the truncate below, which removes these same records from the copy. The
    // page's cells keep their style indexes in the copy's numbering until writeKept maps them.
    report.styles = StyleSheetAppends::since(style, base_);
    // The copy goes back to the workbook's state: the page's records come back from it, where
    // the workbook files them.
    StyleSheetAppends::truncate(style, base_);
    // A page without strings writes no file and leaves report.strings unset; the count of 0 tells
    // the two cases apart from a failure.
    report.stringCount = page.stringItems()->count();
    std::int32_t cut = 0;
    if (report.stringCount > 0) {
        const std::string path
            = relayFolder_ + "strings" + std::to_string(added.pageNumber) + ".deflated";
        StreamDeflater piece(path);
        cut = LxExcelSharedStrings::writePageEntries(
            page.stringItems(), [&piece](std::string_view bytes) { piece.add(bytes); });
        report.strings = piece.finish(false);
        if (!report.strings) {
            return writeFailure(path);
        }
    }
    report.warning = pageLossWarning(added.pageNumber, page, cut);
    if (!report.warning.empty()) {
        logMessage(kLogError, "%s\n", report.warning.c_str());
    }
    // What the worksheet needs stays; the page's other lists go with it.
    const auto kept = LxRef<LxExcelPage>::adopt(new LxExcelPage());
    kept->setUp("", nullptr);
    kept->setColumns(page.columns());
    kept->setRows(page.rows());
    kept->setMergedRanges(page.mergedRanges());
    LxExcelPageMargin& margins = kept->margins;
    margins.left = page.margins.left;
    margins.right = page.margins.right;
    margins.top = page.margins.top;
    margins.bottom = page.margins.bottom;
    margins.header = page.margins.header;
    margins.footer = page.margins.footer;
    // Stored before addPage sends the report, so keeps() is already true by the time a verdict can
    // answer it. A page number reported again replaces its earlier entry.
    kept_.insert_or_assign(added.pageNumber, Kept {kept, added.sheetNumber});
    return {};
}

// Changes the kept cells in place, so it can run only once for a page: a second pass would shift
// the indexes again.
IoResult<DeflatedPart> RelaySink::writeKept(const Verdict& verdict)
{
    const auto found = kept_.find(verdict.page);
    if (found == kept_.end()) {
        return IoError::because("no page " + std::to_string(verdict.page) + " is kept");
    }
    LxExcelPage& page = *found->second.page;
    const LxArray* rows = page.rows();
    for (std::int32_t r = 0; r < rows->count(); ++r) {
        const LxArray* cells = static_cast<const LxExcelRow*>(rows->objectAtIndex(r))->cells();
        for (std::int32_t c = 0; c < cells->count(); ++c) {
            auto& cell = *static_cast<LxExcelCell*>(cells->objectAtIndex(c));
            cell.styleIndex = verdict.placement.cellFormat(cell.styleIndex);
            // A shared string cell holds its index as decimal text, counted from 0 within the
            // page. With a stringOffset of 120, the value "4" becomes "124". Other cells keep
            // their values and change only their style.
            if (cell.isSharedString != 0) {
                std::int64_t index = 0;
                const std::string_view value = cell.value.view();
                std::from_chars(value.data(), value.data() + value.size(), index);
                cell.setValue(std::to_string(index + verdict.stringOffset));
            }
        }
    }
    // The kept page was made fresh in addWorkbookPage and has no sheet number of its own, so the
    // one stored beside it is set before writing.
    page.setSheetNumber(found->second.sheet);
    const std::string path
        = relayFolder_ + "sheet" + std::to_string(found->second.sheet) + ".deflated";
    StreamDeflater deflater(path);
    LxExcelWorksheetWriter::writeWorksheet(
        page, [&deflater](std::string_view bytes) { deflater.add(bytes); });
    std::optional<DeflatedPart> part = deflater.finish();
    // Erased only now, since page refers into this entry. It goes whether or not the file was
    // written, so another verdict for the page gets the "is kept" error above.
    kept_.erase(found);
    if (!part) {
        return writeFailure(path);
    }
    part->standsForFile = true;
    return *part;
}

IoStatus RelaySink::addRelayedPage(const RelayedPage& /*page*/)
{
    return IoError::because("a page worker takes no pages made elsewhere");
}

IoResult<std::string> RelaySink::finish()
{
    return IoError::because("a page worker writes no output of its own");
}

IoResult<std::string> RelaySink::finishPartial(std::string_view /*mark*/)
{
    return finish();
}

// Drops the pages still waiting for a verdict; files already written stay in the relay folder.
void RelaySink::abandon()
{
    kept_.clear();
}

} // namespace sw
