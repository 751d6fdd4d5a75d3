#pragma once

// LxExcelStackedLines: finds the lines of one cell that a page draws one under the other
// without their boxes touching (a column heading over two or three lines, a row label that
// wraps, a paragraph in a cell), which the band cutting would put into rows of their own,
// and joins each such stack into one item.
//
// Lines are the items whose baselines lie on the line of the line's first one
// (LxExcelNumbering::sameLine). A line B continues the line A above it when:
//  - each is the other's only neighbour across the gap: A is the one item of the nearest
//    line above B that reaches over B, and B the one item of the nearest line below A that
//    reaches over A (a line running under two cells belongs to neither);
//  - neither is a word of a text line drawn one by one: one of a run of kWordRun items or
//    more along its line, each less than kWordSpaceEms font sizes right of the one before;
//  - they look alike (size, colour, bold, italic) and line up (left edges, right edges or
//    centres within kAlignEms font sizes), B's baseline lies at most kLeadingEms font sizes
//    below A's, and B's top is not above A's;
//  - their texts differ, are not both numbers, and B does not begin with an item mark
//    ("2.", "b)", a bullet): repeated marks and numbers are table rows, marked lines items;
//  - B's line holds no value: a number under or over a number of its column, or a short
//    mark repeated in its column ("NA", "—"). A line of values is a table row;
//  - the stack is tighter than its surroundings: A to B is less than kWrapShare of the step
//    from the text above the stack's first line, and less than kWrapShare of the step from B
//    to a row of values below drawn like B, whose first line B may be. A stack with nothing
//    above it has at most kOpenStackLines lines, each step less than kWrapShare of the step
//    from its last line to a line like it below (lines evenly apart are a list).
// A stack is not joined when a line begins with a word that would have fitted (with a space
// of kSpaceEms font sizes and kFitSlackEms to spare) at the end of the line above within the
// stack's widest line: a wrap moves only a word that does not fit, so such lines are rows
// (one such break shows the whole column's lines are). A stack of lines of one row band,
// each less than LxExcelTextMerger::kDownGapPoints below the one above, is left to the
// downward join. The measures
// come from real documents: wrapped lines stand 1.1 to 1.2 font sizes apart, the rows of
// tables 1.2 to 1.5, a row always farther than its cells' lines.
//
// Works on borrowed items; nothing here fails.

#include "foundation/LxArray.h"

#include <functional>
#include <string_view>
#include <vector>

namespace sw {

class Lx_TextInfo;

class LxExcelStackedLines {
public:
    static constexpr double kLeadingEms = 1.35;
    static constexpr double kAlignEms = 0.5;
    static constexpr double kWrapShare = 0.85;
    static constexpr std::size_t kOpenStackLines = 3;
    static constexpr double kSpaceEms = 0.25;
    // A word's width is estimated from its share of the line's characters: it must fit with
    // this many font sizes to spare.
    static constexpr double kFitSlackEms = 1.0;
    // Word spaces of prose lie between 0.2 and 0.6 font sizes (WordGap); the cells of tight
    // tables were seen 0.4 font sizes apart, but two by two, not in runs.
    static constexpr double kWordSpaceEms = 0.65;
    static constexpr std::size_t kWordRun = 3;
    // Neighbours in a column, and the numbers that make a value, are looked for this many
    // font sizes up and down.
    static constexpr double kNeighbourReachEms = 8.0;

    // The items of the row bands, band by band, with every stack replaced (at its first
    // line's place) by one new item: a copy of the first line whose text is the lines' texts
    // joined by line feeds and whose box covers all of them. A new list, retain count 1, owned
    // by the caller. A stack is not joined over two of its lines that parted(upper, lower)
    // keeps apart (a rule drawn between them); each part of two lines or more still is.
    using Parted = std::function<bool(const Lx_TextInfo& upper, const Lx_TextInfo& lower)>;
    static LxArray* joinStacks(const LxArray* rowBands, const Parted& parted = {});

    // The stacks among items (indices, top line first), two lines or more each, in the order
    // of their first lines; bands holds each item's row band.
    static std::vector<std::vector<int>> findStacks(
        const std::vector<const Lx_TextInfo*>& items, const std::vector<int>& bands);

    // Whether text begins with the mark of a list item and a space.
    static bool startsItem(std::string_view text);
    // The share of text's characters (spaces at its ends left out) that its first word holds:
    // its part of the drawn width. 1 for a text of one word or none.
    static double firstWordShare(std::string_view text);
    // Whether text is blank to the eye: spaces, tabs and no-break spaces only.
    static bool isBlank(std::string_view text);
};

} // namespace sw
