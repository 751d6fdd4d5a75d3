#pragma once

// LxExcelManager: the workbook-level state that the analysis of every page reads and
// writes: the number-typing and alignment switches, the running shared-string count and the
// style sheet. One per workbook job; pages refer to it without owning it.
//
// The manager creates its style sheet, with the default records, when it is constructed and
// releases it when it is destroyed.

#include "foundation/LxObject.h"
#include "layout/LxDocumentEvidence.h"
#include "layout/LxNumberConventions.h"

#include <cstdint>

namespace sw {

class LxExcelStyle;

class LxExcelManager : public LxObject {
public:
    LxExcelManager();
    ~LxExcelManager() override;
    const char* className() const override;

    // Fonts, number formats and cell formats of the workbook (owned; never null).
    LxExcelStyle* styleSheet;
    // How numbers group their thousands: the user's setting, Automatic by default.
    ThousandsMode thousandSeparator = ThousandsMode::Automatic;
    // The clues of the document's texts so far, added by whoever sees its pages (the
    // conversion job, before each page is analysed).
    LxDocumentEvidence evidence;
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
};

} // namespace sw
