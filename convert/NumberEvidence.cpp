#include "convert/NumberEvidence.h"

#include "convert/PdfDocument.h"
#include "convert/TextItemFactory.h"
#include "foundation/LxRef.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"

#include <vector>

namespace sw {

void NumberEvidence::beforePage(
    int pageNumber, PdfDocument& document, LxExcelManager& manager, DocumentLease lease)
{
    manager.countPageClues = pageNumber > countedThrough_;
    countedThrough_ = std::max(countedThrough_, pageNumber);
    manager.readAhead = [this, &document, &manager, lease = std::move(lease)](
                            LxDocumentEvidence::Questions open) {
        if (readAheadLeft_ > 0 && countedThrough_ < document.pageCount()) {
            lease([&] { readAhead(open, document, manager); });
        }
    };
}

void NumberEvidence::readAhead(
    LxDocumentEvidence::Questions open, PdfDocument& document, LxExcelManager& manager)
{
    std::vector<CapturedString> strings;
    while (open.any() && readAheadLeft_ > 0 && countedThrough_ < document.pageCount()) {
        ++countedThrough_;
        --readAheadLeft_;
        strings.clear();
        if (!document.captureText(countedThrough_, strings)) {
            continue;
        }
        // Merged as the page's own analysis would merge them: captured strings are often
        // pieces ("51" and ",547") that only together are a number.
        const auto page = LxRef<LxExcelPage>::adopt(new LxExcelPage());
        page->setUp("", nullptr);
        TextItemFactory::appendTextItems(strings, page->allRunText());
        page->typesetRunTexts();
        manager.evidence.takeTexts(page->allRunText(), manager.thousandSeparator, true);
        page->releaseWorkLists();
        open = manager.evidence.open(open, manager.thousandSeparator);
    }
}

} // namespace sw
