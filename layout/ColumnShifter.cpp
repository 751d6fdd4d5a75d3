/*
 * Moves items to the next column round by round until nothing moves. Setup groups the places into
 * columns and marks each column's first place in firsts_ and active_. runRound() visits the active
 * columns in that order, changes item column numbers and cells_, and logs the moves; applyMoves()
 * then brings members, edges and both bit sets up to date. Version numbers tell findCandidates()
 * when its cached list still holds.
 */
#include "layout/ColumnShifter.h"

#include "layout/Lx_TextInfo.h"

#include <algorithm>
#include <bit>

namespace sw {

ColumnShifter::ColumnShifter(const std::vector<Lx_TextInfo*>& sorted, SharesCell sharesCell)
    : sorted_(sorted)
    , sharesCell_(sharesCell)
    , cells_(sorted.size())
{
    addColumns();
}

void ColumnShifter::addColumns()
{
    const std::size_t n = sorted_.size();
    firsts_.assign((n + 63) / 64, 0);
    slotOfFirst_.assign(n, kNone);
    for (std::size_t place = 0; place < n; ++place) {
        const Lx_TextInfo* item = sorted_[place];
        // Places are added in rising order, so members start sorted, which the binary searches in
        // applyMoves() need.
        columns_[slotOf(item->column)].members.push_back(static_cast<std::uint32_t>(place));
        cells_.add(item->row, item->column, static_cast<std::uint32_t>(place));
    }
    for (std::uint32_t slot = 0; slot < columns_.size(); ++slot) {
        Column& column = columns_[slot];
        column.version = nextVersion_++;
        measure(column);
        setBit(firsts_, column.members.front());
        slotOfFirst_[column.members.front()] = slot;
    }
    active_ = firsts_;
}

std::uint32_t ColumnShifter::slotOf(std::int32_t number)
{
    const auto [entry, added]
        = slotOfNumber_.try_emplace(number, static_cast<std::uint32_t>(columns_.size()));
    if (added) {
        columns_.emplace_back().number = number;
    }
    return entry->second;
}

std::uint32_t ColumnShifter::followingSlot(std::uint32_t slot)
{
    if (columns_[slot].following == kNone) {
        // slotOf() may grow columns_ and move its elements, so the result goes into a local before
        // the column is indexed again.
        const std::uint32_t following = slotOf(columns_[slot].number + 1);
        columns_[slot].following = following;
    }
    return columns_[slot].following;
}

// The same folds, in member order, as a pass over the column's items makes, so that the
// edges compare alike whatever the values.
void ColumnShifter::measure(Column& column) const
{
    const Lx_TextInfo* front = sorted_[column.members.front()];
    column.smallestRight = front->right();
    column.largestLeft = front->x;
    column.leftmost = front->x;
    for (const std::uint32_t place : column.members) {
        const Lx_TextInfo* item = sorted_[place];
        column.smallestRight = std::min(column.smallestRight, item->right());
        column.largestLeft = std::max(column.largestLeft, item->x);
        column.leftmost = std::min(column.leftmost, item->x);
    }
}

void ColumnShifter::findCandidates(Column& column, std::uint32_t nextSlot)
{
    const Column& next = columns_[nextSlot];
    if (column.candidatesForVersion == column.version && column.candidatesForNext == nextSlot
        && column.candidatesForNextVersion == next.version) {
        return;
    }
    column.candidates.clear();
    for (const std::uint32_t place : column.members) {
        const Lx_TextInfo* item = sorted_[place];
        // With a largest left edge of 40, a smallest right edge of 30 and the next column starting
        // at 45, an item at 40 passes when 12 wide (middle 46) but not when 10 wide (middle 45).
        if (item->x >= column.largestLeft && item->x > column.smallestRight
            && item->x + item->width * 0.5 > next.leftmost) {
            column.candidates.push_back(place);
        }
    }
    column.candidatesForVersion = column.version;
    column.candidatesForNext = nextSlot;
    column.candidatesForNextVersion = next.version;
}

// The cell an item moves into is the next column of its own row, as the items stand now.
bool ColumnShifter::mayJoin(std::uint32_t place) const
{
    const Lx_TextInfo& item = *sorted_[place];
    for (std::uint32_t other = cells_.first(item.row, item.column + 1);
         other != CellOccupants::kNone; other = cells_.next(other)) {
        if (!sharesCell_(item, *sorted_[other])) {
            return false;
        }
    }
    return true;
}

void ColumnShifter::run()
{
    while (runRound()) {
        applyMoves();
    }
}

// Columns keep the members they had when the round began; only the items' column numbers
// (what mayJoin reads) change as items move, as in a pass over a grouping made at the start.
bool ColumnShifter::runRound()
{
    moves_.clear();
    for (std::uint32_t first = nextBit(active_, 0); first != kNone;
         first = nextBit(active_, first + 1)) {
        // Taken from firsts_, not active_, because the neighbour counts even when it has nothing
        // to do this round.
        const std::uint32_t next = nextBit(firsts_, first + 1);
        if (next == kNone) {
            clearBit(active_, first); // the last column never moves
            break;
        }
        const std::uint32_t slot = slotOfFirst_[first];
        Column& column = columns_[slot];
        findCandidates(column, slotOfFirst_[next]);
        if (column.candidates.empty()) {
            // The column rests until applyMoves() marks it again. One whose candidates were all
            // refused stays active, since another item's move can free the cell they want.
            clearBit(active_, first);
            continue;
        }
        for (const std::uint32_t place : column.candidates) {
            if (mayJoin(place)) {
                Lx_TextInfo* item = sorted_[place];
                // cells_ finds the place by its row and column, so it must be taken out under the
                // old number before the number changes.
                cells_.remove(item->row, item->column, place);
                ++item->column;
                cells_.add(item->row, item->column, place);
                moves_.emplace_back(place, slot);
            }
        }
    }
    return !moves_.empty();
}

// Regroups the moved items and marks for the next round the columns that changed and the
// columns before them (whose next column may now be another one or have other members).
void ColumnShifter::applyMoves()
{
    changed_.clear();
    oldFirst_.clear();
    const auto touch = [this](std::uint32_t slot) {
        Column& column = columns_[slot];
        // Versions given earlier are lower than nextVersion_, so equality means the column was
        // already touched in this call; its old first place is saved once, before any edit.
        if (column.version != nextVersion_) {
            column.version = nextVersion_;
            changed_.push_back(slot);
            oldFirst_.push_back(column.members.empty() ? kNone : column.members.front());
        }
    };
    for (const auto& [place, from] : moves_) {
        touch(from);
        auto& leaving = columns_[from].members;
        leaving.erase(std::lower_bound(leaving.begin(), leaving.end(), place));
        // This may reallocate columns_, so leaving must not be used past here and joining is
        // fetched only afterwards.
        const std::uint32_t to = followingSlot(from);
        touch(to);
        auto& joining = columns_[to].members;
        joining.insert(std::lower_bound(joining.begin(), joining.end(), place), place);
    }
    // All old marks go before any new one is set: when place 4 moves from {4, 5} into {6}, it is
    // the old first of one column and the new first of the other, and clearing it late would lose
    // the second column.
    for (const std::uint32_t old : oldFirst_) {
        if (old != kNone) {
            clearBit(firsts_, old);
            clearBit(active_, old);
        }
    }
    for (const std::uint32_t slot : changed_) {
        Column& column = columns_[slot];
        // An emptied column keeps its slot but has no mark, so rounds pass over it until an item
        // joins.
        if (!column.members.empty()) {
            const std::uint32_t first = column.members.front();
            setBit(firsts_, first);
            setBit(active_, first);
            slotOfFirst_[first] = slot;
            measure(column);
        }
    }
    // A separate pass, because previousBit() needs firsts_ complete. The old first place is looked
    // up too, for the column before one that emptied or now starts elsewhere.
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        if (oldFirst_[i] != kNone) {
            activatePrevious(oldFirst_[i]);
        }
        const Column& column = columns_[changed_[i]];
        if (!column.members.empty()) {
            activatePrevious(column.members.front());
        }
    }
    ++nextVersion_;
}

void ColumnShifter::activatePrevious(std::uint32_t place)
{
    const std::uint32_t previous = previousBit(firsts_, place);
    if (previous != kNone) {
        setBit(active_, previous);
    }
}

void ColumnShifter::setBit(std::vector<std::uint64_t>& bits, std::uint32_t place)
{
    bits[place / 64] |= std::uint64_t {1} << (place % 64);
}

void ColumnShifter::clearBit(std::vector<std::uint64_t>& bits, std::uint32_t place)
{
    bits[place / 64] &= ~(std::uint64_t {1} << (place % 64));
}

std::uint32_t ColumnShifter::nextBit(const std::vector<std::uint64_t>& bits, std::uint32_t from)
{
    std::size_t word = from / 64;
    if (word >= bits.size()) {
        return kNone;
    }
    // Drops the places below from: for 70 the word is 1 and its lowest six bits, places 64 to 69,
    // are masked out.
    std::uint64_t rest = bits[word] & (~std::uint64_t {0} << (from % 64));
    while (rest == 0) {
        if (++word == bits.size()) {
            return kNone;
        }
        rest = bits[word];
    }
    return static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(rest)));
}

std::uint32_t ColumnShifter::previousBit(
    const std::vector<std::uint64_t>& bits, std::uint32_t before)
{
    if (before == 0) {
        return kNone;
    }
    const std::uint32_t last = before - 1;
    std::size_t word = last / 64;
    // Keeps places up to last: for a before of 70 the shift is 58, leaving places 64 to 69.
    std::uint64_t rest = bits[word] & (~std::uint64_t {0} >> (63 - last % 64));
    while (rest == 0) {
        if (word == 0) {
            return kNone;
        }
        rest = bits[--word];
    }
    return static_cast<std::uint32_t>(
        word * 64 + 63 - static_cast<std::size_t>(std::countl_zero(rest)));
}

} // namespace sw
