#pragma once

#include <QList>

class QWidget;

namespace sw {

class CSkinListCtrl;
class RunControl;

// Takes tasks out of the list. More than one converted task, or a task being converted, goes
// only when the user agrees; a converting task's id is then left for the run
// (RunControl::addRemovedTask), which abandons it after the page in hand. Window thread only.
class TaskRemoval {
public:
    TaskRemoval(QWidget* owner, CSkinListCtrl& list, RunControl& control);

    // Removes the rows (indexes in ascending order) once the user agrees; false when nothing
    // went.
    bool remove(const QList<int>& rows);
    bool removeAll();
    // Asks before converted tasks or a task being converted are removed; true when the rows
    // may go.
    bool confirm(const QList<int>& rows) const;
    // Before a row goes: a row being converted leaves its task id for the run.
    void recordRemovedTask(int row);

private:
    QWidget* m_owner;
    CSkinListCtrl& m_list;
    RunControl& m_control;
};

} // namespace sw
