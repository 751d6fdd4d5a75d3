/*
 * Maps a cell to a chain of places: the hash table holds the first place of each occupied cell,
 * and next_, indexed by place, links the rest. A place can therefore stand in only one cell at a
 * time, so a move is remove() and then add().
 */
#include "layout/CellOccupants.h"

#include <algorithm>
#include <bit>

namespace sw {

CellOccupants::CellOccupants(std::size_t places)
    : next_(places, kNone)
{
    // At most half full, so that probes stay short.
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(16, 2 * places));
    slots_.resize(size);
    mask_ = size - 1;
    // The top bits of the hash pick the slot: 10 places give 32 slots, a mask of 31 and a shift of
    // 59, which leaves five bits.
    shift_ = 64 - std::countr_zero(size);
}

std::uint64_t CellOccupants::cellOf(std::int32_t row, std::int32_t column)
{
    // Without the unsigned 32-bit cast, a negative column would spill into the row half.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32)
        | static_cast<std::uint32_t>(column);
}

std::size_t CellOccupants::home(std::uint64_t cell) const
{
    return static_cast<std::size_t>((cell * 0x9E3779B97F4A7C15ULL) >> shift_);
}

std::size_t CellOccupants::find(std::uint64_t cell) const
{
    std::size_t slot = home(cell);
    while (slots_[slot].head != kNone && slots_[slot].cell != cell) {
        slot = (slot + 1) & mask_;
    }
    return slot;
}

void CellOccupants::add(std::int32_t row, std::int32_t column, std::uint32_t place)
{
    const std::uint64_t cell = cellOf(row, column);
    Slot& slot = slots_[find(cell)];
    slot.cell = cell;
    next_[place] = slot.head;
    slot.head = place;
}

void CellOccupants::remove(std::int32_t row, std::int32_t column, std::uint32_t place)
{
    const std::size_t index = find(cellOf(row, column));
    std::uint32_t* link = &slots_[index].head;
    while (*link != place) {
        link = &next_[*link];
    }
    *link = next_[place];
    next_[place] = kNone;
    if (slots_[index].head == kNone) {
        freeSlot(index);
    }
}

std::uint32_t CellOccupants::first(std::int32_t row, std::int32_t column) const
{
    return slots_[find(cellOf(row, column))].head;
}

// Linear probing without tombstones: later members of the probe run move back into the gap
// when the gap lies between their home and where they stand.
void CellOccupants::freeSlot(std::size_t gap)
{
    std::size_t slot = gap;
    for (;;) {
        slot = (slot + 1) & mask_;
        if (slots_[slot].head == kNone) {
            break;
        }
        const std::size_t wanted = home(slots_[slot].cell);
        // With 32 slots, the gap at 30 and the slot wrapped round to 1, a member whose home is 29
        // moves back, while one whose home is 31 or 0 stays, still reachable.
        const bool movesBack
            = gap <= slot ? (wanted <= gap || wanted > slot) : (wanted <= gap && wanted > slot);
        if (movesBack) {
            slots_[gap] = slots_[slot];
            gap = slot;
        }
    }
    slots_[gap] = Slot {};
}

} // namespace sw
