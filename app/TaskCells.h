#pragma once

#include "convert/TaskStatus.h"

#include <QString>

namespace sw {

class CSkinListCtrl;

// Reading and writing the task list's cells that hold more than text.
namespace TaskCells {

// The task columns, headed by their names; the file name, page range, progress and status
// columns have widths, the others are hidden.
void addColumns(CSkinListCtrl& list);

TaskStatus status(const CSkinListCtrl& list, int row);
void setStatus(CSkinListCtrl& list, int row, TaskStatus status);
// The Status cell's stored value.
QString statusCell(TaskStatus status);

} // namespace TaskCells

} // namespace sw
