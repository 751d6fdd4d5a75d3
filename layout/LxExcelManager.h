#pragma once

// LxExcelManager: the workbook-level state that the analysis of every page reads and
// writes: the number-typing and alignment switches, the running shared-string count and the
// style sheet. One per workbook job; pages refer to it without owning it.
//
// The manager creates its style sheet, with the default records, when it is constructed and
// releases it when it is destroyed.

#include "foundation/LxNumberConventions.h"
#include "foundation/LxObject.h"
#include "foundation/LxRef.h"
#include "layout/LxDocumentEvidence.h"
#include "layout/LxExcelStyle.h"

#include <cstdint>
#include <functional>

namespace sw {

class LxArray;

class LxExcelManager : public LxObject {
public:
    LxExcelManager();
    ~LxExcelManager() override;
    // One per workbook: pages share it by pointer.
    LxExcelManager(const LxExcelManager&) = delete;
    const char* className() const override;

    // Fonts, number formats and cell formats of the workbook (owned; never null).
    LxExcelStyle* styleSheet() const { return styleSheet_.get(); }
    // How numbers group their thousands: the user's setting, Automatic by default.
    ThousandsMode thousandSeparator = ThousandsMode::Automatic;
    // The clues of the document's texts so far: each page adds its merged texts before its
    // cells are typed (takePageTexts).
    LxDocumentEvidence evidence;
    // Whether the next page's clues are still to be added (false when they were read ahead).
    bool countPageClues = true;
    // Called when a page's texts leave a question open that the evidence cannot answer; the
    // owner of the document may add the clues of the pages that follow. Unset: nothing.
    std::function<void(LxDocumentEvidence::Questions)> readAhead;
    // Asked between the steps of a page's analysis (PageAnalysis): true leaves the page's
    // analysis where it is, unfinished, since its conversion is being stopped. Called on the
    // analysing thread; unset: never.
    std::function<bool()> stopRequested;

    // Whether stopRequested says so.
    bool stopping() const { return stopRequested && stopRequested(); }
    // 1: text cells are always left aligned.
    std::uint8_t forceLeft = 0;
    // 0: no cell is typed as a number.
    std::uint8_t recogniseNumbers = 1;
    // Shared-string entries made so far in this workbook; an entry's index is the count
    // after it was added, minus 1.
    std::int32_t sharedStringCount = 0;

    // The conventions the next cells are typed by: the setting, with Automatic and the date
    // order decided by the evidence.
    LxNumberConventions numberConventions() const
    {
        return evidence.conventions(thousandSeparator);
    }

    // The grid builder's step between merging a page's texts (items, Lx_TextInfo) and typing
    // its cells: adds their clues (unless countPageClues is off, which it then turns on
    // again) and calls readAhead for the questions they leave open.
    void takePageTexts(const LxArray* items);

private:
    LxRef<LxExcelStyle> styleSheet_;
};

} // namespace sw
