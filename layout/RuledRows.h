#pragma once

// RuledRows: lines across a page draws outside any grid (a report's rules between its rows,
// under its header, above its totals) separate rows; the columns stay the text analysis'.
//
// A rule parts rows when it lies between their middles, reaches over an item of each and
// runs across kAcrossShare of what they hold (a rule under a heading over some columns parts
// no rows). Then:
//  - no row band holds both (splitAtRules, after each cut into row bands), and no stack of
//    lines is joined over the rule (partedBy), nor a paragraph's lines joined down (that
//    happens within a row band);
//  - between two rules of a stack (rules one under the other that overlap by half), the
//    text of a ruled row whose first line holds its cells (two or more, kCellGapEms apart)
//    and whose later lines hold fewer (or as many, in a stack that rules every row), each
//    under the cell it continues and no wider, each line a wrap (its first word would not
//    have fitted on the line above within its column), with no two figures under each
//    other in a column, is one sheet row:
//    each column's lines join into one cell (joinRuledRows), line feeds between them. A
//    stretch of several table rows (under a rule below the header) is left as it is.
//
// Rules are sorted by height; each lookup is a binary search, so a page with many rules
// stays O(n log n). Nothing here fails.

#include "foundation/LxArray.h"
#include "foundation/LxRef.h"
#include "layout/LxExcelStackedLines.h"
#include "layout/RulingLines.h"

#include <vector>

namespace sw {

class LxExcelPage;
class RuledGrid;

class RuledRows {
public:
    // A line across shorter than this (points) parts no rows.
    static constexpr double kMinRuleLength = 20.0;
    // A rule parts rows when it runs across this share of what they hold.
    static constexpr double kAcrossShare = 0.9;
    // A wrapped line reaches at most this many font sizes past the line it continues.
    static constexpr double kWrapSlackEms = 1.0;
    // The cells of a row stand at least this many font sizes apart.
    static constexpr double kCellGapEms = 0.5;
    // A stack with text between this many pairs of its rules at least rules every row.
    static constexpr std::ptrdiff_t kDenseRows = 4;

    // The lines across that lie in no grid and are long enough, sorted by position.
    static std::vector<RulingLine> rulesOutside(
        const std::vector<RulingLine>& across, const std::vector<RuledGrid>& grids);

    // rowBands (LxExcelTempBand, top to bottom) with every band whose items a rule parts cut
    // into the row bands of its parts. A new list (the same bands where nothing is parted).
    static LxRef<LxArray> splitAtRules(
        const LxArray* rowBands, const std::vector<RulingLine>& rules);
    // Whether a rule parts two lines (for the stacked-line join); no test without rules. The
    // rules must outlive the test.
    static LxExcelStackedLines::Parted partedBy(const std::vector<RulingLine>& rules);

    // The step after the spans: the ruled rows of the page's rule stacks become one row each
    // (see the header comment); rows left empty close up.
    static void joinRuledRows(LxExcelPage& page);
};

} // namespace sw
