#pragma once

// LxExcelTextMerger: joins pieces of text that continue each other: pieces on one line that
// start where the previous piece ends (mergeAcross), and lines of one paragraph that start
// where the previous line ends (mergeDown). Pieces join only with the same size and colour.
//
// A group is gathered from its first remaining item: every later item that meets the tests
// against that first item and the group's running edge joins. Lines that begin a new row of
// a table do not join the line above (startsTableRow). A group of one stays the same
// object; a larger group becomes a new item copied from its first item. Tolerances are fixed
// distances in points and all tests are strict.

#include "layout/LxExcelLineCompanions.h"

#include <vector>

namespace sw {

class LxExcelTempBand;
class Lx_TextInfo;

class LxExcelTextMerger {
public:
    // How far a piece's top may lie from the first piece's top and still be on its line
    // (points): pieces of one line share their em-box top.
    static constexpr double kAcrossTopPoints = 1.0;
    // How far a piece may start from the group's right edge, either side, and still continue
    // it (points): the next piece of a word or number starts where the last one ends.
    static constexpr double kAcrossGapPoints = 1.0;
    // How far left of the first line's right edge a line must start to continue its
    // paragraph (points): the lines of one paragraph overlap across.
    static constexpr double kDownOverlapPoints = 1.0;
    // How far a line's top may lie from the group's bottom, either side, and still continue
    // it (points): the boxes of a paragraph's lines touch or nearly so.
    static constexpr double kDownGapPoints = 2.0;

    // Joins items of a row band whose items are sorted in column order: a member's top lies
    // less than kAcrossTopPoints from the first item's top and it starts less than
    // kAcrossGapPoints from the group's right edge. The joined text is the texts back to back, with
    // a space where a member started visibly apart (WordGap) and neither side has one; the width is
    // the sum of the widths. The band's items are replaced by the result, still in column order.
    static void mergeAcross(LxExcelTempBand* band);
    // Joins items of a column band whose items are sorted in reading order: a member starts
    // more than kDownOverlapPoints left of the first item's right edge and its top lies less
    // than kDownGapPoints from the group's bottom, unless it starts a table row
    // (startsTableRow). The
    // joined text puts a line feed between the texts; the width is the largest width; the
    // height stays the first item's. companions describes the band's row band.
    static void mergeDown(LxExcelTempBand* band, const LxExcelLineCompanions& companions);

    // Whether line, the next line below above in a column band, begins a new table row
    // rather than continuing above's cell: when both lines read as numbers, or when a number
    // beside line (lineNumbers) stands under a number beside a line of the group so far
    // (groupNumbers): two rows with values in one column. mergeDown looks the numbers up
    // only for a line whose baseline lies at least kBaselineTolerance below above's. The further
    // lines of a wrapped cell have no value beside them, whether the row's values stand beside its
    // first line or its last; a heading whose last line is a year ("Fiscal year" over "2019") has
    // no value above the years beside it.
    static bool startsTableRow(const Lx_TextInfo& above, const Lx_TextInfo& line,
        const std::vector<LxExcelLineCompanions::Span>& groupNumbers,
        const std::vector<LxExcelLineCompanions::Span>& lineNumbers);
};

} // namespace sw
