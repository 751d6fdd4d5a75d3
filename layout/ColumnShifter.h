#pragma once

// ColumnShifter: the rounds of LxExcelSpanGrower::shiftColumns, in time that follows what
// moves rather than the page's size.
//
// A round takes the columns in the order of their first items (column order), compares each
// column with the one after it, and moves the items that pass the edge tests one column on
// when the cell they move into allows it; rounds repeat until one moves nothing. A page of
// leader dots needs hundreds of rounds, each moving the last items of some columns, so a
// round must not cost a pass over the page. Each column keeps its members, its edges and the
// members that pass the edge tests; a round visits only the columns that have such members
// or whose members, or whose next column, the last round changed. The moves, and the order
// they are made in, are those of a pass over every column in every round.
//
// The shifter borrows the items and changes only their column numbers. Nothing here fails.

#include "layout/CellOccupants.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sw {

class Lx_TextInfo;

class ColumnShifter {
public:
    // Whether item may join other in one cell.
    using SharesCell = bool (*)(const Lx_TextInfo& item, const Lx_TextInfo& other);

    // sorted: the page's items in column order, which no round changes.
    ColumnShifter(const std::vector<Lx_TextInfo*>& sorted, SharesCell sharesCell);
    ColumnShifter(const ColumnShifter&) = delete;
    ColumnShifter& operator=(const ColumnShifter&) = delete;

    // Runs rounds until one moves nothing.
    void run();

private:
    static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);

    struct Column {
        std::int32_t number = 0;
        std::uint32_t following = kNone; // the column numbered one more, once looked up
        std::vector<std::uint32_t> members; // places in sorted, ascending
        std::uint64_t version = 0; // changes with the members
        double smallestRight = 0;
        double largestLeft = 0;
        double leftmost = 0;
        // The members that pass the edge tests, and the state they were found for.
        std::vector<std::uint32_t> candidates;
        std::uint64_t candidatesForVersion = 0;
        std::uint32_t candidatesForNext = kNone;
        std::uint64_t candidatesForNextVersion = 0;
    };

    void addColumns();
    std::uint32_t slotOf(std::int32_t number);
    std::uint32_t followingSlot(std::uint32_t slot);
    void measure(Column& column) const;
    void findCandidates(Column& column, std::uint32_t nextSlot);
    bool mayJoin(std::uint32_t place) const;
    bool runRound();
    void applyMoves();

    // The sets of places below: a bit per place.
    static void setBit(std::vector<std::uint64_t>& bits, std::uint32_t place);
    static void clearBit(std::vector<std::uint64_t>& bits, std::uint32_t place);
    static std::uint32_t nextBit(const std::vector<std::uint64_t>& bits, std::uint32_t from);
    static std::uint32_t previousBit(const std::vector<std::uint64_t>& bits, std::uint32_t before);
    void activatePrevious(std::uint32_t place);

    const std::vector<Lx_TextInfo*>& sorted_;
    SharesCell sharesCell_;
    std::vector<Column> columns_;
    std::unordered_map<std::int32_t, std::uint32_t> slotOfNumber_;
    CellOccupants cells_;
    // Places that begin a column (the round's order), and among them those a round visits.
    std::vector<std::uint64_t> firsts_;
    std::vector<std::uint64_t> active_;
    std::vector<std::uint32_t> slotOfFirst_;
    // The moves of the round under way: place and the column it left.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> moves_;
    std::vector<std::uint32_t> changed_;
    std::vector<std::uint32_t> oldFirst_;
    std::uint64_t nextVersion_ = 1;
};

} // namespace sw
