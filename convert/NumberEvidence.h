#pragma once

// NumberEvidence: gathers, for a workbook job, the clues a document's texts give about how
// it writes numbers and dates (LxDocumentEvidence, held by the workbook manager), before
// each page is analysed, so that the Automatic thousands mode and numeric dates are typed by
// what the document itself shows.
//
// A page's clues are counted once: the captured strings of each converted page, and the
// strings of pages read ahead. Reading ahead happens when a page holds a number or a date
// whose meaning the clues so far leave open ("1.234" with no other number telling the
// convention yet, "03/04/2026" with no date telling the order): the pages after it are
// captured (text only, nothing analysed) in document order until one answers the question,
// the document ends, or the job has read kReadAheadPages pages ahead in all. A document
// with nothing to tell thus costs at most that many extra captures; pages already read
// ahead are not counted again when they are converted. Converted pages must come in
// ascending order, as page lists do.
//
// Nothing here fails: a page that cannot be captured gives no clues.

#include "convert/CapturedString.h"

#include <vector>

namespace sw {

class LxExcelManager;
class PdfDocument;

class NumberEvidence {
public:
    static constexpr int kReadAheadPages = 16;

    // Counts the clues of page pageNumber of document, whose captured strings are given,
    // into the manager's evidence, reading ahead when the page leaves a question open.
    void takePage(int pageNumber, const std::vector<CapturedString>& strings, PdfDocument& document,
        LxExcelManager& manager);

    // Pages captured ahead of their conversion so far.
    int pagesReadAhead() const { return kReadAheadPages - readAheadLeft_; }

private:
    int countedThrough_ = 0;
    int readAheadLeft_ = kReadAheadPages;
};

} // namespace sw
