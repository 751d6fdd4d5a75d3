/*
 * Hands the workbook manager, before each page, a flag for counting that page's clues and a
 * callback that reads later pages while questions stay open. Both go by one mark, the last page
 * counted, so no page's clues count twice.
 */
#include "convert/NumberEvidence.h"

#include "foundation/LxRef.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "layout/PageAnalysis.h"

namespace sw {

void NumberEvidence::beforePage(int pageNumber, int pageCount, LxExcelManager& manager,
    PageCapture capture, DocumentLease lease)
{
    // Compared before the mark moves: with pages up to 5 read ahead, page 4 does not count again
    // and the mark stays at 5.
    manager.countPageClues = pageNumber > countedThrough_;
    countedThrough_ = std::max(countedThrough_, pageNumber);
    manager.readAhead = [this, pageCount, &manager, capture = std::move(capture),
                            lease = std::move(lease)](LxDocumentEvidence::Questions open) {
        if (readAheadLeft_ > 0 && countedThrough_ < pageCount) {
            lease([&] { readAhead(open, pageCount, manager, capture); });
        }
    };
}

void NumberEvidence::readAhead(LxDocumentEvidence::Questions open, int pageCount,
    LxExcelManager& manager, const PageCapture& capture)
{
    while (open.any() && readAheadLeft_ > 0 && countedThrough_ < pageCount) {
        ++countedThrough_;
        --readAheadLeft_;
        // Merged as the page's own analysis would merge them: captured strings are often
        // pieces ("51" and ",547") that only together are a number.
        const auto page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
        page->setUp("", nullptr);
        if (!capture(countedThrough_, *page)) {
            // The page stays counted and its share of the budget spent, so it is not tried again.
            continue;
        }
        PageAnalysis::numberItems(*page);
        manager.evidence.takeTexts(page->allRunText(), manager.thousandSeparator, true);
        page->releaseWorkLists();
        open = manager.evidence.open(open, manager.thousandSeparator);
    }
}

} // namespace sw
