#pragma once

// LxExcelLineCompanions: the numbers that stand beside each line of one row band, so that the
// downward join can tell the rows of a tight table from the lines of a wrapped cell. A number
// beside a line is a number-like item of the row band outside the line's column band whose
// baseline lies less than kBaselineTolerance from the line's: a value in the same table row.
//
// Its companions are every non-blank item of the row band outside the line's column band on
// its baseline, numbers or not: the other cells of a table row of text ("Lowest" beside
// "$9,594 or less").
//
// Built once per row band from its items (borrowed, not retained: the band outlives it).
// Items whose baseline is not a finite number stand beside nothing.

#include <string_view>
#include <unordered_set>
#include <vector>

namespace sw {

class LxArray;
class Lx_TextInfo;

class LxExcelLineCompanions {
public:
    // How far apart two baselines may lie and still be one line (points).
    static constexpr double kBaselineTolerance = 1.0;

    // The left and right edge of a number beside a line.
    struct Span {
        double left;
        double right;
        bool overlaps(const Span& other) const { return left < other.right && other.left < right; }
    };

    explicit LxExcelLineCompanions(const LxArray* rowBandItems);

    // Whether a text reads as one value of a table: digits with group and decimal marks,
    // with an optional sign, currency sign, percent sign or parentheses ("-14.3", "5,261",
    // "$830", "(2.5%)"). Spaces around it do not count; letters never pass.
    static bool isNumberLike(std::string_view text);

    // The numbers beside line, an item of the column band whose items are band, in the order
    // of their baselines.
    std::vector<Span> numbersBeside(
        const Lx_TextInfo& line, const std::unordered_set<const Lx_TextInfo*>& band) const;
    // Every companion of line, numbers and texts, in the order of their baselines.
    std::vector<const Lx_TextInfo*> companionItems(
        const Lx_TextInfo& line, const std::unordered_set<const Lx_TextInfo*>& band) const;

private:
    struct Entry {
        double baseline;
        const Lx_TextInfo* item;
    };
    using Entries = std::vector<Entry>;
    static std::vector<const Lx_TextInfo*> beside(const Entries& entries, const Lx_TextInfo& line,
        const std::unordered_set<const Lx_TextInfo*>& band);

    Entries numbers_; // the number-like items, ascending baseline
    Entries all_; // the non-blank items, ascending baseline
};

} // namespace sw
