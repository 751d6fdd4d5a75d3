#pragma once

// IndentedLabels: the label column of a table whose group headings stand left of their
// indented items ("Effectiveness" over "   Mortality rate", "   Readmissions"). Where no
// heading reaches over the items, the bands give the headings a column of their own, one left
// of the items'; a reader sees one column of labels. Two neighbouring columns become one when
// they never hold a cell in the same row (joined, they hide nothing), every cell of both is
// text, the right one holds two items or more and the left one's top row comes first (items
// under a heading), and the right one's left edge lies right of the left one's by at most
// kIndentEms of the largest size in them: an indentation, not a column of its own.
//
// Works on the page's numbered items (borrowed), before spans grow; changes columns only.
// Nothing here fails.

namespace sw {

class LxArray;

class IndentedLabels {
public:
    static constexpr double kIndentEms = 6.0;

    static void joinIndentedColumns(const LxArray* items);
};

} // namespace sw
