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

#include <cstddef>
#include <string_view>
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
    // Words drawn one by one join when the gap between them is less than this many font
    // sizes: TeX sets its word spaces between 0.25 and 0.45 font sizes; the columns of
    // tables of text stand a font size apart or more.
    static constexpr double kWordSpaceEms = 0.5;
    // A word drawn on its own has this many letters or more: single letters a producer places
    // one by one are pieces of words, whose gaps are kerning.
    static constexpr std::size_t kWordLetters = 2;
    // Two pieces of dashes only join when they touch within this many font sizes: dashes
    // drawn a little apart are the marks of cells side by side, the pieces of a rule touch.
    static constexpr double kDashTouchEms = 0.02;
    // How far left of the first line's right edge a line must start to continue its
    // paragraph (points): the lines of one paragraph overlap across.
    static constexpr double kDownOverlapPoints = 1.0;
    // How far a line's top may lie from the group's bottom, either side, and still continue
    // it (points): the boxes of a paragraph's lines touch or nearly so.
    static constexpr double kDownGapPoints = 2.0;
    // Lines of a column band that open a cell beside companions that open theirs: this many
    // make the band a table of text rows (startsTableRow); one or two are as often the
    // lines of a heading over each column ("Income" over "Band" beside "Annual" over "Range").
    static constexpr std::size_t kTextRowLines = 3;

    // Joins items of a row band whose items are sorted in column order: a member's top lies
    // less than kAcrossTopPoints from the first item's top and it starts less than
    // kAcrossGapPoints from the group's right edge, or it is a word (isWord) less than
    // kWordSpaceEms of the first item's size right of the word before it, with no other
    // piece of the line between, in a band none of whose pieces holds a space (a producer
    // that draws its spaces sets its columns apart by gaps without one). The joined text is the
    // texts back to back, with a space where a member started visibly apart (WordGap) and neither
    // side has one; the width is the sum of the widths. The band's items are replaced by the
    // result, still in column order.
    static void mergeAcross(LxExcelTempBand* band);
    // Joins items of a column band whose items are sorted in reading order: a member starts
    // more than kDownOverlapPoints left of the first item's right edge and its top lies less
    // than kDownGapPoints from the group's bottom, unless it starts a table row
    // (startsTableRow). The
    // joined text puts a line feed between the texts; the width is the largest width; the
    // height stays the first item's. companions describes the band's row band.
    static void mergeDown(LxExcelTempBand* band, const LxExcelLineCompanions& companions);

    // What stands beside the lines of a group, or beside one line (LxExcelLineCompanions).
    struct Beside {
        std::vector<LxExcelLineCompanions::Span> numbers;
        std::vector<LxExcelLineCompanions::Span> companions; // numbers and texts
        void add(const Beside& other);
    };

    // Whether line, the next line below above in a column band, begins a new table row
    // rather than continuing above's cell:
    //  - when both lines read as numbers;
    //  - when a number beside line stands under a number beside a line of the group so far:
    //    two rows with values in one column;
    //  - when line is text that opens a cell (opensCell) and a companion beside it stands
    //    under a companion beside a line of the group so far: the rows of a table of texts
    //    ("Lowest" over "Lower middle", each beside its range). mergeDown counts only
    //    companions that open cells of their own, and only in a band of kTextRowLines such
    //    lines or more.
    // mergeDown looks the companions up only for a line whose baseline lies at least
    // kBaselineTolerance below above's. The further lines of a wrapped cell have nothing
    // beside them, whether the row's values stand beside its first line or its last; a
    // heading whose last line is a year ("Fiscal year" over "2019") has no value above the
    // years beside it; the lines of paragraphs side by side read on ("the" over "lowest").
    static bool startsTableRow(const Lx_TextInfo& above, const Lx_TextInfo& line,
        const Beside& group, const Beside& beside);
    // Whether text is a word drawn on its own: kWordLetters letters (ASCII or Latin) or more,
    // no space of any kind (tab, no-break space), not a number.
    static bool isWord(std::string_view text);
    // Whether text holds a space, a tab or a no-break space.
    static bool hasSpace(std::string_view text);
    // Whether a line reads as the start of a cell after the line above rather than reading on:
    // not when it begins with a small letter, nor after a hyphen or a slash ("Dogs/wolves/"
    // over "More dogs").
    static bool opensCell(std::string_view above, std::string_view line);
};

} // namespace sw
