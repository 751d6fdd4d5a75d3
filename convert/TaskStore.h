#pragma once

#include <string>

namespace sw {

// The columns of a conversion task, in the order the task list holds them.
namespace TaskColumn {
enum : int {
    FileName = 0, // the PDF's file name
    FileSize = 1, // size text
    PageCount = 2, // page count, decimal
    PageRange = 3, // page range text, or "All Pages"
    Indicator = 4, // progress text: "0%" ... "100%"
    Format = 5, // "xlsx" or "txt"
    Status = 6, // a TaskStatus (convert/TaskStatus.h)
    File = 7, // the PDF's full path
    File_dst = 8, // the output file's full path after a success
    pwd = 9, // the document password, may be empty
    pagerangelegal = 10, // the page range as last typed
    taskid = 11, // the task's id, decimal
    Reason = 12, // why the task failed or was skipped; "" otherwise
    Count = 13
};
} // namespace TaskColumn

// The task list as the conversion worker sees it: rows of text cells (UTF-8) addressed by row
// and column. The window's implementation carries every call out on the window thread and
// waits for it, so the worker may call from its own thread; a row or column out of range
// reads as "" and is not written.
class TaskStore {
public:
    virtual ~TaskStore() = default;

    virtual int rowCount() = 0;
    virtual std::string cell(int row, int column) = 0;
    virtual void setCell(int row, int column, const std::string& text) = 0;
    // Repaints the list so that new cell texts show.
    virtual void repaint() = 0;
    // Opens a path with its program (mode 0) or shows it in the file manager (mode 1).
    virtual void openPath(const std::string& path, int mode) = 0;

    // The run is over: the Convert button takes its idle pictures again (normal, hover,
    // down) and is repainted. Nothing by default.
    virtual void resetConvertButton() { }
    // Repaints, without erasing, the status picture of a converting row so that the next
    // animation frame shows. Called by the animation ticker's thread. Nothing by default.
    virtual void repaintStatusPicture(int row) { (void)row; }
};

} // namespace sw
