#include "convert/ColumnGaps.h"

namespace sw {

std::vector<ColumnGaps::Piece> ColumnGaps::pieces(const std::vector<Glyph>& glyphs, double fontSize)
{
    const std::size_t n = glyphs.size();
    // A run of spaces from begin to end is a gap when it is wide or holds two spaces or
    // more, except two spaces after the end of a sentence.
    const auto isGap = [&](std::size_t begin, std::size_t end) {
        double advance = 0;
        for (std::size_t i = begin; i < end; ++i) {
            advance += glyphs[i].advance;
        }
        const std::size_t spaces = end - begin;
        const bool sentenceGap = spaces == 2 && begin > 0 && glyphs[begin - 1].endsSentence;
        return advance > wideGapEms * fontSize || (spaces >= 2 && !sentenceGap);
    };

    std::vector<Piece> result;
    std::size_t pieceBegin = 0;
    std::size_t i = 0;
    while (i < n) {
        if (!glyphs[i].space) {
            ++i;
            continue;
        }
        const std::size_t gapBegin = i;
        while (i < n && glyphs[i].space) {
            ++i;
        }
        if (!isGap(gapBegin, i)) {
            continue;
        }
        if (gapBegin > pieceBegin) {
            result.push_back({pieceBegin, gapBegin});
        }
        pieceBegin = i;
    }
    if (pieceBegin < n) {
        result.push_back({pieceBegin, n});
    }
    // Only spaces (or nothing): the string stays whole.
    if (result.empty()) {
        result.push_back({0, n});
    }
    return result;
}

} // namespace sw
