#pragma once

// PageAnalysis: the analysis of one page, from its text items to its worksheet model, as one
// sequence of named steps. The steps before it are the caller's: capture (the PDF's strings,
// convert/) and items (one text item per string in the page's allRunText, TextItemFactory);
// where the items come from does not matter to any step here.
//
//   numberItems (what the page text and the number evidence's read-ahead need):
//     setAsideOtherDirections  the page's frame is its main direction's (most letters);
//                       items of other directions and angles go aside (DirectionGroups;
//                       none on a page whose text runs one way), the shapes turn into it
//     findRulings       the page's drawn lines, and the grids they form (RuledTables)
//     takeRuledCells    the text inside a grid leaves the items: one cell per ruled box
//     joinWords         word boxes without fonts (OCR words, a hidden text layer's) join into
//                       phrases by the gaps between their boxes (LxWordJoiner)
//     cutRowBands       items in reading order, cut into row bands (overlapping tops/bottoms);
//                       no band reaches over a rule between rows (RuledRows)
//     mergeAcross       in each row band, pieces of one line that continue each other join
//     joinStackedLines  the lines of one cell drawn in row bands of their own join (not over
//                       a rule that parts rows); the rows are cut again around them
//     mergeDown         in each row band: column bands, the lines of a paragraph join, and
//                       each column band gets its inner rows and columns; the page's items
//                       are the merged ones from here on
//     cutColumnBands    the column tree of the merged items
//     numberRowsAndColumns  row and column numbers from the two band trees
//     placeMarks        footnote marks raised beside numbers take their number's row and a
//                       cell of their own after it (FootnoteMarks)
//     joinIndentedLabels  group headings and their indented items are one column of labels
//                       (IndentedLabels)
//     growSpans         columns shifted where numbers overlap, spans grown into empty cells
//     joinRuledRows     between two rules, the wrapped lines of one ruled row join cell by
//                       cell into one row (RuledRows)
//     placeRuledCells   the grids' cells take their rows and columns among the text's
//     placeOtherDirections  the items set aside, analysed each direction in its own frame,
//                       join the sheet as cells of their own near where they stand
//   buildSheet (a worksheet) goes on with:
//     layOutLineByLine  only where the numbered grid would pass the sheet's limits: one
//                       cell a line, in reading order (LineByLineLayout)
//     readNumberClues   the merged texts tell how this document writes numbers
//     buildGrid         cells, merged ranges, rows and columns (LxExcelGridBuilder)
//     typeCells         numbers and dates become values, the other cells shared strings
//     formatTextCells   the text cells' alignment and fonts
//     drawRulings       thin borders where the page drew its rulings (RuledBorders)
//     markLowConfidence cells holding a word OCR read with low confidence get an orange fill
//     placeGrid         the page takes the rows, columns and merged ranges
//
// A new step goes where it belongs in this list and nowhere else. Every step works on the
// page as the step before left it; the page and its manager own everything made. Nothing
// fails; a page that was never set up (no lists) is left alone. When the manager's
// stopRequested says so between two steps, the analysis ends there and leaves the page
// unfinished: its conversion is being stopped and the page goes to no output.

#include "layout/LxExcelGridBuilder.h"

#include <functional>

namespace sw {

class LxExcelPage;

class PageAnalysis {
public:
    // The steps up to growSpans: afterwards allRunText holds the merged items in column
    // order, each with its row, column and spans, and the two band trees are in
    // allTempRowArray and allTempCellArray.
    static void numberItems(LxExcelPage& page);
    // What the analysis runs around the page's number clues (readNumberClues) when pages of
    // one document are analysed in several processes at once: before() returns once the
    // manager's evidence holds what the pages before this one left (it may wait for them),
    // after() hands the evidence on to the page after it. Either may be empty.
    struct ClueTurn {
        std::function<void()> before;
        std::function<void()> after;
    };

    // Every step: numberItems, then the worksheet model (cells, rows, columns, merged ranges,
    // shared-string entries), with the analysis' log lines. A page without a non-blank item
    // keeps its default column and row.
    static void buildSheet(LxExcelPage& page, const ClueTurn& turn = {});

    // The steps of numberItems, in their order.
    static void setAsideOtherDirections(LxExcelPage& page);
    static void joinWords(LxExcelPage& page);
    static void cutRowBands(LxExcelPage& page);
    static void mergeAcross(LxExcelPage& page);
    static void joinStackedLines(LxExcelPage& page);
    static void mergeDown(LxExcelPage& page);
    static void cutColumnBands(LxExcelPage& page);
    static void numberRowsAndColumns(LxExcelPage& page);
    static void placeMarks(LxExcelPage& page);
    static void joinIndentedLabels(LxExcelPage& page);
    static void growSpans(LxExcelPage& page);
    static void placeOtherDirections(LxExcelPage& page);
    // The step of buildSheet before the grid (the grid's own steps are LxExcelGridBuilder's).
    static void readNumberClues(LxExcelPage& page);
    // The step of buildSheet after the rulings.
    static void markLowConfidence(LxExcelPage& page, LxExcelGridBuilder::Grid& grid);
};

} // namespace sw
