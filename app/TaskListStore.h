#pragma once

#include "convert/TaskStore.h"

namespace sw {

class CDlg_Main;

// The main window's task list offered to the conversion worker. Every call runs on the
// window thread: directly when made there, otherwise as a blocking queued call, so a worker
// thread waits for each cell access as it would for a list control's own messages.
class TaskListStore : public TaskStore {
public:
    explicit TaskListStore(CDlg_Main& window);

    int rowCount() override;
    std::string cell(int row, int column) override;
    void setCell(int row, int column, const std::string& text) override;
    void repaint() override;
    void openPath(const std::string& path, int mode) override;
    void resetConvertButton() override;
    // Queued, not waited for: the list may be gone by the time it would run.
    void repaintStatusPicture(int row) override;

private:
    CDlg_Main& m_window;
};

} // namespace sw
