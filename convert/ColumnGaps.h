#pragma once

// ColumnGaps: where one drawn string holds several table cells. Producers that lay a table
// out with a typewriter's habits draw a whole row, or several of its cells, as one string
// and separate the columns with runs of spaces, or with one space stretched across the
// column. A word space is one space, and even in justified text narrower than wideGapEms
// font sizes; a typist's sentence gap is two spaces after a full stop. The string is cut
// at the other gaps into pieces, each piece one cell's text; the spaces of a gap belong to
// no piece. Nothing here fails.

#include <cstddef>
#include <vector>

namespace sw {

class ColumnGaps {
public:
    // What the cut needs to know of one glyph of a string: whether it shows a space or
    // ends a sentence (. ! ?), and how far it moves the pen along the line (in the same
    // unit as the font size).
    struct Glyph {
        bool space = false;
        bool endsSentence = false;
        double advance = 0;
    };
    // The glyphs [begin, end) of one piece.
    struct Piece {
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    // A run of spaces wider than this many font sizes is a column gap even when it is a
    // single space. Measured on real documents: word spaces of justified and letter-spaced
    // prose reach 1.74 font sizes; single spaces between table cells start at 2.1.
    static constexpr double wideGapEms = 2.0;

    // The pieces of a string, in order, without the spaces of its gaps: padding before the
    // first piece and after the last is a gap as well, so a piece spans the glyphs a reader
    // sees. A string without a gap is one piece holding every glyph, and so is a string of
    // spaces only.
    static std::vector<Piece> pieces(const std::vector<Glyph>& glyphs, double fontSize);
};

} // namespace sw
