#include "app/TaskCells.h"

#include "CListCtrlEx_SkinUI/CSkinListCtrl.h"
#include "convert/TaskStore.h"

namespace sw {

void TaskCells::addColumns(CSkinListCtrl& list)
{
    static const struct {
        const char* heading;
        int width;
    } columns[TaskColumn::Count] = {
        {"FileName", 290},
        {"FileSize", 0},
        {"PageCount", 0},
        {"PageRange", 70},
        {"Indicator", 35},
        {"Format", 0},
        {"Status", 139},
        {"File", 0},
        {"File_dst", 0},
        {"pwd", 0},
        {"pagerangelegal", 0},
        {"taskid", 0},
        {"Reason", 0},
    };
    for (int column = 0; column < TaskColumn::Count; ++column) {
        list.insertColumn(
            column, QString::fromLatin1(columns[column].heading), columns[column].width);
    }
}

TaskStatus TaskCells::status(const CSkinListCtrl& list, int row)
{
    return taskStatusOf(list.itemText(row, TaskColumn::Status).toStdString());
}

void TaskCells::setStatus(CSkinListCtrl& list, int row, TaskStatus status)
{
    list.setItemText(row, TaskColumn::Status, statusCell(status));
}

QString TaskCells::statusCell(TaskStatus status)
{
    const std::string_view cell = taskStatusCell(status);
    return QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
}

} // namespace sw
