#include "convert/NumberEvidence.h"

#include "convert/PdfDocument.h"
#include "layout/LxExcelManager.h"

namespace sw {

namespace {

using Clue = LxDocumentEvidence::Clue;

// Which questions a page's texts raise.
struct Questions {
    bool thousands = false;
    bool dateOrder = false;
};

Questions count(const std::vector<CapturedString>& strings, LxDocumentEvidence& evidence)
{
    Questions raised;
    for (const CapturedString& string : strings) {
        const Clue clue = LxDocumentEvidence::clueOf(string.text);
        raised.thousands = raised.thousands || clue == Clue::EitherNumber;
        raised.dateOrder = raised.dateOrder || clue == Clue::EitherDate;
        evidence.add(clue);
    }
    return raised;
}

// The questions of raised that the evidence cannot answer yet.
Questions open(Questions raised, const LxExcelManager& manager)
{
    const LxDocumentEvidence& evidence = manager.evidence;
    raised.thousands = raised.thousands && manager.thousandSeparator == ThousandsMode::Automatic
        && !evidence.knowsThousands();
    // Dates follow the dot convention's order when no date tells one.
    raised.dateOrder = raised.dateOrder && !evidence.knowsDateOrder()
        && manager.numberConventions().thousands != ThousandsMode::Dot;
    return raised;
}

} // namespace

void NumberEvidence::takePage(int pageNumber, const std::vector<CapturedString>& strings,
    PdfDocument& document, LxExcelManager& manager)
{
    if (pageNumber <= countedThrough_) {
        return; // read ahead before
    }
    countedThrough_ = pageNumber;
    Questions questions = open(count(strings, manager.evidence), manager);
    std::vector<CapturedString> ahead;
    while ((questions.thousands || questions.dateOrder) && readAheadLeft_ > 0
        && countedThrough_ < document.pageCount()) {
        ++countedThrough_;
        --readAheadLeft_;
        ahead.clear();
        document.captureText(countedThrough_, ahead);
        count(ahead, manager.evidence);
        questions = open(questions, manager);
    }
}

} // namespace sw
