#pragma once

// LxExcelTextMerger: joins pieces of text that continue each other: pieces on one line that
// start where the previous piece ends (mergeAcross), and lines of one paragraph that start
// where the previous line ends (mergeDown). Pieces join only with the same size and colour.
//
// A group is gathered from its first remaining item: every later item that meets the tests
// against that first item and the group's running edge joins. A group of one stays the same
// object; a larger group becomes a new item copied from its first item. Tolerances are fixed
// distances in points and all tests are strict.

namespace sw {

class LxExcelTempBand;

class LxExcelTextMerger {
public:
    // Joins items of a row band whose items are sorted in column order: a member's top lies
    // less than 1 point from the first item's top and it starts less than 1 point from the
    // group's right edge. The joined text is the texts back to back, with a space where a
    // member started visibly apart (WordGap) and neither side has one; the width is the sum
    // of the widths. The band's items are replaced by the result, still in column order.
    static void mergeAcross(LxExcelTempBand* band);
    // Joins items of a column band whose items are sorted in reading order: a member starts
    // more than 1 point left of the first item's right edge and its top lies less than
    // 2 points from the group's bottom. The joined text puts a line feed between the texts;
    // the width is the largest width; the height stays the first item's.
    static void mergeDown(LxExcelTempBand* band);
};

} // namespace sw
