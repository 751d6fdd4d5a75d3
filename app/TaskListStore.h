#pragma once

#include "convert/TaskStore.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace sw {

class CDlg_Main;

// The main window's task list offered to the conversion worker. Every call runs on the
// window thread: directly when made there, otherwise as a blocking queued call, so a worker
// thread waits for each cell access as it would for a list control's own messages. A run may
// cover only some tasks: the worker then sees their rows alone, in list order, so rows that go
// or come during the run are accounted for as with the whole list.
class TaskListStore : public TaskStore {
public:
    explicit TaskListStore(CDlg_Main& window);

    // The tasks (by task id) the next run covers; every row when never called. Window thread.
    void coverOnly(const QStringList& taskIds);

    int rowCount() override;
    std::string cell(int row, int column) override;
    void setCell(int row, int column, const std::string& text) override;
    void repaint() override;
    void openPath(const std::string& path, int mode) override;
    void resetConvertButton() override;
    // Queued, not waited for: the list may be gone by the time it would run.
    void repaintStatusPicture(int row) override;

private:
    // The list row of the worker's row; -1 when there is none.
    int listRow(int row) const;

    CDlg_Main& m_window;
    std::optional<QSet<QString>> m_covered;
};

} // namespace sw
