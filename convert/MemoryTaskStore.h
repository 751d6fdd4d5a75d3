#pragma once

// MemoryTaskStore: a task list held in memory, for the command line (and tests), which run
// the conversion worker without a window. Rows of TaskColumn::Count text cells; a row or
// column out of range reads as "" and is not written. One lock guards the rows, so the
// worker and its animation ticker may use it at once. Opening a path and the window-only
// calls do nothing.

#include "convert/TaskStore.h"

#include <array>
#include <mutex>
#include <string>
#include <vector>

namespace sw {

class MemoryTaskStore : public TaskStore {
public:
    using Row = std::array<std::string, TaskColumn::Count>;

    // Appends a row and returns its index.
    int addRow(const Row& row);
    void removeRow(int row);

    int rowCount() override;
    std::string cell(int row, int column) override;
    void setCell(int row, int column, const std::string& text) override;
    void repaint() override { }
    void openPath(const std::string& path, int mode) override;

private:
    std::mutex lock;
    std::vector<Row> rows;
};

} // namespace sw
