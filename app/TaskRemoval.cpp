/*
 * Removes tasks from the list in three steps: ask the user where something would be lost, leave
 * the ids of converting tasks with RunControl, then delete the rows and mark the list changed. The
 * ids must be recorded before deletion because they are read from the rows' own cells. A refusal
 * at either question leaves the list as it was.
 */
#include "app/TaskRemoval.h"

#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "app/TaskCells.h"
#include "convert/RunControl.h"
#include "convert/TaskStore.h"
#include "platform/MessageBoxes.h"

namespace sw {

TaskRemoval::TaskRemoval(QWidget* owner, CSkinListCtrl& list, RunControl& control)
    : m_owner(owner)
    , m_list(list)
    , m_control(control)
{
}

// Up to two questions can follow each other: one for the converted tasks, one for the task being
// converted.
bool TaskRemoval::confirm(const QList<int>& rows) const
{
    int converted = 0;
    for (const int row : rows) {
        converted += TaskCells::status(m_list, row) == TaskStatus::Done ? 1 : 0;
    }
    // Converted tasks cannot be had back once gone from the list (their files stay).
    if (converted > 1
        && messageBox(m_owner,
               QStringLiteral("Remove %1 converted tasks from the list?\nTheir converted files "
                              "stay where they are.")
                   .arg(converted),
               QStringLiteral("Remove Tasks"), MessageBoxes::OkCancel)
            != MessageBoxes::IdOk) {
        return false;
    }
    // With idle at 1 the second question is skipped, whatever the status cells say.
    if (m_control.idle.load() == 1) {
        return true;
    }
    for (const int row : rows) {
        if (TaskCells::status(m_list, row) != TaskStatus::Converting) {
            continue;
        }
        // The first converting row found decides the answer; later rows are not asked about.
        return messageBox(m_owner,
                   QStringLiteral("\u201C%1\u201D is being converted.\nRemove it and stop its "
                                  "conversion?")
                       .arg(m_list.itemText(row, TaskColumn::FileName)),
                   QStringLiteral("Remove a Task Being Converted"), MessageBoxes::OkCancel)
            == MessageBoxes::IdOk;
    }
    return true;
}

void TaskRemoval::recordRemovedTask(int row)
{
    // The status is read again here, so a task that finished while the question was open is not
    // recorded.
    if (TaskCells::status(m_list, row) != TaskStatus::Converting) {
        return;
    }
    m_control.addRemovedTask(m_list.itemText(row, TaskColumn::taskid).toInt());
}

bool TaskRemoval::remove(const QList<int>& rows)
{
    if (!confirm(rows)) {
        return false;
    }
    // From the last, so that the rows still to go keep their indexes.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        recordRemovedTask(*row);
        m_list.deleteItem(*row);
    }
    m_list.markChanged();
    return true;
}

bool TaskRemoval::removeAll()
{
    QList<int> rows;
    for (int row = 0; row < m_list.itemCount(); ++row) {
        rows << row;
    }
    if (!confirm(rows)) {
        return false;
    }
    // All ids are collected first, since deleteAllItems() leaves no cells to read them from.
    for (const int row : rows) {
        recordRemovedTask(row);
    }
    m_list.deleteAllItems();
    m_list.markChanged();
    return true;
}

} // namespace sw
