#pragma once

// LxExcelPageText: a page as text for the CSV output: one line per grid row (rows without
// cells give empty lines), each cell's text placed in its column by tab characters, every
// line ended by a line feed. The grid is the one a worksheet gets (PageAnalysis::numberItems and
// groupCells); no value typing, no shared strings, no formats.
//
// A cell's text is its runs' texts back to back. A text holding a line feed, carriage
// return, tab, semicolon, comma or double quote is enclosed in double quotes with its
// double quotes doubled, so that a reader keeps it in one cell of its line.
//
// Nothing here fails; a page that was never set up gives an empty text.

#include <string>
#include <string_view>

namespace sw {

class LxArray;
class LxExcelPage;
class LxString;

class LxExcelPageText {
public:
    // The text (autoreleased) of a page after PageAnalysis::numberItems; empty when the page
    // has no non-blank item.
    static LxString* buildPageText(LxExcelPage& page);

    // The lines of numbered string items (LxExcelStringItem, as groupCells gives them): row
    // by row from 1 to the largest row number, each row's cells in list order.
    static std::string linesOf(const LxArray* stringItems);

    // One cell's text as it goes into a line (quoted when it must be).
    static std::string csvField(std::string_view text);
};

} // namespace sw
