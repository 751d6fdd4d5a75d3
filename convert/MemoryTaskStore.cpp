/*
 * Keeps the task rows in a vector behind one mutex, which each method touching the rows holds for
 * its whole body. Single calls are therefore atomic, but a sequence is not: a row index may go
 * stale between two calls.
 */
#include "convert/MemoryTaskStore.h"

namespace sw {

int MemoryTaskStore::addRow(const Row& row)
{
    std::lock_guard guard(lock);
    rows.push_back(row);
    return static_cast<int>(rows.size()) - 1;
}

void MemoryTaskStore::removeRow(int row)
{
    std::lock_guard guard(lock);
    if (row >= 0 && row < static_cast<int>(rows.size())) {
        // Rows after the removed one move down by one, so an index held for them now names their
        // neighbour.
        rows.erase(rows.begin() + row);
    }
}

int MemoryTaskStore::rowCount()
{
    std::lock_guard guard(lock);
    return static_cast<int>(rows.size());
}

std::string MemoryTaskStore::cell(int row, int column)
{
    std::lock_guard guard(lock);
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0
        || column >= TaskColumn::Count) {
        return {};
    }
    // Returned by value, so the text stays usable after the lock is released.
    return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void MemoryTaskStore::setCell(int row, int column, const std::string& text)
{
    std::lock_guard guard(lock);
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0
        || column >= TaskColumn::Count) {
        return;
    }
    rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
}

void MemoryTaskStore::openPath(const std::string& path, int mode)
{
    (void)path;
    (void)mode;
}

} // namespace sw
