#pragma once

// RelaySink: a page worker's sink (PageWorker). It writes no output: each page the worker's
// job analysed becomes a PageReport for the conversion that split the document, which puts
// the pages into the one output in list order.
//
//   UTF-16 CSV          the page's text (UTF-16)
//   UTF-8 CSV, JSON     the page's cells (SheetCells), and what the page lost to a sheet
//   workbook            the records the page added to the worker's copy of the style sheet
//                       (then dropped from it again: the copy stays an earlier state of the
//                       workbook's), its shared strings as a deflated piece of the part's
//                       stream, and what it lost; the page's sheet (rows, columns, merged
//                       ranges) is kept until its verdict says where its styles and strings
//                       fall in the workbook, when writeKept renumbers its cells and writes
//                       its worksheet, deflated.
//
// Before each page, beginPage takes the records the workbook filed meanwhile into the copy.
// The files go into the relay folder (the workbook's package folder's .relay/); the
// conversion removes them with its work folders. Used on the worker's one thread.

#include "convert/OutputFormat.h"
#include "convert/OutputSink.h"
#include "convert/PageRelay.h"
#include "foundation/LxRef.h"
#include "layout/LxExcelPage.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sw {

class LxExcelManager;

class RelaySink final : public OutputSink {
public:
    using Send = std::function<bool(const PageReport& report)>;
    // unreadScan says whether a page was a scan left unread.
    RelaySink(OutputFormat format, LxExcelManager& manager, std::string relayFolder, Send send,
        std::function<bool(int page)> unreadScan);
    ~RelaySink() override;

    Analysis analysis() const override;
    IoStatus begin(const SinkStart& start) override;
    IoStatus addPage(const AnalysedPage& page) override;
    IoStatus addRelayedPage(const RelayedPage& page) override;
    const std::string& pageWarning() const override { return warning_; }
    IoResult<std::string> finish() override;
    IoResult<std::string> finishPartial(std::string_view mark) override;
    void abandon() override;

    // Before a page: the records filed into the workbook since the last (in the order they
    // came), into the copy; the next page is analysed against it.
    void beginPage(std::vector<StyleAppends>& filed);
    // Whether a workbook page waits for its verdict here.
    bool keeps(int page) const { return kept_.contains(page); }
    // The kept page's cells renumbered as verdict says, its worksheet written; the part.
    IoResult<DeflatedPart> writeKept(const Verdict& verdict);
    void forget(int page) { kept_.erase(page); }

private:
    IoStatus addWorkbookPage(const AnalysedPage& added, PageReport& report);
    IoError writeFailure(const std::string& path) const;

    OutputFormat format_;
    LxExcelManager& manager_;
    std::string relayFolder_;
    Send send_;
    std::function<bool(int page)> unreadScan_;
    SheetMark base_; // the copy's marks before the page in hand
    struct Kept {
        LxRef<LxExcelPage> page;
        int sheet = 0;
    };
    std::map<int, Kept> kept_;
    std::string warning_;
};

} // namespace sw
