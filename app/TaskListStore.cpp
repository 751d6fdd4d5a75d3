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

int TaskListStore::rowCount()
{
    return callOnThreadOf(&m_window, [this] { return m_window.taskList().itemCount(); });
}

std::string TaskListStore::cell(int row, int column)
{
    return callOnThreadOf(
        &m_window, [&] { return m_window.taskList().itemText(row, column).toStdString(); });
}

void TaskListStore::setCell(int row, int column, const std::string& text)
{
    callOnThreadOf(&m_window,
        [&] { m_window.taskList().setItemText(row, column, QString::fromStdString(text)); });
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
    callOnThreadOf(&m_window, [this] { m_window.statusBar()->showCancelPictures(false); });
}

void TaskListStore::repaintStatusPicture(int row)
{
    CSkinListCtrl* list = &m_window.taskList();
    QMetaObject::invokeMethod(
        list,
        [list, row] {
            if (row < list->itemCount())
                list->update(list->itemRect(row));
        },
        Qt::QueuedConnection);
}

} // namespace sw
