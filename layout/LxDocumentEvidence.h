#pragma once

// LxDocumentEvidence: what the texts of a document seen so far say about how it writes
// numbers and dates, for the Automatic thousands mode and for numeric dates.
//
// Each text gives at most one clue. A number that reads only the comma way ("1,234.56",
// "12.50") or only the dot way ("1.234,56", "12,5 %", "0,5") counts for that convention;
// "1,234" and "1.234" read both ways with different values and count for neither, as do
// texts that read alike both ways ("1234", "10 000"). A numeric date with a part above 12
// ("15.03.2026", "03/15/2026") counts for its order.
//
// The conventions follow the majority of the clues: the dot convention when it has more
// clues than the comma one, otherwise comma (also with none). The date order follows the
// majority of date clues; without any, the dot convention implies day first (the regions
// that group thousands with points write the day first), otherwise dates whose order
// matters stay text. A tie between the date clues settles nothing.
//
// A plain value held by the workbook manager; nothing here allocates or fails.

#include "foundation/LxNumberConventions.h"

#include <cstdint>
#include <string_view>

namespace sw {

class LxArray;

class LxDocumentEvidence {
public:
    enum class Clue : std::uint8_t {
        None,
        CommaNumber,
        DotNumber,
        // A number whose value depends on the convention ("1.234").
        EitherNumber,
        DayFirstDate,
        MonthFirstDate,
        // A numeric date whose meaning depends on the order ("03/04/2026").
        EitherDate,
    };

    // Questions a page raises: a number or a numeric date it holds means different things
    // under the conventions the evidence cannot yet choose between.
    struct Questions {
        bool thousands = false;
        bool dateOrder = false;
        bool any() const { return thousands || dateOrder; }
    };

    static Clue clueOf(std::string_view text);

    // The clues counted so far, as numbers: what another analysis of the same document
    // (a worker process analysing later pages) needs to go on from here.
    struct Counts {
        std::int64_t commaNumbers = 0;
        std::int64_t dotNumbers = 0;
        std::int64_t dayFirstDates = 0;
        std::int64_t monthFirstDates = 0;
        bool operator==(const Counts&) const = default;
    };
    Counts counts() const { return {commaNumbers_, dotNumbers_, dayFirstDates_, monthFirstDates_}; }
    void setCounts(const Counts& counts)
    {
        commaNumbers_ = counts.commaNumbers;
        dotNumbers_ = counts.dotNumbers;
        dayFirstDates_ = counts.dayFirstDates;
        monthFirstDates_ = counts.monthFirstDates;
    }

    void add(Clue clue);
    // The clues of the texts of items (Lx_TextInfo), added when count is set; returns the
    // questions the texts raise that stay open under setting (see open()).
    Questions takeTexts(const LxArray* items, ThousandsMode setting, bool count);
    // Which of raised the evidence cannot answer under setting: the thousands when setting
    // is Automatic and no number told the convention; the date order when no date told it
    // and the numbers do not point to the dot convention's region.
    Questions open(Questions raised, ThousandsMode setting) const;
    void clear() { *this = LxDocumentEvidence(); }

    // Whether some clue answers the question an Either clue raises.
    bool knowsThousands() const { return commaNumbers_ + dotNumbers_ > 0; }
    bool knowsDateOrder() const { return dayFirstDates_ + monthFirstDates_ > 0; }

    // The conventions to type by under the user's setting: an explicit mode stands, Automatic
    // follows the clues.
    LxNumberConventions conventions(ThousandsMode setting) const;

private:
    std::int64_t commaNumbers_ = 0;
    std::int64_t dotNumbers_ = 0;
    std::int64_t dayFirstDates_ = 0;
    std::int64_t monthFirstDates_ = 0;
};

} // namespace sw
