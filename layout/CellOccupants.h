#pragma once

// CellOccupants: which items stand in which cell, for moves of one item at a time. Items are
// places 0..n-1 (numbers the caller gives them); a cell is a row and a column number. Each
// occupied cell holds a chain of its places in an open-addressing table of fixed size,
// since n items never occupy more than n cells: lookups and moves allocate nothing.
// Nothing here fails; a place must be in the cell it is removed from.

#include <cstdint>
#include <vector>

namespace sw {

class CellOccupants {
public:
    static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);

    explicit CellOccupants(std::size_t places);

    void add(std::int32_t row, std::int32_t column, std::uint32_t place);
    void remove(std::int32_t row, std::int32_t column, std::uint32_t place);
    // The first place in the cell, kNone when it is empty; then next(place) until kNone.
    std::uint32_t first(std::int32_t row, std::int32_t column) const;
    std::uint32_t next(std::uint32_t place) const { return next_[place]; }

private:
    struct Slot {
        std::uint64_t cell = 0;
        std::uint32_t head = kNone; // kNone: a free slot
    };

    static std::uint64_t cellOf(std::int32_t row, std::int32_t column);
    std::size_t home(std::uint64_t cell) const;
    // The slot of the cell, or the free slot where it would go.
    std::size_t find(std::uint64_t cell) const;
    void freeSlot(std::size_t slot);

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    int shift_ = 0;
    std::vector<std::uint32_t> next_;
};

} // namespace sw
