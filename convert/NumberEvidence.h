#pragma once

// NumberEvidence: the workbook job's side of the number evidence (LxDocumentEvidence, held
// by the workbook manager). Each converted page adds the clues of its merged texts while it
// is analysed; when a page holds a number or date whose meaning the clues so far leave open
// ("1.234" with no number telling the convention yet, "03/04/2026" with no date telling the
// order), the pages after it are read ahead: captured and merged (nothing else of the
// analysis), in document order, until one answers the question, the document ends, or the
// job has read kReadAheadPages pages ahead in all. The job keeps the pages it captures for
// this, so a page read ahead is not displayed again when it is converted; a document with
// nothing to tell costs at most that many extra merges. Pages read ahead are not counted
// again when they are converted. Converted pages must come in ascending order, as page lists
// do.
//
// The objects a read-ahead page leaves in the shared pool go with the current page's. Nothing
// here fails: a page that cannot be captured gives no clues.

#include "layout/LxDocumentEvidence.h"

#include <functional>

namespace sw {

class LxExcelManager;
class LxExcelPage;

class NumberEvidence {
public:
    static constexpr int kReadAheadPages = 16;

    NumberEvidence() = default;
    NumberEvidence(const NumberEvidence&) = delete;
    NumberEvidence& operator=(const NumberEvidence&) = delete;

    // Runs the work it is given while the caller's thread alone uses the document.
    using DocumentLease = std::function<void(const std::function<void()>& work)>;
    // Puts the text items of a page captured under the lease on page (set up empty); false
    // when it cannot be captured.
    using PageCapture = std::function<bool(int pageNumber, LxExcelPage& page)>;

    // Before page pageNumber of a document of pageCount pages is analysed with manager:
    // whether its clues count, and the read-ahead the analysis may ask for, which captures
    // pages with capture under lease. manager, capture and lease must outlive the analysis of
    // that page.
    void beforePage(int pageNumber, int pageCount, LxExcelManager& manager, PageCapture capture,
        DocumentLease lease);

    // Pages read ahead of their conversion so far.
    int pagesReadAhead() const { return kReadAheadPages - readAheadLeft_; }

    // How far the clues are counted and how much read-ahead is left: with the manager's
    // evidence, what another job of the same document needs to go on from here (a worker
    // process converting the next page).
    struct Progress {
        int countedThrough = 0;
        int readAheadLeft = kReadAheadPages;
        bool operator==(const Progress&) const = default;
    };
    Progress progress() const { return {countedThrough_, readAheadLeft_}; }
    void setProgress(const Progress& progress)
    {
        countedThrough_ = progress.countedThrough;
        readAheadLeft_ = progress.readAheadLeft;
    }

private:
    void readAhead(LxDocumentEvidence::Questions open, int pageCount, LxExcelManager& manager,
        const PageCapture& capture);

    int countedThrough_ = 0;
    int readAheadLeft_ = kReadAheadPages;
};

} // namespace sw
