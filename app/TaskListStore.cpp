/*
 * Lets the conversion worker read and write the window's task list by row number. Cell access and
 * counting run on the window thread while the caller waits; the status picture's repaint is only
 * queued. When a run covers some tasks only, the worker's row numbers count just those, and
 * listRow() turns them into list rows at each access.
 */
#include "app/TaskListStore.h"

#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "app/CDlg_Main.h"
#include "app/CDlg_StatusBar.h"
#include "platform/BlockingCall.h"
#include "platform/WindowMessage.h"

namespace sw {

TaskListStore::TaskListStore(CDlg_Main& window)
    : m_window(window)
{
}

void TaskListStore::coverOnly(const QStringList& taskIds)
{
    // An empty list of ids still counts as a cover: rowCount() is then 0, not the whole list.
    m_covered = QSet<QString>(taskIds.begin(), taskIds.end());
}

int TaskListStore::listRow(int row) const
{
    const CSkinListCtrl& list = m_window.taskList();
    if (!m_covered) {
        return row;
    }
    // Counts down over covered rows only. With tasks A, B, C, D and B and D covered, row 1 passes
    // B (row becomes 0) and stops at D, index 3. A negative row skips the loop.
    for (int index = 0; index < list.itemCount() && row >= 0; ++index) {
        if (m_covered->contains(list.itemText(index, TaskColumn::taskid)) && row-- == 0) {
            return index;
        }
    }
    return -1;
}

int TaskListStore::rowCount()
{
    return callOnThreadOf(&m_window, [this] {
        const CSkinListCtrl& list = m_window.taskList();
        if (!m_covered) {
            return list.itemCount();
        }
        int rows = 0;
        for (int index = 0; index < list.itemCount(); ++index) {
            rows += m_covered->contains(list.itemText(index, TaskColumn::taskid)) ? 1 : 0;
        }
        return rows;
    });
}

std::string TaskListStore::cell(int row, int column)
{
    // listRow() is called inside the lambda, so the lookup and the cell access both happen on the
    // window thread.
    return callOnThreadOf(&m_window,
        [&] { return m_window.taskList().itemText(listRow(row), column).toStdString(); });
}

void TaskListStore::setCell(int row, int column, const std::string& text)
{
    callOnThreadOf(&m_window, [&] {
        m_window.taskList().setItemText(listRow(row), column, QString::fromStdString(text));
    });
}

void TaskListStore::repaint()
{
    callOnThreadOf(&m_window, [this] { m_window.taskList().update(); });
}

void TaskListStore::openPath(const std::string& path, int mode)
{
    sendWindowMessage(&m_window, UM_OPEN_PATH, 0, mode, QString::fromStdString(path));
}

void TaskListStore::resetConvertButton()
{
    callOnThreadOf(&m_window, [this] {
        m_window.statusBar()->showCancelPictures(false);
        // Said once the worker has gone on: a message waits for the user.
        QMetaObject::invokeMethod(
            m_window.statusBar(), &CDlg_StatusBar::reportRun, Qt::QueuedConnection);
    });
}

void TaskListStore::repaintStatusPicture(int row)
{
    QMetaObject::invokeMethod(
        &m_window,
        [this, row] {
            CSkinListCtrl& list = m_window.taskList();
            // Looked up when the queued call runs, as rows may have gone since. The range check is
            // needed because listRow() returns the row unchecked when no cover is set.
            const int index = listRow(row);
            if (index >= 0 && index < list.itemCount()) {
                list.update(list.itemRect(index));
            }
        },
        Qt::QueuedConnection);
}

} // namespace sw
